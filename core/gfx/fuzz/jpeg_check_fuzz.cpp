// Feeds any bytes to the JPEG structural check: it must never read outside
// them, and what it passes must have what it promises.
#include "core/gfx/JpegCheck.h"

#include <cstdlib>

using namespace qelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TJpegFacts> jpeg = CheckJpeg({data, size});
  if (!jpeg) return 0;
  if (jpeg->Width <= 0 || jpeg->Height <= 0 || int64_t(jpeg->Width) * jpeg->Height > PngCheckMaxPixels) std::abort();
  if (size < 2 + 4 + 6 || data[0] != 0xFF || data[1] != 0xD8) std::abort();
  return 0;
}
