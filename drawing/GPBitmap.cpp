#include "drawing/GPBitmap.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/gfx/ImageVariants.h"
#include "drawing/DrawingErrors.h"

namespace qelvane {

void TGPBitmap::Take(std::unique_ptr<Gdiplus::Bitmap> ABitmap, const char* AOperation) {
  if (!ABitmap) throw EGdiPlusError(Gdiplus::OutOfMemory, AOperation);
  GpCheck(ABitmap->GetLastStatus(), AOperation);
  FBitmap = std::move(ABitmap);
}

IGPBitmap TGPBitmap::CreateToWrite(int32_t AWidth, int32_t AHeight) {
  auto b = std::make_shared<TGPBitmap>(TKey{});
  b->Take(std::make_unique<Gdiplus::Bitmap>(AWidth, AHeight, PixelFormat32bppARGB), "Bitmap(width, height)");
  return b;
}

IGPBitmap TGPBitmap::Create(int32_t AWidth, int32_t AHeight) {
  IGPBitmap b = CreateToWrite(AWidth, AHeight);
  // New GDI+ bitmaps start zeroed; clearing makes that explicit and portable.
  // The rows are zeroed through a write lock: a GDI+ clear of a window-sized
  // bitmap costs milliseconds under Wine.
  TBitmapBits bits(b->Native(), Gdiplus::ImageLockModeWrite);
  const TPixelView& v = bits.View();
  for (int32_t y = 0; y < v.Height; ++y)
    std::memset(v.Row(y), 0, static_cast<size_t>(v.Width) * 4);
  return b;
}

IGPBitmap TGPBitmap::Create(int32_t AWidth, int32_t AHeight, float AScale) {
  if (AScale == 1.0f) return Create(AWidth, AHeight);
  IGPBitmap b =
      Create(static_cast<int32_t>(std::ceil(AWidth * AScale)), static_cast<int32_t>(std::ceil(AHeight * AScale)));
  b->FLogicalWidth = AWidth;
  b->FLogicalHeight = AHeight;
  return b;
}

bool TGPBitmap::AddVariant(float AScale, IGPBitmap AVariant) {
  // The art generator rounds each side of a variant; allow for that.
  const auto fits = [AScale](int32_t APixels, int32_t ALogical) {
    return std::fabs(APixels - ALogical * AScale) <= 1.0f;
  };
  if (!AVariant || AScale <= 1.0f || !fits(AVariant->PixelWidth(), Width()) || !fits(AVariant->PixelHeight(), Height()))
    return false;
  AVariant->FLogicalWidth = Width();
  AVariant->FLogicalHeight = Height();
  auto at = FVariants.begin();
  while (at != FVariants.end() && at->Scale < AScale)
    ++at;
  FVariants.insert(at, {AScale, std::move(AVariant)});
  return true;
}

const TGPBitmap& TGPBitmap::ForScale(float AScale) const {
  if (FVariants.empty()) return *this;
  std::vector<float> scales{1.0f};
  for (const TVariant& v : FVariants)
    scales.push_back(v.Scale);
  const size_t pick = NearestImageScale(AScale, scales);
  return pick == 0 ? *this : *FVariants[pick - 1].Bitmap;
}

std::vector<float> TGPBitmap::VariantScales() const {
  std::vector<float> scales;
  for (const TVariant& v : FVariants)
    scales.push_back(v.Scale);
  return scales;
}

IGPBitmap TGPBitmap::FromStream(TComPtr<IStream> AStream, bool AUseIcm) {
  auto b = std::make_shared<TGPBitmap>(TKey{});
  b->FSource = AStream;
  b->Take(std::make_unique<Gdiplus::Bitmap>(AStream.get(), AUseIcm ? TRUE : FALSE), "Bitmap(stream)");
  return b;
}

IGPBitmap TGPBitmap::Deferred(int32_t AWidth, int32_t AHeight, std::function<IGPBitmap()> ADecode) {
  if (AWidth <= 0 || AHeight <= 0 || !ADecode) throw EGdiPlusError(Gdiplus::InvalidParameter, "Deferred bitmap");
  auto b = std::make_shared<TGPBitmap>(TKey{});
  b->FWidth = AWidth;
  b->FHeight = AHeight;
  b->FDecode = std::move(ADecode);
  return b;
}

void TGPBitmap::Decode() const {
  IGPBitmap decoded = FDecode();
  // Only a bitmap of its own that matches what this one has promised is
  // taken over; anything else leaves the pixels transparent.
  if (!decoded || decoded.use_count() != 1 || !decoded->Native() || decoded->PixelWidth() != FWidth ||
      decoded->PixelHeight() != FHeight || decoded->Format() != PixelFormat32bppARGB)
    decoded = Create(FWidth, FHeight);
  FSource = std::move(decoded->FSource);
  FBitmap = std::move(decoded->FBitmap);
  FDecode = nullptr;
}

IGPBitmap TGPBitmap::FromFile(const std::wstring& AFileName, bool AUseIcm) {
  auto b = std::make_shared<TGPBitmap>(TKey{});
  b->Take(std::make_unique<Gdiplus::Bitmap>(AFileName.c_str(), AUseIcm ? TRUE : FALSE), "Bitmap(file)");
  return b;
}

std::unique_ptr<Gdiplus::Graphics> NewGraphics(Gdiplus::Image* AImage) {
  if (!AImage) throw EGdiPlusError(Gdiplus::InvalidParameter, "Graphics(nil image)");
  auto g = std::make_unique<Gdiplus::Graphics>(AImage);
  GpCheck(g->GetLastStatus(), "Graphics(image)");
  return g;
}

std::unique_ptr<Gdiplus::Graphics> NewGraphics(const IGPBitmap& ABitmap) {
  auto g = NewGraphics(ABitmap->Native());
  if (ABitmap->Dense())
    GpCheck(g->ScaleTransform(static_cast<Gdiplus::REAL>(ABitmap->PixelWidth()) / ABitmap->Width(),
                              static_cast<Gdiplus::REAL>(ABitmap->PixelHeight()) / ABitmap->Height()),
            "ScaleTransform");
  return g;
}

float DrawingScale(Gdiplus::Graphics& AGraphics) {
  Gdiplus::Matrix m;
  Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
  if (AGraphics.GetTransform(&m) != Gdiplus::Ok || m.GetElements(e) != Gdiplus::Ok) return 1.0f;
  const float scale = std::hypot(e[0], e[1]);
  return scale > 0 ? scale : 1.0f;
}

TBitmapBits::TBitmapBits(Gdiplus::Bitmap* ABitmap, Gdiplus::ImageLockMode AMode, Gdiplus::PixelFormat AFormat)
    : FBitmap(ABitmap) {
  Gdiplus::Rect r(0, 0, static_cast<INT>(ABitmap->GetWidth()), static_cast<INT>(ABitmap->GetHeight()));
  GpCheck(ABitmap->LockBits(&r, AMode, AFormat, &FData), "LockBits");
  FView = {static_cast<uint8_t*>(FData.Scan0), static_cast<int32_t>(FData.Width), static_cast<int32_t>(FData.Height),
           FData.Stride};
}

TBitmapBits::~TBitmapBits() {
  FBitmap->UnlockBits(&FData);
}

void DrawImagePiece(Gdiplus::Graphics& AGraphics, Gdiplus::Image* AImage, const TGPRect& ADst, const TGPRect& ASrc,
                    const Gdiplus::ImageAttributes* AAttr) {
  if (!AImage || ADst.Width <= 0 || ADst.Height <= 0 || ASrc.Width <= 0 || ASrc.Height <= 0) return;
  GpCheck(AGraphics.DrawImage(AImage, ToGp(ADst), ASrc.X, ASrc.Y, ASrc.Width, ASrc.Height, Gdiplus::UnitPixel, AAttr),
          "DrawImage");
}

void DrawImagePiece(Gdiplus::Graphics& AGraphics, const TGPBitmap& AImage, const TGPRect& ADst, const TGPRect& ASrc,
                    const Gdiplus::ImageAttributes* AAttr) {
  DrawImagePieceAt(AGraphics, AImage.VariantCount() ? DrawingScale(AGraphics) : 1.0f, AImage, ADst, ASrc, AAttr);
}

void DrawImagePieceAt(Gdiplus::Graphics& AGraphics, float AScale, const TGPBitmap& AImage, const TGPRect& ADst,
                      const TGPRect& ASrc, const Gdiplus::ImageAttributes* AAttr) {
  const TGPBitmap& image = AImage.ForScale(AScale);
  if (!image.Dense()) return DrawImagePiece(AGraphics, image.Native(), ADst, ASrc, AAttr);
  if (ADst.Width <= 0 || ADst.Height <= 0 || ASrc.Width <= 0 || ASrc.Height <= 0) return;
  const Gdiplus::REAL kx = static_cast<Gdiplus::REAL>(image.PixelWidth()) / image.Width();
  const Gdiplus::REAL ky = static_cast<Gdiplus::REAL>(image.PixelHeight()) / image.Height();
  GpCheck(AGraphics.DrawImage(image.Native(), ToGpF(ADst), ASrc.X * kx, ASrc.Y * ky, ASrc.Width * kx, ASrc.Height * ky,
                              Gdiplus::UnitPixel, AAttr),
          "DrawImage");
}

IGPBitmap CropImage(const IGPBitmap& ASource, const TGPRect& APiece) {
  IGPBitmap part = TGPBitmap::Create(APiece.Width, APiece.Height);
  DrawImagePiece(*NewGraphics(part), ASource->Native(), {0, 0, APiece.Width, APiece.Height}, APiece);
  for (float scale : ASource->VariantScales()) {
    const auto pw = static_cast<int32_t>(std::lround(APiece.Width * scale));
    const auto ph = static_cast<int32_t>(std::lround(APiece.Height * scale));
    part->AddVariant(scale, TGPBitmap::Deferred(pw, ph, [ASource, APiece, scale, pw, ph] {
                       IGPBitmap pixels = TGPBitmap::Create(pw, ph);
                       auto g = NewGraphics(pixels->Native());
                       GpCheck(g->ScaleTransform(static_cast<Gdiplus::REAL>(pw) / APiece.Width,
                                                 static_cast<Gdiplus::REAL>(ph) / APiece.Height),
                               "ScaleTransform");
                       DrawImagePieceAt(*g, scale, *ASource, {0, 0, APiece.Width, APiece.Height}, APiece);
                       return pixels;
                     }));
  }
  return part;
}

CLSID EncoderClsid(const wchar_t* AMimeType) {
  EnsureGdiPlus();
  UINT count = 0, size = 0;
  GpCheck(Gdiplus::GetImageEncodersSize(&count, &size), "GetImageEncodersSize");
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (size) GpCheck(Gdiplus::GetImageEncoders(count, size, codecs), "GetImageEncoders");
  for (UINT i = 0; i < count; ++i)
    if (std::wstring_view(codecs[i].MimeType) == AMimeType) return codecs[i].Clsid;
  throw EGdiPlusError(Gdiplus::UnknownImageFormat, "EncoderClsid");
}

void SaveBitmapToFile(Gdiplus::Image* AImage, const std::wstring& AFileName, const CLSID& AEncoder) {
  if (!AImage) throw EGdiPlusError(Gdiplus::InvalidParameter, "Save(nil image)");
  GpCheck(AImage->Save(AFileName.c_str(), &AEncoder, nullptr), "Save");
}

} // namespace qelvane
