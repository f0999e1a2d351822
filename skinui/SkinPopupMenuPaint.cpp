// Painting of a popup-menu level: the size from the captions, the background
// and the items in the skin look or the built-in look, and the hand-over of
// the finished image to the layered window.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/ElementDefaults.h"
#include "drawing/FontConvert.h"
#include "drawing/GdiImagePro.h"
#include "drawing/SkinImageList.h"
#include "skin/PopupMenuSkin.h"
#include "skin/SkinMng.h"
#include "skinui/SkinPopupMenu.h"
#include "ui/ImageList.h"

namespace qelvane {

namespace {

using Gdiplus::Color;
using Gdiplus::REAL;

// Alpha scaled by a level's opacity (0..3), rounded half to even.
BYTE ScaledAlpha(int32_t AAlpha, int32_t AOpacity) {
  // Opacity works in thirds: alpha 245 at opacity 2 gives 245 * 2 / 3 = 163.3, rounded to 163;
  // opacity 3 keeps the alpha as it is, and opacity 0 gives 0.
  const double v = std::nearbyint(static_cast<double>(AAlpha) * AOpacity / 3.0);
  // The clamp keeps a product outside 0..255, such as opacity above 3 or a negative alpha, from
  // wrapping when it is cast to BYTE.
  return static_cast<BYTE>(std::clamp(v, 0.0, 255.0));
}

// Turns edges into GDI+ origin and size: {2, 10, 50, 32} becomes x 2, y 10, width 48, height 22.
Gdiplus::Rect GpRect(const TRect& R) {
  return {R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top};
}

// Draws a skin element at (X, Y) sized AW x AH; an element without an image
// draws nothing.
void DrawElement(Gdiplus::Graphics& G, TGDIIMGPro& E, int32_t X, int32_t Y, int32_t AW, int32_t AH) {
  // A non-positive size, as when the margins subtracted from Width exceed it, draws nothing
  // instead of sizing the element to it.
  if (!E.Image() || AW <= 0 || AH <= 0) return;
  // The size is stored on the element itself, so it is set again before every draw of that
  // element.
  E.SetWidth(AW);
  E.SetHeight(AH);
  E.DrawImage(G, X, Y);
}

// How far an item's drawing may reach beyond its rectangle (the skin's
// highlight and cover stand a row higher; glyphs overhang).
constexpr int32_t ItemOverhang = 4;

// The item background's grey, opaque: what a transparent pixel of a built-in
// item becomes once the item is drawn.
constexpr uint32_t OpaqueItemGrey = 0xFFE6E6E6;

void SetupGraphics(Gdiplus::Graphics& G) {
  // Full paints and band repaints use the same hints, so a repainted band matches the pixels
  // around it.
  G.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

// Runs AEach on rows ATop <= y < ABottom of ABitmap, locked for AMode as
// premultiplied 32-bit pixels; false when the lock failed.
template <class F>
bool ForRows(Gdiplus::Bitmap& ABitmap, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t ABottom, UINT AMode,
             F&& AEach) {
  // An empty band locks nothing; the callers here ignore the result.
  if (ABottom <= ATop || AWidth <= 0) return false;
  Gdiplus::BitmapData data{};
  // The locked rectangle is in bitmap pixels, and Scan0 points at row ATop, hence the y - ATop
  // offset below.
  Gdiplus::Rect band(ALeft, ATop, AWidth, ABottom - ATop);
  // The surfaces here are created as 32bppPARGB, so the rows are raw premultiplied pixels without
  // conversion.
  if (ABitmap.LockBits(&band, AMode, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return false;
  for (int32_t y = ATop; y < ABottom; ++y)
    AEach(y, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) +
                                         static_cast<ptrdiff_t>(y - ATop) * data.Stride));
  ABitmap.UnlockBits(&data);
  return true;
}

} // namespace

void TSkinPopupLevel::CalcSize() {
  // The font follows ItemFontStyle at every layout.
  if (!FFont || FFontStyle != FMenu.ItemFontStyle) {
    // Remembering the style lets later layouts with the same ItemFontStyle reuse the font.
    FFontStyle = FMenu.ItemFontStyle;
    Gdiplus::FontFamily family(DefaultSkinFontName().c_str());
    const Gdiplus::FontFamily* use =
        family.GetLastStatus() == Gdiplus::Ok ? &family : Gdiplus::FontFamily::GenericSansSerif();
    auto size = static_cast<REAL>(DefaultSkinFontSize());
    Gdiplus::Unit unit = Gdiplus::UnitPoint;
    UseLogicalFontUnit(size, unit); // the level draws in logical units
    FFont = std::make_unique<Gdiplus::Font>(use, size, FMenu.ItemFontStyle, unit);
  }
  // The 1x1 probe only provides an unscaled Graphics for measuring, so widths come out in the same
  // logical units as the font.
  Gdiplus::Bitmap probe(1, 1, PixelFormat32bppPARGB);
  Gdiplus::Graphics g(&probe);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
  std::vector<TPopupRow> rows = Rows();
  for (int32_t i = 0; i < FMenuItem.Count(); ++i) {
    // Hidden rows and separators keep the TextWidth that Rows gave them; the rows vector is
    // indexed by item index.
    if (!rows[i].Visible || rows[i].Line) continue;
    const std::wstring& caption = FMenuItem.Items(i).Caption;
    Gdiplus::RectF box;
    g.MeasureString(caption.c_str(), static_cast<INT>(caption.size()), FFont.get(), Gdiplus::PointF(0, 0), &box);
    // Rounded to whole units: a measured 47.6 becomes 48.
    rows[i].TextWidth = static_cast<int32_t>(std::nearbyint(box.Width));
  }
  const TPopupSize size = PopupLevelSize(Metrics(), rows, IsRoot());
  Width = size.Width;
  Height = size.Height;
  // ScrollMax is FContentHeight - Height, so right after a layout nothing can scroll; the scroll
  // position is reset because the rows' places change.
  FContentHeight = Height;
  FScrollTop = 0;
  // The surfaces are sized before the rows are indexed.
  SizeSurfaces();
  IndexRows();
}

void TSkinPopupLevel::SizeSurfaces() {
  // Both sizes become device pixels: Width 200 at 144 DPI is 300 pixels.
  const int32_t w = DevicePx(Width), h = DevicePx(Height);
  FCanvas.SetSize(w, h);
  // A bitmap that already has the device size is kept, so a layout that leaves the size unchanged
  // reuses both surfaces.
  const auto sized = [&](const std::unique_ptr<Gdiplus::Bitmap>& B) {
    return B && static_cast<int32_t>(B->GetWidth()) == w && static_cast<int32_t>(B->GetHeight()) == h;
  };
  for (std::unique_ptr<Gdiplus::Bitmap>* b : {&FBackground, &FSurface})
    if (!sized(*b)) *b = std::make_unique<Gdiplus::Bitmap>(std::max(w, 1), std::max(h, 1), PixelFormat32bppPARGB);
}

void TSkinPopupLevel::ScaleToLogical(Gdiplus::Graphics& G) const {
  // At 96 DPI no transform is needed; at 144 DPI the scale is 1.5, so logical coordinates land on
  // device pixels.
  if (FDpi == kLogicalDpi) return;
  const REAL scale = static_cast<REAL>(FDpi) / kLogicalDpi;
  G.ScaleTransform(scale, scale);
}

void TSkinPopupLevel::PaintAll() {
  // Nothing can be painted before CalcSize has created the surfaces and set a size.
  if (!FSurface || !FBackground || Width <= 0 || Height <= 0) return;
  {
    Gdiplus::Graphics g(FBackground.get());
    SetupGraphics(g);
    ScaleToLogical(g);
    PaintBackground(g);
  }
  PaintBand(0, Height, true);
}

void TSkinPopupLevel::RepaintItems(std::initializer_list<int32_t> AItems) {
  // A hidden level or one not laid out yet is left alone.
  if (!Visible || !FSurface) return;
  bool painted = false;
  for (int32_t i : AItems) {
    // Indices outside the items, such as -1 for no hot item, and hidden items are skipped, so
    // callers may pass the old and new hot index unchecked.
    if (i < 0 || i >= FMenuItem.Count() || !FMenuItem.Items(i).Visible) continue;
    const TRect r = GetItemRect(i);
    // The band is widened by ItemOverhang on both sides: an item at 30..52 repaints rows 26..56,
    // which covers skin highlights drawn above the row.
    PaintBand(r.Top - ItemOverhang, r.Bottom + ItemOverhang, false);
    painted = true;
  }
  // Several items lead to a single window update, and only when one was painted.
  if (painted) UpdateLevelWindow();
}

void TSkinPopupLevel::PaintBand(int32_t ATop, int32_t ABottom, bool AUpdate) {
  // The band is clamped to the level, so overhanging bands at its edges are cut.
  ATop = std::max(ATop, 0);
  ABottom = std::min(ABottom, Height);
  if (!FSurface || !FBackground || ABottom <= ATop || Width <= 0) return;
  // The background under the band, then every item reaching into it, in
  // index order as a full paint draws them, clipped to the band and to the
  // rows' view. The pixels are the surface's, at the level's DPI.
  const int32_t w = DevicePx(Width), top = DevicePx(ATop), bottom = DevicePx(ABottom);
  // row(y) is the offset of device row y in the buffer, so row(bottom) is the buffer's whole size.
  const auto row = [w, top](int32_t y) { return static_cast<size_t>(y - top) * static_cast<size_t>(w); };
  std::vector<uint32_t> rows(row(bottom));
  // The background band goes through a buffer into the surface, wiping the old item pixels under
  // the band before the items are drawn again.
  ForRows(*FBackground, 0, top, w, bottom, Gdiplus::ImageLockModeRead,
          [&](int32_t y, const uint32_t* p) { std::memcpy(&rows[row(y)], p, static_cast<size_t>(w) * 4); });
  ForRows(*FSurface, 0, top, w, bottom, Gdiplus::ImageLockModeWrite,
          [&](int32_t y, uint32_t* p) { std::memcpy(p, &rows[row(y)], static_cast<size_t>(w) * 4); });
  // Items are drawn only between the paddings; the band outside them keeps the plain background.
  const int32_t clipTop = std::max(ATop, ViewTop()), clipBottom = std::min(ABottom, ViewBottom());
  std::vector<TRect> opaque;
  if (clipBottom > clipTop) {
    Gdiplus::Graphics g(FSurface.get());
    SetupGraphics(g);
    // The clip is set in the surface's pixels, before the scale.
    g.SetClip(Gdiplus::Rect(0, DevicePx(clipTop), w, DevicePx(clipBottom) - DevicePx(clipTop)));
    ScaleToLogical(g);
    // The row index is in content coordinates, so the scroll position is added: with clipTop 26
    // and FScrollTop 40 the search starts at 62 - 4 = 58.
    const TPopupRowIndex::TRange range =
        FRowIndex.RowsWithin(clipTop + FScrollTop - ItemOverhang, clipBottom + FScrollTop + ItemOverhang);
    for (int32_t i = range.First; i < range.Last; ++i)
      if (FMenuItem.Items(i).Visible) PaintItem(g, i, opaque);
  }
  // Holes are filled only within the clip rows, after all items are drawn.
  FillTransparentPixels(opaque, clipTop, clipBottom);
  // The canvas gets the whole band, paddings included, since the background under them was
  // restored too.
  CopySurfaceToCanvas(ATop, ABottom);
  if (AUpdate) UpdateLevelWindow();
}

void TSkinPopupLevel::FillTransparentPixels(const std::vector<TRect>& ARects, int32_t ATop, int32_t ABottom) {
  for (const TRect& logical : ARects) {
    // The logical rectangle is turned into device edges at the level's DPI.
    const TRect r = ScaleEdgesToDpi(logical, FDpi);
    const int32_t left = std::max(r.Left, 0), right = std::min(r.Right, DevicePx(Width));
    // The rectangle is cut to the surface's width and to the band; an empty result locks nothing.
    ForRows(*FSurface, left, std::max(r.Top, DevicePx(ATop)), right - left, std::min(r.Bottom, DevicePx(ABottom)),
            Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite, [&](int32_t, uint32_t* p) {
              for (int32_t x = 0; x < right - left; ++x)
                if ((p[x] >> 24) == 0) p[x] = OpaqueItemGrey;
            });
  }
}

void TSkinPopupLevel::CopySurfaceToCanvas(int32_t ATop, int32_t ABottom) {
  // Without canvas bits there is nowhere to copy to.
  if (!FCanvas.Bits()) return;
  const int32_t w = DevicePx(Width);
  // Canvas and surface share the device size set in SizeSurfaces, so row y maps to row y, w pixels
  // each.
  ForRows(
      *FSurface, 0, DevicePx(ATop), w, DevicePx(ABottom), Gdiplus::ImageLockModeRead,
      [&](int32_t y, const uint32_t* p) { std::memcpy(FCanvas.PixelAddress(0, y), p, static_cast<size_t>(w) * 4); });
}

void TSkinPopupLevel::PaintBackground(Gdiplus::Graphics& G) {
  // A source-copy clear makes the background start fully transparent instead of blending over the
  // previous paint.
  G.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  G.Clear(Color(0, 0, 0, 0));
  G.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
  // The handler may paint and set Handled to skip the skin or built-in background; the clear has
  // already happened.
  if (FMenu.OnDrawMenuBackground) {
    bool handled = false;
    FMenu.OnDrawMenuBackground(*this, G, handled, TRect{0, 0, Width, Height});
    if (handled) return;
  }
  if (SkinLook())
    DrawElement(G, *SkinMng().PopupMenuSkin().MenuBkgBitmap, 0, 0, Width, Height);
  else
    PaintBuiltInBody(G);
}

void TSkinPopupLevel::PaintBuiltInBody(Gdiplus::Graphics& G) {
  // The body is inset by both shadow spaces: Width 180 with spaces 3 and 3 gives 174.
  const int32_t w = Width - FMenu.ShadowSpace1 - FMenu.ShadowSpace2;
  const int32_t h = Height - FMenu.ShadowSpace1 - FMenu.ShadowSpace2;
  if (w <= 0 || h <= 0) return;
  // Only the root reserves tail room, half of TailSize (20 gives 10), whether or not the tail is
  // shown.
  const int32_t c = FMenu.CornerSize, t = FMenu.TailSize, tailRoom = IsRoot() ? t / 2 : 0;
  // Below placements put the tail room at the top, above placements at the bottom.
  const bool below = Placement == ppRightBelow || Placement == ppLeftBelow;
  // The corner arcs' box is CornerSize - 1, at least 1: CornerSize 8 gives 7.
  const REAL box = static_cast<REAL>(std::max(c - 1, 1));
  const REAL top = static_cast<REAL>(below ? tailRoom + 3 : 3);
  // Example, placed below with c 8, tail room 10 and h 174: top 13 and bottom 161.
  const REAL bottom = static_cast<REAL>(below ? h - c - 5 : h - (c + tailRoom + 5));
  const REAL right = static_cast<REAL>(w - c - 5);
  Gdiplus::GraphicsPath path;
  // Four arcs clockwise from the top-left corner; CloseFigure joins them with straight edges.
  path.AddArc(3.0f, top, box, box, 180, 90);
  path.AddArc(right, top, box, box, 270, 90);
  path.AddArc(right, bottom, box, box, 0, 90);
  path.AddArc(3.0f, bottom, box, box, 90, 90);
  path.CloseFigure();
  // The tail is a separate figure in the same path, so it is filled with the same brush.
  if (IsRoot() && FMenu.ShowTail) {
    const int32_t a = c / 2;
    Gdiplus::Point tail[3];
    switch (Placement) {
    case ppRightBelow:
      // Base at y = t/2 + 3, tip at y = 3 pointing up: with c 8 and t 20 the points are (7,13),
      // (27,13) and (17,3).
      tail[0] = Gdiplus::Point(a + 3, t / 2 + 3);
      tail[1] = Gdiplus::Point(a + t + 3, t / 2 + 3);
      tail[2] = Gdiplus::Point(a + t / 2 + 3, 3);
      break;
    case ppRightAbove:
      // Above placements turn the tail over, with its tip near the body's bottom at h - 5.
      tail[0] = Gdiplus::Point(a + 3, h - t / 2 - 6);
      tail[1] = Gdiplus::Point(a + t + 3, h - t / 2 - 6);
      tail[2] = Gdiplus::Point(a + t / 2 + 3, h - 5);
      break;
    case ppLeftBelow:
      // Left placements mirror the tail to the body's right side.
      tail[0] = Gdiplus::Point(w - a - 6, t / 2 + 3);
      tail[1] = Gdiplus::Point(w - a - t - 6, t / 2 + 3);
      tail[2] = Gdiplus::Point(w - a - t / 2 - 6, 3);
      break;
    case ppLeftAbove:
      tail[0] = Gdiplus::Point(w - a - 6, h - t / 2 - 6);
      tail[1] = Gdiplus::Point(w - a - t - 6, h - t / 2 - 6);
      tail[2] = Gdiplus::Point(w - a - t / 2 - 6, h - 5);
      break;
    }
    path.StartFigure();
    path.AddPolygon(tail, 3);
  }
  Gdiplus::SolidBrush brush(Color(ScaledAlpha(FMenu.BackgroundAlpha, Opacity), 230, 230, 230));

  // The soft shadow: the body shrunk to a quarter and stretched back over the
  // whole level, black at 45 % of the body's alpha; the shrinking blurs it.
  if (FMenu.ShowShadow) {
    // The shape is drawn into an unscaled bitmap of w x h pixels, one pixel per logical unit.
    Gdiplus::Bitmap shape(w, h, PixelFormat32bppPARGB);
    {
      Gdiplus::Graphics sg(&shape);
      sg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      sg.FillPath(&brush, &path);
    }
    // A quarter size, at least one pixel: 174 x 120 becomes 43 x 30.
    const int32_t tw = std::max(w / 4, 1), th = std::max(h / 4, 1);
    Gdiplus::Bitmap thumb(tw, th, PixelFormat32bppPARGB);
    {
      Gdiplus::Graphics tg(&thumb);
      tg.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
      tg.DrawImage(&shape, Gdiplus::Rect(0, 0, tw, th), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    // The matrix zeroes red, green and blue and keeps 45 % of alpha, so a body alpha of 245 gives
    // a black shadow of about 110.
    Gdiplus::ColorMatrix m = {
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0.45f, 0}, {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&m);
    G.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    // The thumbnail is stretched to the full Width x Height, which exceeds the body by the shadow
    // spaces, so the shadow reaches past the body's right and bottom edges.
    G.DrawImage(&thumb, Gdiplus::Rect(0, 0, Width, Height), 0, 0, tw, th, Gdiplus::UnitPixel, &attributes);
  }
  // The body is filled last, over its shadow.
  G.FillPath(&brush, &path);
}

void TSkinPopupLevel::PaintItem(Gdiplus::Graphics& G, int32_t I, std::vector<TRect>& AOpaque) {
  TRect r = GetItemRect(I);
  // An empty rectangle, such as one outside the shown rows, is skipped.
  if (r.Bottom <= r.Top) return;
  TMenuItem& item = FMenuItem.Items(I);
  if (FMenu.OnDrawMenuItem) {
    bool handled = false;
    // A handler that sets Handled draws the whole item itself; nothing of the built-in drawing
    // follows.
    FMenu.OnDrawMenuItem(*this, item, handled, r, G);
    if (handled) return;
  }
  const bool skin = SkinLook();
  TPopupMenuSkin& s = SkinMng().PopupMenuSkin();
  const bool line = item.IsLine();
  // Separators and disabled items never show as hot, even when HotIndex names them.
  const bool hot = I == HotIndex && !line && item.Enabled;
  const int32_t itemHeight = r.Bottom - r.Top;

  // The item's background replaces what lies under it.
  G.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
  // Source copy keeps the translucent grey from being blended over the body's grey already under
  // the item.
  G.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  if (skin) {
    if (hot)
      DrawElement(G, *s.MenuHighLight, s.MenuHighLightDrawLeftMargin, r.Top + s.MenuHighLightDrawTopMargin,
                  Width - s.MenuHighLightDrawLeftMargin - s.MenuHighLightDrawRightMargin, itemHeight);
    else
      DrawElement(G, *s.MenuCover, 0, r.Top + s.MenuHighLightDrawTopMargin, Width, itemHeight);
  } else if (hot) {
    // A vertical gradient from lighter to darker grey, opaque whatever the opacity.
    Gdiplus::LinearGradientBrush gradient(Gdiplus::Rect(r.Left, r.Top - 1, r.Right - r.Left, itemHeight),
                                          Color(255, 170, 175, 178), Color(255, 98, 107, 112),
                                          Gdiplus::LinearGradientModeVertical);
    G.FillRectangle(&gradient, GpRect(r));
  } else {
    // The same alpha as the body's brush, so a row that is not hot matches the body.
    Gdiplus::SolidBrush fill(Color(ScaledAlpha(FMenu.BackgroundAlpha, Opacity), 230, 230, 230));
    G.FillRectangle(&fill, GpRect(r));
  }
  G.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
  G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

  // A separator gets only its line: no image, check, text or arrow.
  if (line) {
    if (skin) {
      DrawElement(G, *s.MenuCutling, s.MenuCutlingDrawLeftMargin, r.Top,
                  Width - s.MenuCutlingDrawLeftMargin - s.MenuCutlingDrawRightMargin, s.MenuCutlingDrawHeight);
    } else {
      Gdiplus::Pen pen(Color(ScaledAlpha(230, Opacity), 192, 192, 192), 1);
      G.SetSmoothingMode(Gdiplus::SmoothingModeDefault);
      G.DrawLine(&pen, r.Left, r.Top + 1, r.Right - 1, r.Top + 1);
      G.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    return;
  }

  // Drawn fully, the built-in item has no transparent pixel left: where the
  // background alpha leaves holes, they become the opaque item grey.
  if (!skin && Opacity == 3) AOpaque.push_back(r);

  // Text alpha follows the opacity: 254 at opacity 3, 169 at opacity 2.
  const BYTE textAlpha = ScaledAlpha(254, Opacity);
  // Disabled text is mid grey, hot text near white on the dark gradient, other text black.
  const BYTE grey = !item.Enabled ? 150 : hot ? 240 : 0;
  // The skin icon position is taken from r.Left before the built-in margins move it.
  const int32_t skinIconLeft = r.Left + s.MenuIconDrawLeftMargin;
  if (!skin) {
    r.Left += FMenu.ItemLeftMargin;
    r.Right -= FMenu.ItemRightMargin;
  }
  // The built-in icon is centred in the left margin: (25 - 16) / 2 = 4.
  const int32_t iconLeft = skin ? skinIconLeft : (FMenu.ItemLeftMargin - FMenu.ItemIconWidth) / 2;
  // A checked item shows its check mark instead of its image.
  if (!item.Checked && item.ImageIndex != -1) PaintItemImage(G, item, r, iconLeft);

  if (item.Checked) {
    if (skin) {
      const IGPBitmap& check = s.MenuCheck->Image();
      DrawElement(G, *s.MenuCheck, iconLeft, r.Top + (itemHeight - FMenu.ItemIconHeight) / 2, ImageWidth(check),
                  ImageHeight(check));
    } else {
      const BYTE markGrey = hot ? 240 : 80;
      Gdiplus::Pen pen(Color(ScaledAlpha(255, Opacity), markGrey, markGrey, markGrey), 2);
      // A fixed tick near the left edge; for a row from 0 to 22 it runs (8,12), (11,16), (16,5).
      G.DrawLine(&pen, 8, r.Bottom - 10, 11, r.Bottom - 6);
      G.DrawLine(&pen, 11, r.Bottom - 6, 16, r.Top + 5);
    }
  }

  // The font exists once CalcSize has run; before that, no text is drawn.
  if (FFont) {
    Gdiplus::SolidBrush text(Color(textAlpha, grey, grey, grey));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const TRect box =
        skin ? TRect{s.MenuCaptionDrawLeftMargin, r.Top, Width - s.MenuCaptionDrawLeftMargin, r.Bottom} : r;
    const Gdiplus::RectF layout(static_cast<REAL>(box.Left), static_cast<REAL>(box.Top),
                                static_cast<REAL>(std::max(box.Right - box.Left, 0)),
                                static_cast<REAL>(box.Bottom - box.Top));
    G.DrawString(item.Caption.c_str(), static_cast<INT>(item.Caption.size()), FFont.get(), layout, &format, &text);
  }

  if (item.Count() > 0) {
    if (skin) {
      const IGPBitmap& arrow = s.MenuArrowBitmap->Image();
      const int32_t ah = ImageHeight(arrow);
      // The skin arrow sits MenuArrowBitmapDrawRightMargin from the right edge, vertically
      // centred, at its own size.
      DrawElement(G, *s.MenuArrowBitmap, Width - s.MenuArrowBitmapDrawRightMargin, r.Top + (itemHeight - ah) / 2,
                  ImageWidth(arrow), ah);
    } else {
      const BYTE arrowGrey = hot ? 240 : 80;
      Gdiplus::SolidBrush fill(Color(textAlpha, arrowGrey, arrowGrey, arrowGrey));
      const int32_t ih = FMenu.ItemHeight;
      // The built-in arrow sits just right of the text box, inside the right margin: with r.Right
      // 160, rows 0..22 and ItemHeight 22 it spans (161,5), (166,11), (161,17).
      Gdiplus::Point corners[3] = {
          {r.Right + 1, r.Top + ih / 4}, {r.Right + 6, r.Top + ih / 2}, {r.Right + 1, r.Bottom - ih / 4}};
      G.FillPolygon(&fill, corners, 3);
    }
  }
}

void TSkinPopupLevel::PaintItemImage(Gdiplus::Graphics& G, const TMenuItem& AItem, const TRect& R, int32_t AIconLeft) {
  const int32_t h = R.Bottom - R.Top;
  if (FMenu.Images) {
    const IGPBitmap icon = FMenu.Images->GetBitmap(AItem.ImageIndex);
    // An index the list cannot supply gives no bitmap, and nothing is drawn.
    if (icon)
      G.DrawImage(icon->Native(), Gdiplus::Rect(AIconLeft, R.Top + (h - FMenu.ItemIconHeight) / 2, FMenu.ItemIconWidth,
                                                FMenu.ItemIconHeight));
  }
  if (FMenu.SkinIcons) {
    const IGPBitmap icon = FMenu.SkinIcons->GetImage(AItem.ImageIndex);
    if (icon) {
      const int32_t iw = ImageWidth(icon), ih = ImageHeight(icon);
      // Skin icons ignore AIconLeft: they are centred in the left margin plus 5, so a 16-wide icon
      // with margin 25 starts at 9, drawn after and over any Images icon.
      G.DrawImage(icon->Native(), Gdiplus::Rect((FMenu.ItemLeftMargin - iw) / 2 + 5, R.Top + (h - ih) / 2, iw, ih));
    }
  }
}

} // namespace qelvane
