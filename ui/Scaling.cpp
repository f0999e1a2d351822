#include "ui/Scaling.h"

#include <windowsx.h>

#include "ui/Form.h"
#include "winbase/SystemFunction.h"

namespace qelvane {

int32_t DpiOf(const TControl& AControl) {
  if (const TCustomForm* form = AControl.ParentForm()) return form->Dpi();
  // A top-level window that is no form (a hint): its monitor's DPI.
  if (!AControl.Parent() && AControl.IsWindowed()) return MonitorDpiAt({AControl.Left(), AControl.Top()});
  return kLogicalDpi;
}

int32_t ToDevice(const TControl& AControl, int32_t V) {
  return ScaleToDpi(V, DpiOf(AControl));
}
int32_t FromDevice(const TControl& AControl, int32_t V) {
  return ScaleFromDpi(V, DpiOf(AControl));
}
TPoint ToDevice(const TControl& AControl, TPoint P) {
  const int32_t dpi = DpiOf(AControl);
  return {ScaleToDpi(P.X, dpi), ScaleToDpi(P.Y, dpi)};
}
TPoint FromDevice(const TControl& AControl, TPoint P) {
  const int32_t dpi = DpiOf(AControl);
  return {ScaleFromDpi(P.X, dpi), ScaleFromDpi(P.Y, dpi)};
}
TRect ToDevice(const TControl& AControl, const TRect& R) {
  return ScaleEdgesToDpi(R, DpiOf(AControl));
}
TRect FromDevice(const TControl& AControl, const TRect& R) {
  return ScaleEdgesFromDpi(R, DpiOf(AControl));
}
RECT ToDeviceRECT(const TControl& AControl, const TRect& R) {
  const TRect d = ToDevice(AControl, R);
  return {d.Left, d.Top, d.Right, d.Bottom};
}
TPoint MousePosition(const TControl& AControl, LPARAM ALParam) {
  return FromDevice(AControl, TPoint{GET_X_LPARAM(ALParam), GET_Y_LPARAM(ALParam)});
}

TRect WindowRectToDevice(const TControl& AControl, const TRect& ABounds) {
  const int32_t dpi = DpiOf(AControl);
  return AControl.Parent() ? ScaleEdgesToDpi(ABounds, dpi) : ScaleSizeToDpi(ABounds, dpi);
}
TRect WindowRectFromDevice(const TControl& AControl, const TRect& AWindow) {
  const int32_t dpi = DpiOf(AControl);
  return AControl.Parent() ? ScaleEdgesFromDpi(AWindow, dpi) : ScaleSizeFromDpi(AWindow, dpi);
}

TRect DeviceBounds(const TControl& AControl) {
  const int32_t dpi = DpiOf(AControl);
  if (AControl.Parent()) return ScaleEdgesToDpi(AControl.BoundsRect(), dpi);
  return {0, 0, ScaleToDpi(AControl.Width(), dpi), ScaleToDpi(AControl.Height(), dpi)};
}
int32_t DeviceWidth(const TControl& AControl) {
  return RectWidth(DeviceBounds(AControl));
}
int32_t DeviceHeight(const TControl& AControl) {
  return RectHeight(DeviceBounds(AControl));
}
bool Scaled(const TControl& AControl) {
  return DpiOf(AControl) != kLogicalDpi;
}
float DrawScale(const TControl& AControl) {
  return static_cast<float>(DpiOf(AControl)) / kLogicalDpi;
}

namespace {

int32_t ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int v = dc ? GetDeviceCaps(dc, LOGPIXELSX) : kLogicalDpi;
  if (dc) ReleaseDC(nullptr, dc);
  return v > 0 ? v : kLogicalDpi;
}

} // namespace

int32_t MonitorDpiAt(POINT AScreen) {
  using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = SystemFunction<TGetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  if (getDpiForMonitor) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(getDpiForMonitor(MonitorFromPoint(AScreen, MONITOR_DEFAULTTOPRIMARY), 0 /* effective */, &x, &y)) &&
        x > 0)
      return static_cast<int32_t>(x);
  }
  return ScreenDpi();
}

int32_t WindowDpi(HWND AWnd) {
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = SystemFunction<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  if (getDpiForWindow && AWnd)
    if (const UINT dpi = getDpiForWindow(AWnd); dpi > 0) return static_cast<int32_t>(dpi);
  return ScreenDpi();
}

TDeviceScale::TDeviceScale(HDC ADC, const TControl& AControl) : FDC(ADC) {
  const int32_t dpi = DpiOf(AControl);
  if (!ADC || dpi == kLogicalDpi) return;
  FSaved = SaveDC(ADC);
  SetGraphicsMode(ADC, GM_ADVANCED);
  const float s = static_cast<float>(dpi) / kLogicalDpi;
  const XFORM scale{s, 0, 0, s, 0, 0};
  ModifyWorldTransform(ADC, &scale, MWT_RIGHTMULTIPLY);
  SetStretchBltMode(ADC, HALFTONE);
  SetBrushOrgEx(ADC, 0, 0, nullptr);
}

TDeviceScale::~TDeviceScale() {
  if (FSaved) RestoreDC(FDC, FSaved);
}

TDevicePixels::TDevicePixels(HDC ADC) : FDC(ADC) {
  if (!ADC || GetGraphicsMode(ADC) != GM_ADVANCED) return;
  FSaved = SaveDC(ADC);
  ModifyWorldTransform(ADC, nullptr, MWT_IDENTITY);
}

TDevicePixels::~TDevicePixels() {
  if (FSaved) RestoreDC(FDC, FSaved);
}

void OffsetLogicalOrigin(HDC ADC, int32_t ALeft, int32_t ATop) {
  if (GetGraphicsMode(ADC) == GM_ADVANCED) {
    const XFORM move{1, 0, 0, 1, static_cast<float>(ALeft), static_cast<float>(ATop)};
    ModifyWorldTransform(ADC, &move, MWT_LEFTMULTIPLY);
    return;
  }
  POINT org;
  GetViewportOrgEx(ADC, &org);
  SetViewportOrgEx(ADC, org.x + ALeft, org.y + ATop, nullptr);
}

} // namespace qelvane
