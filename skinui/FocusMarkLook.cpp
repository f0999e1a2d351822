#include "skinui/FocusMarkLook.h"

#include <gdiplus.h>

#include <algorithm>

#include "skinui/SkinEditFrame.h"

namespace qelvane {

namespace {

Gdiplus::Color Opaque(TColor ABgr) {
  return Gdiplus::Color(255, GetRValue(ABgr), GetGValue(ABgr), GetBValue(ABgr));
}

void RoundRect(Gdiplus::Graphics& G, const Gdiplus::Pen& APen, Gdiplus::REAL X, Gdiplus::REAL Y, Gdiplus::REAL W,
               Gdiplus::REAL H, Gdiplus::REAL ARadius) {
  if (W <= 0 || H <= 0) return;
  const Gdiplus::REAL d = std::min({ARadius * 2, W, H});
  Gdiplus::GraphicsPath path;
  path.AddArc(X, Y, d, d, 180, 90);
  path.AddArc(X + W - d, Y, d, d, 270, 90);
  path.AddArc(X + W - d, Y + H - d, d, d, 0, 90);
  path.AddArc(X, Y + H - d, d, d, 90, 90);
  path.CloseFigure();
  G.DrawPath(&APen, &path);
}

} // namespace

void PaintSkinFocusMark(HDC ADC, const TRect& ARect) {
  Gdiplus::Graphics g(ADC);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const auto x = static_cast<Gdiplus::REAL>(ARect.Left), y = static_cast<Gdiplus::REAL>(ARect.Top);
  const auto w = static_cast<Gdiplus::REAL>(RectWidth(ARect)), h = static_cast<Gdiplus::REAL>(RectHeight(ARect));
  const Gdiplus::Pen accent(Opaque(SkinEditFocusFrameColor), 2);
  const Gdiplus::Pen inner(Opaque(SkinEditFocusInnerColor), 1);
  RoundRect(g, accent, x + 1, y + 1, w - 2, h - 2, 4);
  RoundRect(g, inner, x + 2.5f, y + 2.5f, w - 5, h - 5, 3);
}

} // namespace qelvane
