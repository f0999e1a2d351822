#include "ui/CustomControl.h"

#include "ui/FocusMark.h"
#include "ui/GdiHandles.h"
#include "ui/Scaling.h"

namespace qelvane {

void TCustomControl::WndProc(TMessage& m) {
  if (m.Msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    struct TEnd {
      HWND W;
      PAINTSTRUCT* P;
      ~TEnd() { EndPaint(W, P); }
    } end{FHandle, &ps};
    TDeviceScale scale(dc, *this);
    {
      TCanvasPaintScope scope(FCanvas, dc);
      Paint();
    }
    PaintControls(dc, &ps.rcPaint);
    if (ShowsFocusMark()) PaintFocusMark(dc, GetClientRect());
    return;
  }
  TWinControl::WndProc(m);
}

void TCustomControl::PaintNow() {
  if (!HandleAllocated()) return;
  TWindowDC dc(HandleIfAllocated());
  if (!dc.Get()) return;
  TDeviceScale scale(dc.Get(), *this);
  {
    TCanvasPaintScope scope(FCanvas, dc.Get());
    Paint();
  }
  PaintControls(dc.Get(), nullptr);
  if (ShowsFocusMark()) PaintFocusMark(dc.Get(), GetClientRect());
}

void TCustomControl::CMFontChanged() {
  FCanvas.Font.Assign(Font());
  TWinControl::CMFontChanged();
}

void TGraphicControl::PaintWithCanvas(HDC ADC) {
  {
    TCanvasPaintScope scope(FCanvas, ADC);
    Paint();
  }
  if (ShowsFocusMark()) PaintFocusMark(ADC, {0, 0, Width(), Height()});
}

void TGraphicControl::CMFontChanged() {
  FCanvas.Font.Assign(Font());
  TControl::CMFontChanged();
}

} // namespace qelvane
