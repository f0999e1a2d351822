#pragma once
// The one place where the toolkit turns control positions and sizes into
// window coordinates. Controls keep logical coordinates (one unit is one
// pixel at 96 DPI); a form has a DPI, its monitor's, and every window
// position and size, client rectangle, invalidated area, mouse position and
// region of its controls passes through these conversions. At 96 DPI they
// are identities.
#include <windows.h>

#include <cstdint>

#include "core/gfx/Geometry.h"
#include "core/layout/DpiScale.h"
#include "ui/Types.h"

namespace qelvane {

class TControl;

// The DPI the control is shown at: its form's; for a top-level window that
// is no form, its monitor's; 96 for a control outside any window.
int32_t DpiOf(const TControl& AControl);

// Lengths, points and rectangles in one of the form's windows (a
// rectangle's edges scale, so neighbours stay adjacent).
int32_t ToDevice(const TControl& AControl, int32_t V);
int32_t FromDevice(const TControl& AControl, int32_t V);
TPoint ToDevice(const TControl& AControl, TPoint P);
TPoint FromDevice(const TControl& AControl, TPoint P);
TRect ToDevice(const TControl& AControl, const TRect& R);
TRect FromDevice(const TControl& AControl, const TRect& R);
RECT ToDeviceRECT(const TControl& AControl, const TRect& R);
// A mouse message's position (client coordinates of the window) in logical units.
TPoint MousePosition(const TControl& AControl, LPARAM ALParam);

// The control's window rectangle (in its parent's client area, or on the
// screen for a top-level window, which keeps its position and scales its
// size) from its logical bounds, and back.
TRect WindowRectToDevice(const TControl& AControl, const TRect& ABounds);
TRect WindowRectFromDevice(const TControl& AControl, const TRect& AWindow);

// The control's rectangle in device pixels: in its parent's client area (a
// control without a parent: its size at the origin). Buffers that hold a
// control's pixels at device size have its width and height.
TRect DeviceBounds(const TControl& AControl);
int32_t DeviceWidth(const TControl& AControl);
int32_t DeviceHeight(const TControl& AControl);
// Whether the control is shown at another scale than its logical one.
bool Scaled(const TControl& AControl);
// DPI / 96: what a drawing in logical units is scaled by.
float DrawScale(const TControl& AControl);

// The DPI of the monitor at a screen point, and of a window: the system's
// answer where the system has per-monitor DPI, else the screen's.
int32_t MonitorDpiAt(POINT AScreen);
int32_t WindowDpi(HWND AWnd);

// Draws logical coordinates at the control's scale on a window's device
// context for the scope: a GDI world transform (text is rendered at device
// size; pictures copied with BitBlt are stretched). Nothing at 96 DPI.
class TDeviceScale {
public:
  TDeviceScale(HDC ADC, const TControl& AControl);
  ~TDeviceScale();
  TDeviceScale(const TDeviceScale&) = delete;
  TDeviceScale& operator=(const TDeviceScale&) = delete;

private:
  HDC FDC;
  int FSaved = 0;
};

// Device pixels again on a device context a TDeviceScale scales, for the
// scope (copying a buffer kept at device size). Nothing at 96 DPI.
class TDevicePixels {
public:
  explicit TDevicePixels(HDC ADC);
  ~TDevicePixels();
  TDevicePixels(const TDevicePixels&) = delete;
  TDevicePixels& operator=(const TDevicePixels&) = delete;

private:
  HDC FDC;
  int FSaved = 0;
};

// Moves a device context's logical origin to (ALeft, ATop) of the current
// logical space, whether or not it is scaled (PaintControls' windowless
// children).
void OffsetLogicalOrigin(HDC ADC, int32_t ALeft, int32_t ATop);

} // namespace qelvane
