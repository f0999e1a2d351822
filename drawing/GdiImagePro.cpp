/*
 * Builds a margined picture into one GDI+ buffer sized to the largest drawing seen so far, which
 * starts at the screen's size. Most resizes then reuse the buffer unchanged. Only smStretchBoth, a
 * new picture, changed margins or a size beyond the buffer rebuilds it, and smStretchBoth sizes
 * the buffer to the element exactly.
 */
#include "drawing/GdiImagePro.h"

#include <algorithm>

#include "drawing/CentreFill.h"

namespace qelvane {

TGDIIMGPro::TGDIIMGPro() {
  MaxDrawWidth = GetSystemMetrics(SM_CXSCREEN);
  MaxDrawHeight = GetSystemMetrics(SM_CYSCREEN);
}

void TGDIIMGPro::Build() {
  if (!FImage) return;
  const int32_t W = Width(), H = Height();
  const bool imageChanged = FImage != FLastImage;
  const bool changed = FMarginChanged || FClipMarginChanged;
  if (!imageChanged && !changed && W == FLastDrawWidth && H == FLastDrawHeight) return;
  bool ok = true;
  // On a 1920x1080 screen, an element 2000 wide rebuilds the buffer at 2000x1080; going back to
  // 1000 wide rebuilds nothing.
  if (FStrecthMode == smStretchBoth || imageChanged || changed || W > MaxDrawWidth || H > MaxDrawHeight)
    ok = Guard(L"BuildBuffer", [&] { BuildBuffer(W, H); });
  FLastImage = FImage;
  FLastDrawWidth = W;
  FLastDrawHeight = H;
  FBuilded = ok;
}

void TGDIIMGPro::BuildBuffer(int32_t W, int32_t H) {
  // Clearing FMarginChanged here pairs with BuildClipImage, which clears FClipMarginChanged.
  FMarginChanged = false;
  MaxDrawWidth = std::max(MaxDrawWidth, W);
  MaxDrawHeight = std::max(MaxDrawHeight, H);
  const bool stretchBoth = FStrecthMode == smStretchBoth;
  const int32_t bw = stretchBoth ? W : MaxDrawWidth, bh = stretchBoth ? H : MaxDrawHeight;
  FBufferGPBitmap.reset();
  BuildClipImage();
  if (bw <= 0 || bh <= 0 || !FClipImage) return;
  IGPBitmap buffer = TGPBitmap::Create(bw, bh, FBuildScale);
  auto g = NewGraphics(buffer);
  // The margin pieces are laid out for the element's W x H, while the centre target spans the
  // buffer's bw x bh.
  const auto pieces = Pieces(W, H);
  if (FLeftMargin || FTopMargin || FRightMargin || FBottomMargin)
    for (int i = 0; i < piCentre; ++i)
      DrawImagePiece(*g, *FClipImage, pieces[i].Dst, pieces[i].Src);
  const TGPRect piece = pieces[piCentre].Src;
  const TGPRect target{FLeftMargin, FTopMargin, bw - FLeftMargin - FRightMargin, bh - FTopMargin - FBottomMargin};
  // The buffer is kept before the centre is filled, so a failed fill still leaves the margins
  // drawn.
  FBufferGPBitmap = buffer;
  if (FStrecthMode == smAvgColor) {
    Guard(L"DrawImageAvgColor", [&] {
      if (target.Width <= 0 || target.Height <= 0) return;
      // The centre piece is stretched over a scratch bitmap the size of the buffer, which is
      // passed to centrefill::AvgColorOf over the buffer's whole rectangle.
      IGPBitmap x = TGPBitmap::Create(bw, bh);
      DrawImagePiece(*NewGraphics(x), *FClipImage, {0, 0, bw, bh}, piece);
      centrefill::AvgColorOf(*g, x, {0, 0, bw, bh}, true, true);
    });
  } else {
    Guard(centrefill::OperationName(FStrecthMode),
          [&] { centrefill::ByMode(FStrecthMode, *g, FClipImage, piece, target); });
  }
}

} // namespace qelvane
