// Feeds any bytes to the plain PNG decoder: it must never read or write
// outside what it has, and what it decodes must have the size it says.
#include "core/gfx/PngDecode.h"

#include <cstdlib>

using namespace qelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TDecodedImage> image = DecodePlainPng({data, size});
  if (image && image->Pixels.size() != size_t(image->Width) * size_t(image->Height)) std::abort();
  return 0;
}
