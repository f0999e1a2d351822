/*
 * Shared base for margined pictures. It keeps the source picture, a clipped picture with the clip
 * margins cut away, and nine parts that subclasses build and compose into FBufferGPBitmap. Setters
 * raise FMarginChanged or FClipMarginChanged, or clear FLastImage, so the next Build redoes the
 * matching stages. UnBuild drops every cached stage and raises both flags. DrawImage first builds
 * for the graphics' scale, then draws the buffer.
 */
#include "drawing/GdiMarginImage.h"

#include "drawing/DrawingErrors.h"

namespace qelvane {

const wchar_t* PartOperationName(TPieceIndex AIndex) {
  // Indexed by TPieceIndex: the four corners, the four sides, and then the centre, whose failures
  // are reported as BuildBuffer. AIndex must be 0 to 8.
  static const wchar_t* const names[] = {L"DrawLeftTopBlock",     L"DrawRightTopBlock", L"DrawLeftBottomBlock",
                                         L"DrawRightBottomBlock", L"DrawTopSide",       L"DrawBottomSide",
                                         L"DrawLeftSide",         L"DrawRightSide",     L"BuildBuffer"};
  return names[AIndex];
}

TGDIMarginImage::TGDIMarginImage() = default;

TGDIMarginImage::~TGDIMarginImage() = default;

void TGDIMarginImage::SetStrecthMode(TStretchMode Value) {
  if (Value == FStrecthMode) return;
  FStrecthMode = Value;
  FMarginChanged = true; // the centre block is filled by the mode
}

void TGDIMarginImage::SetMargin(int32_t ALeftMargin, int32_t ATopMargin, int32_t ARightMargin, int32_t ABottomMargin) {
  SetTopMargin(ATopMargin);
  SetRightMargin(ARightMargin);
  SetLeftMargin(ALeftMargin);
  SetBottomMargin(ABottomMargin);
}

void TGDIMarginImage::SetClipMargin(int32_t AClipLeftMargin, int32_t AClipTopMargin, int32_t AClipRightMargin,
                                    int32_t AClipBottomMargin) {
  SetClipTopMargin(AClipTopMargin);
  SetClipRightMargin(AClipRightMargin);
  SetClipLeftMargin(AClipLeftMargin);
  SetClipBottomMargin(AClipBottomMargin);
}

void TGDIMarginImage::ReleaseParts() {
  for (TPart& p : FParts)
    p.Reset();
}

void TGDIMarginImage::UnBuild() {
  // Raising both flags and clearing FLastImage makes the next Build redo every stage, even for the
  // same picture.
  Guard(L"SetImage", [&] {
    FLastDrawWidth = FLastDrawHeight = 0;
    FClipMarginChanged = FMarginChanged = true;
    FBufferGPBitmap.reset();
    FClipImage.reset();
    FLastImage.reset();
    ReleaseParts();
    FBuilded = false;
  });
}

void TGDIMarginImage::SetImage(const IGPBitmap& Value) {
  TGDIIMG::SetImage(Value);
  // Clearing the picture drops all built state. A new picture keeps the old buffer until Build
  // sees that FImage differs from FLastImage.
  if (!Value) UnBuild();
}

void TGDIMarginImage::SaveToFile(const std::wstring& AFileName) {
  Guard(L"SaveToFile", [&] {
    // Saving before any successful build is reported through the guard as an error.
    if (!FBufferGPBitmap) throw EDrawingError(std::string("nothing built to save"));
    SaveBitmapToFile(FBufferGPBitmap->Native(), AFileName, EncoderClsid(L"image/png"));
  });
}

void TGDIMarginImage::SetBuildScale(float AScale) {
  if (AScale == FBuildScale) return;
  FBuildScale = AScale;
  // Clearing FLastImage makes the next Build treat the picture as new, so the clip, the parts and
  // the buffer are rebuilt at the new scale.
  FLastImage.reset(); // everything is built again
}

void TGDIMarginImage::BuildFor(Gdiplus::Graphics& AGraphics) {
  // Only a picture with variants follows the graphics' scale. Any other picture builds at 1, so a
  // scale change does not rebuild it.
  SetBuildScale(FImage && FImage->VariantCount() ? DrawingScale(AGraphics) : 1.0f);
  Build();
}

void TGDIMarginImage::DrawImage(Gdiplus::Graphics& AGPGraph, int32_t X, int32_t Y) {
  BuildFor(AGPGraph);
  Guard(L"DrawImage", [&] {
    if (!FBufferGPBitmap) return;
    // The buffer is drawn at its own logical size, which for a buffer kept at a maximum size can
    // exceed the element's.
    const int32_t w = FBufferGPBitmap->Width(), h = FBufferGPBitmap->Height();
    DrawImagePiece(AGPGraph, *FBufferGPBitmap, {X, Y, w, h}, {0, 0, w, h});
  });
}

void TGDIMarginImage::SuitImageSize() {
  // A 300-wide picture with clip margins of 10 and 20 gives a width of 270.
  SetWidth(ImageWidth() - FClipLeftMargin - FClipRightMargin);
  SetHeight(ImageHeight() - FClipTopMargin - FClipBottomMargin);
}

void TGDIMarginImage::BuildClipImage() {
  FClipMarginChanged = false;
  FClipImage.reset();
  if (!FImage) return;
  // With no clip margins the clipped picture is the source handle itself, not a copy.
  if (FClipLeftMargin == 0 && FClipTopMargin == 0 && FClipRightMargin == 0 && FClipBottomMargin == 0) {
    FClipImage = FImage;
    return;
  }
  // Working in 64 bits keeps large margins from overflowing. A 100-wide picture with clip margins
  // of 60 and 50 gives -10 and leaves FClipImage empty.
  const int64_t w = int64_t(FImage->Width()) - FClipLeftMargin - FClipRightMargin;
  const int64_t h = int64_t(FImage->Height()) - FClipTopMargin - FClipBottomMargin;
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return; // nothing left to show
  FClipImage = CropImage(FImage, {FClipLeftMargin, FClipTopMargin, static_cast<int32_t>(w), static_cast<int32_t>(h)});
}

std::array<TImagePiece, 9> TGDIMarginImage::Pieces(int32_t AW, int32_t AH) const {
  // A missing clipped picture lays out as 0x0.
  return MarginPieces({0, 0, AW, AH}, qelvane::ImageWidth(FClipImage), qelvane::ImageHeight(FClipImage),
                      {FLeftMargin, FTopMargin, FRightMargin, FBottomMargin});
}

TGPRect TGDIMarginImage::CentrePiece() const {
  // Only the source rectangle is used here, so the destination is laid out at 0x0.
  return Pieces(0, 0)[piCentre].Src;
}

bool TGDIMarginImage::MakePart(TPart& APart, const wchar_t* AOperation, int32_t AW, int32_t AH, bool AGdi,
                               const std::function<void(Gdiplus::Graphics&)>& AFill) {
  return Guard(AOperation, [&] {
    std::unique_ptr<Gdiplus::Graphics> g;
    // A GDI part draws through a Graphics over the DIB's device context; a GDI+ part is made at
    // FBuildScale and drawn in logical units.
    if (AGdi) {
      APart.GDI = std::make_unique<TGdiBitmap>(AW, AH);
      g = std::make_unique<Gdiplus::Graphics>(APart.GDI->DC());
      // The Graphics constructor reports failure only through its status, which is checked here.
      GpCheck(g->GetLastStatus(), "Graphics(HDC)");
    } else {
      APart.GP = TGPBitmap::Create(AW, AH, FBuildScale);
      g = NewGraphics(APart.GP);
    }
    // W and H are logical sizes and are recorded before the fill runs.
    APart.W = AW;
    APart.H = AH;
    AFill(*g);
  });
}

} // namespace qelvane
