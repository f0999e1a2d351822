#pragma once
// Display scaling arithmetic. Controls keep logical coordinates (one unit is
// one pixel at 96 DPI); a form shows them at its monitor's DPI. Lengths and
// edges scale by DPI / 96, rounded to the nearest pixel (halves away from
// zero). Rectangles inside a window scale their edges, never their width and
// height, so controls that touch at one DPI touch at every DPI.
#include <cstdint>

#include "core/gfx/Geometry.h"

namespace qelvane {

constexpr int32_t kLogicalDpi = 96;

// V * ADpi / 96, rounded to nearest.
constexpr int32_t ScaleToDpi(int32_t V, int32_t ADpi) {
  const int64_t n = static_cast<int64_t>(V) * ADpi;
  const int64_t half = kLogicalDpi / 2;
  return static_cast<int32_t>(n >= 0 ? (n + half) / kLogicalDpi : -((-n + half) / kLogicalDpi));
}

// V * 96 / ADpi, rounded to nearest: the logical value of a device value.
// For ADpi >= 96 it undoes ScaleToDpi exactly.
constexpr int32_t ScaleFromDpi(int32_t V, int32_t ADpi) {
  if (ADpi <= 0) return V;
  const int64_t n = static_cast<int64_t>(V) * kLogicalDpi;
  const int64_t half = ADpi / 2;
  return static_cast<int32_t>(n >= 0 ? (n + half) / ADpi : -((-n + half) / ADpi));
}

constexpr TRect ScaleEdgesToDpi(const TRect& R, int32_t ADpi) {
  return {ScaleToDpi(R.Left, ADpi), ScaleToDpi(R.Top, ADpi), ScaleToDpi(R.Right, ADpi), ScaleToDpi(R.Bottom, ADpi)};
}

constexpr TRect ScaleEdgesFromDpi(const TRect& R, int32_t ADpi) {
  return {ScaleFromDpi(R.Left, ADpi), ScaleFromDpi(R.Top, ADpi), ScaleFromDpi(R.Right, ADpi),
          ScaleFromDpi(R.Bottom, ADpi)};
}

// A top-level window: its position is a screen position (device pixels,
// shared by monitors of different DPI) and stays; only its size scales.
constexpr TRect ScaleSizeToDpi(const TRect& R, int32_t ADpi) {
  return {R.Left, R.Top, R.Left + ScaleToDpi(R.Right - R.Left, ADpi), R.Top + ScaleToDpi(R.Bottom - R.Top, ADpi)};
}

constexpr TRect ScaleSizeFromDpi(const TRect& R, int32_t ADpi) {
  return {R.Left, R.Top, R.Left + ScaleFromDpi(R.Right - R.Left, ADpi), R.Top + ScaleFromDpi(R.Bottom - R.Top, ADpi)};
}

} // namespace qelvane
