// The tab strip painters of TSkinPageControl.
#include "drawing/SkinEngineLog.h"
#include "drawing/SkinHelper.h"
#include "skinui/SkinPageControl.h"

namespace qelvane {

namespace {

// The caption color of a disabled tab on the top side, where FCaptionText draws the caption;
// unlike kDisabledFontColor it carries an alpha byte, and that one goes into the font description
// used on the other three sides.
constexpr TGPColor kDisabledCaptionColor = 0xFF808080;
constexpr TColor kDisabledFontColor = 0x808080;

// Turns edge form into origin-plus-size, e.g. Left 10, Top 20, Right 110, Bottom 50 gives X 10, Y
// 20, Width 100, Height 30.
TGPRect ToGPRect(const TRect& R) {
  return {R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top};
}

bool IsVertical(TSkinTabOrientation ASide) {
  return ASide == toLeft || ASide == toRight;
}

} // namespace

// The base control paints first, so the strip lies over it; FShowCard alone decides whether the
// strip is drawn.
void TSkinPageControl::CustomPaint(Gdiplus::Graphics& Graphics, const TGPRect& ADrawRect) {
  SkinGuard(TLogSubject{ClassName(), Name()}, L"CustomPaint", [&] {
    TSkinCustomControl::CustomPaint(Graphics, ADrawRect);
    TRect strip;
    GetTabRect(strip);
    // With no visible pages the page area still gets DrawEmptyPage, and the strip may still be
    // drawn.
    if (FVisiblePages.empty()) {
      if (FShowCard) DrawTabs(Graphics, strip);
      TRect page;
      GetPageRect(page);
      DrawEmptyPage(Graphics, page);
    } else if (FShowCard) {
      DrawTabs(Graphics, strip);
    }
  });
}

// Draws nothing, so an empty control shows only what the base class and the strip painted.
void TSkinPageControl::DrawEmptyPage(Gdiplus::Graphics&, const TRect&) {}

// Each side's method forwards to DrawStrip with its own side, so the four differ only in the side
// they pass.
void TSkinPageControl::DrawTabs(Gdiplus::Graphics& Graphics, const TRect& AStripRect) {
  switch (FTabOrientation) {
  case toLeft:
    DrawLeftTabs(Graphics, AStripRect);
    break;
  case toTop:
    DrawTopTabs(Graphics, AStripRect);
    break;
  case toRight:
    DrawRightTabs(Graphics, AStripRect);
    break;
  case toBottom:
    DrawBottomTabs(Graphics, AStripRect);
    break;
  }
}

void TSkinPageControl::DrawLeftTabs(Gdiplus::Graphics& Graphics, const TRect& AStripRect) {
  DrawStrip(Graphics, AStripRect, toLeft);
}
void TSkinPageControl::DrawTopTabs(Gdiplus::Graphics& Graphics, const TRect& AStripRect) {
  DrawStrip(Graphics, AStripRect, toTop);
}
void TSkinPageControl::DrawRightTabs(Gdiplus::Graphics& Graphics, const TRect& AStripRect) {
  DrawStrip(Graphics, AStripRect, toRight);
}
void TSkinPageControl::DrawBottomTabs(Gdiplus::Graphics& Graphics, const TRect& AStripRect) {
  DrawStrip(Graphics, AStripRect, toBottom);
}

// Stretches the whole image over the rectangle. With no image, a one-pixel outline marks the
// button's place; Width - 1 and Height - 1 keep the outline inside the rectangle, since the GDI+
// outline covers both end pixels.
void TSkinPageControl::DrawTabCtrlImage(Gdiplus::Graphics& Graphics, const IGPBitmap& Image, const TRect& ARect) {
  const TGPRect r = ToGPRect(ARect);
  if (Image) {
    DrawImagePiece(Graphics, *Image, r, {0, 0, Image->Width(), Image->Height()});
    return;
  }
  Gdiplus::Pen pen(Gdiplus::Color(0xFF00FFFF), 1);
  Graphics.DrawRectangle(&pen, r.X, r.Y, r.Width - 1, r.Height - 1);
}

// Measures every visible tab, hands the TTabStrip to LayoutTabStrip, writes the layout's results
// back into the control's fields, and only then paints, because DrawStripButtons reads the stored
// button rectangles and scroll state.
void TSkinPageControl::DrawStrip(Gdiplus::Graphics& Graphics, const TRect& AStripRect, TSkinTabOrientation ASide) {
  const bool top = ASide == toTop;
  // Only the top strip has a background.
  if (top) TSkinHelper::DrawButtonFrame(Graphics, *ElementFor(pciTabBackGround), ToGPRect(AStripRect));

  TTabStrip strip;
  strip.Strip = AStripRect;
  strip.Vertical = IsVertical(ASide);
  strip.FillInRow = FillInRow;
  strip.AlwaysShowFirstPage = FAlwaysShowFirstPage;
  strip.PageScrollStart = FPageScrollStart;
  const int32_t active = ActivePageIndex();
  std::vector<bool> captionShown;
  for (int32_t i = 0; i < VisiblePageCount(); ++i) {
    const TSkinTabSheet* page = FVisiblePages[i];
    // A caption is measured only when it will show, so a hidden or empty caption adds a text width
    // of 0 to the tab's length.
    const bool shown = (!OnlyShowActivePageCaption || i == active) && !page->Caption().empty();
    const int32_t textWidth = shown ? FCaptionText->GetFontWidth(Graphics, page->Caption()) : 0;
    captionShown.push_back(shown);
    strip.Lengths.push_back(TabLength(top, textWidth, shown, page->ImageIndex() >= 0, IconWidth));
  }
  // Each button is sized from its normal image. The scroll buttons go in with Shown false; whether
  // they show comes back from the layout as PageScrollVisible.
  const auto button = [&](TStripButton& b, bool AShown, TPageControlImage AImage) {
    b.Shown = AShown;
    b.Width = ImageWidth(FImages[AImage]);
    b.Height = ImageHeight(FImages[AImage]);
  };
  button(strip.Attach, ShowAttachButton, pciAttachBtnImg_Normal);
  button(strip.Custom, ShowCustomButton, pciCustomBtnImg_Normal);
  button(strip.Close, ShowCloseButton, pciCloseBtnImg_Normal);
  button(strip.PageUp, false, pciPageUpBtnImg_Normal);
  button(strip.PageDown, false, pciPageDownBtnImg_Normal);
  LayoutTabStrip(strip);

  // The layout may change the scroll start, so the value is read back. Hit testing and
  // DrawStripButtons use the stored rectangles.
  FPageScrollStart = strip.PageScrollStart;
  FPageScrollVisible = strip.PageScrollVisible;
  FMaxPageScrollStart = strip.MaxPageScrollStart;
  FAttachBtnRect = strip.Attach.Rect;
  FCustomBtnRect = strip.Custom.Rect;
  FCloseBtnRect = strip.Close.Rect;
  FPageUpBtnRect = strip.PageUp.Rect;
  FPageDownBtnRect = strip.PageDown.Rect;
  // A tab off the strip keeps no rectangle, so a click beside the last
  // drawn tab never selects a tab that is scrolled out of sight.
  for (int32_t i = 0; i < VisiblePageCount(); ++i)
    FVisiblePages[i]->FDisplayRect = strip.Tabs[i];

  for (int32_t i = 0; i < VisiblePageCount(); ++i) {
    // Only tabs the layout marks as drawn are painted, though each one was given its rectangle
    // above.
    if (!strip.Drawn[i]) continue;
    const TRect& r = strip.Tabs[i];
    DrawTab(Graphics, i, r, strip.Lengths[i], captionShown[i], ASide);
  }
  DrawStripButtons(Graphics, strip);
}

void TSkinPageControl::DrawTab(Gdiplus::Graphics& Graphics, int32_t AIndex, const TRect& ATab, int32_t ATabLength,
                               bool ACaptionShown, TSkinTabOrientation ASide) {
  // The tab image: pressed for the active tab and a pressed hovered tab,
  // hover for a hovered tab, else normal (when normal tabs are drawn).
  const int32_t active = ActivePageIndex();
  TGDIIMGADV* element = nullptr;
  if (AIndex == FMouseOverPageIndex && AIndex != active) {
    // A strip button under the pointer suppresses the hovered tab's hover and down look; the tab
    // then looks like any other normal tab.
    if (FTabCtrlBtn == cbNone)
      element = ElementFor(FMouseDown ? pciTabBtnImg_Down : pciTabBtnImg_Hover);
    else if (DrawTabNormal)
      element = ElementFor(pciTabBtnImg_Normal);
  } else if (AIndex == active) {
    element = ElementFor(pciTabBtnImg_Down);
  } else if (DrawTabNormal) {
    element = ElementFor(pciTabBtnImg_Normal);
  }
  if (element) TSkinHelper::DrawButtonFrame(Graphics, *element, ToGPRect(ATab));

  const TSkinTabSheet* page = FVisiblePages[AIndex];
  const std::wstring& caption = page->Caption();
  const bool vertical = IsVertical(ASide);
  // The tab's thickness: its width on the left and right sides, its height on top and bottom.
  const int32_t across = vertical ? ATab.Right - ATab.Left : ATab.Bottom - ATab.Top;
  const int32_t index = page->ImageIndex();
  // An index outside the icon list draws no icon and does not shift the caption.
  const bool icon = index >= 0 && index < FIconList->Count();
  if (icon) {
    const int32_t iconAlong = vertical ? IconHeight : IconWidth;
    const int32_t iconAcross = vertical ? IconWidth : IconHeight;
    // For example, FTabHeight 24 and an icon 16 across give an inset of 4. With no caption, a tab
    // 40 long centres a 16-pixel icon at 12; with a caption the icon sits 4 from the start.
    const int32_t inAcross = (FTabHeight - iconAcross) / 2;
    const int32_t inAlong = caption.empty() ? (ATabLength - iconAlong) / 2 : 4;
    const TGPRect r = vertical ? TGPRect{ATab.Left + inAcross, ATab.Top + inAlong, across - 2 * inAcross, iconAlong}
                               : TGPRect{ATab.Left + inAlong, ATab.Top + inAcross, iconAlong, across - 2 * inAcross};
    if (IGPBitmap bitmap = FIconList->GetImage(index))
      DrawImagePiece(Graphics, *bitmap, r, {0, 0, bitmap->Width(), bitmap->Height()});
  }
  // The icon is drawn even when the caption is hidden.
  if (!ACaptionShown) return;

  // Centres the text across FTabHeight by the font's height, e.g. (24 - 14) / 2 = 7.
  const int32_t inAcross = (FTabHeight - FCaptionText->GetFontHeight(Graphics)) / 2;
  const bool grey = !page->TabEnabled();
  // The top side draws into a clipped rectangle with 4-pixel padding after any icon. FCaptionText
  // is shared by every tab, so its color is put back after a disabled tab, or later tabs would
  // take the disabled color.
  if (ASide == toTop) {
    const int32_t left = ATab.Left + 4 + (icon ? IconWidth + 4 : 0);
    const int32_t topEdge = ATab.Top + inAcross;
    const TGPColor color = FCaptionText->FontColor();
    if (grey) FCaptionText->SetFontColor(kDisabledCaptionColor);
    TSkinHelper::DrawRectText(Graphics, *FCaptionText, caption, left, topEdge, ATab.Right - 4 - left,
                              ATab.Bottom - inAcross - topEdge);
    if (grey) FCaptionText->SetFontColor(color);
    return;
  }
  // The other sides draw with a copy of the control's font, so the disabled color never reaches
  // the font itself. Only the left and right sides pass true as the last argument.
  TFontDesc font = Font().ToDesc();
  if (grey) font.Color = kDisabledFontColor;
  if (vertical) {
    const int32_t topEdge = ATab.Top + 4 + (icon ? IconHeight + 4 : 0);
    TSkinHelper::DrawText(Graphics, caption, font, static_cast<float>(ATab.Left + inAcross),
                          static_cast<float>(topEdge), true);
  } else {
    TSkinHelper::DrawText(Graphics, caption, font, static_cast<float>(ATab.Left + 4 + (icon ? IconWidth + 4 : 0)),
                          static_cast<float>(ATab.Top + inAcross), false);
  }
}

// The hover or down image is used only for the button named by FTabCtrlBtn, and the down image
// only while the mouse is held.
const IGPBitmap& TSkinPageControl::ButtonImage(TSkinTabCtrlBtn AButton, TPageControlImage AHover,
                                               TPageControlImage ADown, TPageControlImage ANormal) const {
  if (FTabCtrlBtn != AButton) return FImages[ANormal];
  return FImages[FMouseDown ? ADown : AHover];
}

// Draws at the rectangles DrawStrip stored; the strip itself is read only for PageScrollVisible.
void TSkinPageControl::DrawStripButtons(Gdiplus::Graphics& Graphics, const TTabStrip& AStrip) {
  if (ShowAttachButton)
    DrawTabCtrlImage(Graphics,
                     ButtonImage(cbAttach, pciAttachBtnImg_Hover, pciAttachBtnImg_Down, pciAttachBtnImg_Normal),
                     FAttachBtnRect);
  if (ShowCloseButton)
    DrawTabCtrlImage(Graphics, ButtonImage(cbClose, pciCloseBtnImg_Hover, pciCloseBtnImg_Down, pciCloseBtnImg_Normal),
                     FCloseBtnRect);
  if (ShowCustomButton)
    DrawTabCtrlImage(Graphics,
                     ButtonImage(cbCustom, pciCustomBtnImg_Hover, pciCustomBtnImg_Down, pciCustomBtnImg_Normal),
                     FCustomBtnRect);
  if (!AStrip.PageScrollVisible) return;
  // Page down shows disabled once the scroll start reaches its maximum, and page up once it is
  // back at FirstScrollable().
  DrawTabCtrlImage(
      Graphics,
      FPageScrollStart == FMaxPageScrollStart
          ? FImages[pciPageDownBtnImg_Disabled]
          : ButtonImage(cbPageDown, pciPageDownBtnImg_Hover, pciPageDownBtnImg_Down, pciPageDownBtnImg_Normal),
      FPageDownBtnRect);
  DrawTabCtrlImage(Graphics,
                   FPageScrollStart == FirstScrollable()
                       ? FImages[pciPageUpBtnImg_Disabled]
                       : ButtonImage(cbPageUp, pciPageUpBtnImg_Hover, pciPageUpBtnImg_Down, pciPageUpBtnImg_Normal),
                   FPageUpBtnRect);
}

} // namespace qelvane
