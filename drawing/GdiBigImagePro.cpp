#include "drawing/GdiBigImagePro.h"

#include <algorithm>
#include <cstring>

#include "drawing/CentreFill.h"
#include "drawing/DrawingErrors.h"

namespace qelvane {

TGDIBIGIMGPro::TGDIBIGIMGPro() {
  MaxDrawWidth = GetSystemMetrics(SM_CXSCREEN);
  MaxDrawHeight = GetSystemMetrics(SM_CYSCREEN);
}

TGDIBIGIMGPro::~TGDIBIGIMGPro() {
  UnBuild();
}

void TGDIBIGIMGPro::UnBuild() {
  TGDIMarginImage::UnBuild();
  FBufferBitmap.Release();
  FBufferIsCentre = false;
  FPartWidth = FPartHeight = 0;
}

const wchar_t* TGDIBIGIMGPro::CentreOperation() const {
  return FStretch ? centrefill::OperationName(FStrecthMode) : L"DrawImageNotStretch";
}

void TGDIBIGIMGPro::FillCentre(Gdiplus::Graphics& G, const TGPRect& ATarget) {
  const TGPRect piece = CentrePiece();
  const int32_t cw = FClipImage->Width(), ch = FClipImage->Height();
  const bool larger = MaxDrawWidth < cw && MaxDrawHeight < ch;
  if ((!FStretch || FStrecthMode == smAvgColor) && larger) {
    // A picture larger than the area in both directions is drawn as it is
    // (as far as it falls inside the target).
    const int32_t w = std::min(piece.Width, ATarget.Width), h = std::min(piece.Height, ATarget.Height);
    DrawImagePiece(G, *FClipImage, {ATarget.X, ATarget.Y, w, h}, {piece.X, piece.Y, w, h});
  } else if (!FStretch) {
    centrefill::NotStretch(G, FClipImage, piece, ATarget);
  } else if (FStrecthMode == smAvgColor) {
    centrefill::AvgColor(G, FClipImage, piece, ATarget, cw < MaxDrawWidth, ch < MaxDrawHeight);
  } else {
    centrefill::ByMode(FStrecthMode, G, FClipImage, piece, ATarget);
  }
}

// Without margins and stretch, the centre part is the picture's top left at
// the part's size on white. Where the picture is at least that large and
// every pixel there is opaque, nothing of the white shows: the part holds the
// picture's own pixels, copied rather than drawn through GDI+ (a window-sized
// draw costs several milliseconds under Wine, onto a GDI bitmap's device
// context about ten). A GDI part's alpha byte is GDI's to leave undefined.
bool TGDIBIGIMGPro::CopyOpaqueCentre(bool AGdi) {
  if (FStretch || FLeftMargin || FTopMargin || FRightMargin || FBottomMargin || !FClipImage || FBuildScale != 1.0f)
    return false;
  const TGPBitmap& picture = *FClipImage;
  const int32_t w = FPartWidth, h = FPartHeight;
  if (w <= 0 || h <= 0 || picture.VariantCount() || picture.Dense() || picture.Width() < w || picture.Height() < h)
    return false;
  TBitmapBits bits(picture.Native(), Gdiplus::ImageLockModeRead);
  if (!AllOpaque(bits.View(), {0, 0, w, h})) return false;
  ReleaseParts();
  FMarginChanged = false;
  TPart& centre = FParts[piCentre];
  const auto copy = [&](const TPixelView& ATo) {
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(ATo.Row(y), bits.View().Row(y), static_cast<size_t>(w) * 4);
  };
  if (AGdi) {
    centre.GDI = std::make_unique<TGdiBitmap>(w, h);
    copy(centre.GDI->Pixels());
  } else {
    centre.GP = TGPBitmap::CreateToWrite(w, h);
    copy(TBitmapBits(centre.GP->Native(), Gdiplus::ImageLockModeWrite).View());
  }
  centre.W = w;
  centre.H = h;
  return true;
}

void TGDIBIGIMGPro::Build() {
  if (!FImage) return;
  const int32_t W = Width(), H = Height();
  MaxDrawWidth = std::max(MaxDrawWidth, W);
  MaxDrawHeight = std::max(MaxDrawHeight, H);
  const bool gdi = BuildBufferImageStyle == bbisBitmap;
  const bool imageChanged = FImage != FLastImage;
  const bool sizeChanged = W != FLastDrawWidth || H != FLastDrawHeight;
  const bool partsStale = MaxDrawWidth != FPartWidth || MaxDrawHeight != FPartHeight || gdi != FPartsGdi;
  if (!imageChanged && !sizeChanged && !partsStale && !FMarginChanged && !FClipMarginChanged) return;

  bool ok = true;
  bool clipRebuilt = false, partsRebuilt = false;
  if (FClipMarginChanged || imageChanged) {
    ok &= Guard(L"BuildBuffer", [&] { BuildClipImage(); });
    clipRebuilt = true;
  }
  if (FMarginChanged || clipRebuilt || partsStale) {
    FPartWidth = MaxDrawWidth;
    FPartHeight = MaxDrawHeight;
    FPartsGdi = gdi;
    bool copied = false;
    Guard(CentreOperation(), [&] { copied = CopyOpaqueCentre(gdi); });
    if (!copied)
      ok &= BuildParts(FPartWidth, FPartHeight, gdi, CentreOperation(),
                       [&](Gdiplus::Graphics& g, const TGPRect& t) { FillCentre(g, t); });
    partsRebuilt = true;
  }
  if (imageChanged || sizeChanged || partsRebuilt) ok &= Guard(L"BuildBuffer", [&] { Compose(W, H); });
  FLastImage = FImage;
  FLastDrawWidth = W;
  FLastDrawHeight = H;
  FBuilded = ok;
}

// Corners at their own size. With Stretch every side and the centre is
// stretched whole into its place; without, each is cropped 1:1 from its
// top-left, except that a smStretchBoth centre is always stretched whole.
void TGDIBIGIMGPro::Compose(int32_t W, int32_t H) {
  FBufferGPBitmap.reset();
  FBufferBitmap.Release();
  FBufferIsCentre = false;
  if (W <= 0 || H <= 0) return;
  const auto pieces = Pieces(W, H);
  auto stretched = [&](int i) { return i >= piTop && (FStretch || (i == piCentre && FStrecthMode == smStretchBoth)); };
  // A picture without margins has only its centre part; built at the
  // buffer's size it already is the buffer.
  const TPart& centre = FParts[piCentre];
  const bool centreOnly =
      std::none_of(FParts.begin(), FParts.begin() + piCentre, [](const TPart& p) { return p.Exists(); });
  const bool centreIsBuffer =
      centreOnly && centre.Exists() && centre.W == W && centre.H == H && pieces[piCentre].Dst == TGPRect{0, 0, W, H};
  if (FPartsGdi && centreIsBuffer && centre.GDI) {
    FBufferIsCentre = true;
    return;
  }
  if (FPartsGdi) {
    TGdiBitmap& out = FBufferBitmap;
    out.SetSize(W, H);
    SetStretchBltMode(out.DC(), COLORONCOLOR);
    for (int i = 0; i < 9; ++i) {
      const TPart& part = FParts[i];
      if (!part.Exists()) continue;
      const TGPRect d = pieces[i].Dst;
      if (d.Width <= 0 || d.Height <= 0) continue;
      BOOL done;
      if (stretched(i)) {
        done = StretchBlt(out.DC(), d.X, d.Y, d.Width, d.Height, part.GDI->DC(), 0, 0, part.W, part.H, SRCCOPY);
      } else {
        done = BitBlt(out.DC(), d.X, d.Y, std::min(d.Width, part.W), std::min(d.Height, part.H), part.GDI->DC(), 0, 0,
                      SRCCOPY);
      }
      if (!done) throw EDrawingError(std::string("block transfer failed while composing"));
    }
    return;
  }
  if (centreIsBuffer) {
    FBufferGPBitmap = centre.GP;
    return;
  }
  IGPBitmap buffer = TGPBitmap::Create(W, H);
  auto g = NewGraphics(buffer);
  for (int i = 0; i < 9; ++i) {
    const TPart& part = FParts[i];
    if (!part.Exists()) continue;
    const TGPRect d = pieces[i].Dst;
    if (stretched(i)) {
      DrawImagePiece(*g, *part.GP, d, {0, 0, part.W, part.H});
    } else {
      const int32_t w = std::min(d.Width, part.W), h = std::min(d.Height, part.H);
      DrawImagePiece(*g, *part.GP, {d.X, d.Y, w, h}, {0, 0, w, h});
    }
  }
  FBufferGPBitmap = buffer;
}

} // namespace qelvane
