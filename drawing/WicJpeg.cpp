#include "drawing/WicJpeg.h"

#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <vector>

#include "core/gfx/JpegCheck.h"
#include "core/gfx/PixelOps.h"
#include "drawing/StreamAdapter.h"
#include "winbase/ComPtr.h"

namespace qelvane {

IGPBitmap DecodeJpegDirectly(std::span<const uint8_t> ABytes) {
  // The imaging component may not say whether a picture has a colour
  // profile (under Wine it does not): the bytes do.
  const std::optional<TJpegFacts> facts = CheckJpeg(ABytes);
  if (!facts || facts->ColourProfile) return nullptr;
  TComPtr<IWICBitmapDecoder> decoder;
  TComPtr<IWICBitmapFrameDecode> frame;
  GUID format{};
  UINT w = 0, h = 0;
  if (FAILED(CoCreateInstance(CLSID_WICJpegDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                              decoder.put_void())) ||
      FAILED(decoder->Initialize(TCFStreamAdapter::Create(ABytes).get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetPixelFormat(&format)) ||
      format != GUID_WICPixelFormat24bppBGR || FAILED(frame->GetSize(&w, &h)) || w != UINT(facts->Width) ||
      h != UINT(facts->Height))
    return nullptr;
  // Rows are read a band at a time and written once into the bitmap, as the
  // GDI+ decode's 24-bit rows are (a window-sized picture in fresh memory
  // twice would cost milliseconds more).
  IGPBitmap bitmap = TGPBitmap::CreateToWrite(facts->Width, facts->Height);
  TBitmapBits to(bitmap->Native(), Gdiplus::ImageLockModeWrite);
  constexpr int32_t Band = 32;
  const UINT stride = (w * 3 + 3) & ~3u;
  std::vector<uint8_t> band(size_t(stride) * Band);
  for (int32_t top = 0; top < facts->Height; top += Band) {
    const int32_t rows = std::min(Band, facts->Height - top);
    const WICRect rect{0, top, facts->Width, rows};
    if (FAILED(frame->CopyPixels(&rect, stride, stride * UINT(rows), band.data()))) return nullptr;
    for (int32_t y = 0; y < rows; ++y)
      OpaqueRowFromBgr24(band.data() + size_t(y) * stride, to.View().Row(top + y), facts->Width);
  }
  return bitmap;
}

} // namespace qelvane
