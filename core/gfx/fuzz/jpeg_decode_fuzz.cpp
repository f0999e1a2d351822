// Feeds any bytes to the plain JPEG decoder: it must never read or write
// outside what it has, and what it decodes must have the size it says, every
// pixel opaque.
#include "core/gfx/JpegDecode.h"

#include <algorithm>
#include <cstdlib>

using namespace qelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TDecodedImage> image = DecodePlainJpeg({data, size});
  if (!image) return 0;
  if (image->Pixels.size() != size_t(image->Width) * size_t(image->Height)) std::abort();
  if (std::any_of(image->Pixels.begin(), image->Pixels.end(), [](uint32_t p) { return p >> 24 != 0xFF; })) std::abort();
  return 0;
}
