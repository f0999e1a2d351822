#include "ui/FocusMark.h"

namespace qelvane {

namespace {

void PaintDottedMark(HDC ADC, const TRect& ARect) {
  RECT r{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
  SetTextColor(ADC, RGB(0, 0, 0));
  SetBkColor(ADC, RGB(255, 255, 255));
  DrawFocusRect(ADC, &r);
}

TFocusMarkPainter GPainter = &PaintDottedMark;

} // namespace

void SetFocusMarkPainter(TFocusMarkPainter APainter) {
  GPainter = APainter ? APainter : &PaintDottedMark;
}

void PaintFocusMark(HDC ADC, const TRect& ARect) {
  GPainter(ADC, ARect);
}

} // namespace qelvane
