/*
 * Builds a margined picture into a GDI+ buffer of the element's size in three cached stages: the
 * clipped picture, the nine parts, and the composed buffer. Build compares the picture, size and
 * flags with the last build and redoes only the stages downstream of a change. Parts are built at
 * the largest size drawn so far and never shrink, so making the element smaller only recomposes.
 */
#include "drawing/GdiImageAdv.h"

#include <algorithm>

#include "drawing/CentreFill.h"

namespace qelvane {

TGDIIMGADV::~TGDIIMGADV() {
  UnBuild();
}

void TGDIIMGADV::UnBuild() {
  TGDIMarginImage::UnBuild();
  // Zeroing the part size makes any positive draw size count as growth, so the next Build rebuilds
  // the parts.
  FLastPartWidth = FLastPartHeight = 0;
}

void TGDIIMGADV::FillCentre(Gdiplus::Graphics& G, const TGPRect& ATarget) {
  // The average-colour fill is told to cover both directions.
  if (FStrecthMode == smAvgColor)
    centrefill::AvgColor(G, FClipImage, CentrePiece(), ATarget, true, true);
  else
    centrefill::ByMode(FStrecthMode, G, FClipImage, CentrePiece(), ATarget);
}

void TGDIIMGADV::Build() {
  if (!FImage) return;
  const int32_t W = Width(), H = Height();
  const bool imageChanged = FImage != FLastImage;
  const bool sizeChanged = W != FLastDrawWidth || H != FLastDrawHeight;
  // Parts built at 800x600 and an element of 1024x600 count as growth; a later 640x480 does not,
  // and only Compose runs.
  const bool grew = W > FLastPartWidth || H > FLastPartHeight;
  if (!imageChanged && !sizeChanged && !grew && !FMarginChanged && !FClipMarginChanged) return;

  bool ok = true;
  bool clipRebuilt = false, partsRebuilt = false;
  if (FClipMarginChanged || imageChanged) {
    ok &= Guard(L"BuildBuffer", [&] { BuildClipImage(); });
    clipRebuilt = true;
  }
  if (FMarginChanged || clipRebuilt || grew) {
    // The part size keeps the larger value on each side: after 800x600, a draw at 640x900 gives
    // parts of 800x900.
    FLastPartWidth = std::max(FLastPartWidth, W);
    FLastPartHeight = std::max(FLastPartHeight, H);
    ok &= BuildParts(FLastPartWidth, FLastPartHeight, false, centrefill::OperationName(FStrecthMode),
                     [&](Gdiplus::Graphics& g, const TGPRect& t) { FillCentre(g, t); });
    partsRebuilt = true;
  }
  // Each stage runs even after an earlier one failed; FBuilded is true only when all of them
  // succeeded.
  if (imageChanged || sizeChanged || partsRebuilt) ok &= Guard(L"BuildBuffer", [&] { Compose(W, H); });
  FLastImage = FImage;
  FLastDrawWidth = W;
  FLastDrawHeight = H;
  FBuilded = ok;
}

// Corners at their own size; sides and (outside smStretchBoth) the centre
// cropped 1:1 from their top-left; a smStretchBoth centre stretched whole.
void TGDIIMGADV::Compose(int32_t W, int32_t H) {
  FBufferGPBitmap.reset();
  if (W <= 0 || H <= 0) return;
  // Built at FBuildScale, the same density MakePart gives the parts.
  IGPBitmap buffer = TGPBitmap::Create(W, H, FBuildScale);
  auto g = NewGraphics(buffer);
  const auto pieces = Pieces(W, H);
  for (int i = 0; i < 9; ++i) {
    const TPart& part = FParts[i];
    if (!part.Exists()) continue;
    const TGPRect dst = pieces[i].Dst;
    // Only a smStretchBoth centre is stretched whole. Every other part is cropped from its
    // top-left: a 200-wide part in a 150-wide piece shows its left 150 columns, and in a 300-wide
    // piece only its 200 columns are drawn.
    if (i == piCentre && FStrecthMode == smStretchBoth) {
      DrawImagePiece(*g, *part.GP, dst, {0, 0, part.W, part.H});
    } else {
      const int32_t w = std::min(dst.Width, part.W), h = std::min(dst.Height, part.H);
      DrawImagePiece(*g, *part.GP, {dst.X, dst.Y, w, h}, {0, 0, w, h});
    }
  }
  FBufferGPBitmap = buffer;
}

} // namespace qelvane
