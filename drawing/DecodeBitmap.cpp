#include "drawing/DecodeBitmap.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "core/gfx/JpegDecode.h"
#include "core/gfx/PixelOps.h"
#include "core/gfx/PngDecode.h"
#include "drawing/DrawingErrors.h"
#include "drawing/StreamAdapter.h"

namespace qelvane {

namespace {

// A decode of this program's own straight into a new bitmap's pixels; null
// when it does not take the bytes (or fails on them).
IGPBitmap DecodeIntoBitmap(std::span<const uint8_t> AStream, TDecodeInto ADecode) {
  IGPBitmap bitmap;
  std::optional<TBitmapBits> to;
  const bool decoded = ADecode(AStream, [&](int32_t AWidth, int32_t AHeight) {
    bitmap = TGPBitmap::CreateToWrite(AWidth, AHeight);
    return to.emplace(bitmap->Native(), Gdiplus::ImageLockModeWrite).View();
  });
  to.reset();
  return decoded ? bitmap : nullptr;
}

} // namespace

IGPBitmap DecodeBitmap(std::span<const uint8_t> AStream) {
  if (AStream.empty()) return nullptr;
  // Plain PNGs and JPEGs (core/gfx/PngDecode.h, JpegDecode.h) are decoded
  // here, anything else by GDI+.
  for (TDecodeInto decode : {&DecodePlainPngInto, &DecodePlainJpegInto})
    if (IGPBitmap bitmap = DecodeIntoBitmap(AStream, decode)) return bitmap;
  return DecodeBitmapThroughGdiPlus(AStream);
}

IGPBitmap DecodeBitmapThroughGdiPlus(std::span<const uint8_t> AStream) {
  if (AStream.empty()) return nullptr;
  IGPBitmap decoded = TGPBitmap::FromStream(TCFStreamAdapter::Create(AStream), true);
  Gdiplus::Bitmap* src = decoded->Native();
  // Touching a pixel makes GDI+ decode the whole image now. The status is of
  // no interest (indexed formats refuse SetPixel).
  Gdiplus::Color c;
  if (src->GetPixel(0, 0, &c) == Gdiplus::Ok) src->SetPixel(0, 0, c);
  const int32_t w = decoded->Width(), h = decoded->Height();
  const Gdiplus::PixelFormat format = src->GetPixelFormat();
  if (format == PixelFormat24bppRGB || format == PixelFormat32bppRGB) {
    // Opaque pixels drawn onto a clear bitmap come out as they are, alpha
    // 255: the rows are converted here, read in the decoder's own format and
    // written once, several times faster than a draw.
    IGPBitmap copy = TGPBitmap::CreateToWrite(w, h);
    TBitmapBits from(src, Gdiplus::ImageLockModeRead, format), to(copy->Native(), Gdiplus::ImageLockModeWrite);
    for (int32_t y = 0; y < h; ++y) {
      const auto* in = reinterpret_cast<const uint8_t*>(from.View().Row(y));
      uint32_t* out = to.View().Row(y);
      if (format == PixelFormat24bppRGB) {
        OpaqueRowFromBgr24(in, out, w);
      } else {
        const auto* in32 = reinterpret_cast<const uint32_t*>(in);
        for (int32_t x = 0; x < w; ++x)
          out[x] = in32[x] | 0xFF000000u;
      }
    }
    return copy;
  }
  IGPBitmap copy = TGPBitmap::Create(w, h);
  auto g = NewGraphics(copy);
  GpCheck(g->DrawImage(src, Gdiplus::Rect(0, 0, w, h)), "DrawImage");
  return copy;
}

} // namespace qelvane
