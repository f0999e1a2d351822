#pragma once
// A cheap structural look at JPEG bytes, far cheaper than decoding them: the
// start-of-image marker, then whole marker segments up to a frame header with
// a size, and whether a colour profile comes before it. Passing does not
// prove the compressed pixels decode.
#include <cstdint>
#include <optional>
#include <span>

#include "core/gfx/PngCheck.h"

namespace qelvane {

struct TJpegFacts {
  int32_t Width;
  int32_t Height;
  // An embedded colour profile ("ICC_PROFILE" application segments) comes
  // before the frame header.
  bool ColourProfile;
};

// The frame's size when the bytes pass: the start-of-image marker; segments,
// each whole within the bytes, until a start-of-frame segment (any coding)
// giving a size of 1 to PngCheckMaxPixels pixels, before any start-of-scan.
// Else nothing.
std::optional<TJpegFacts> CheckJpeg(std::span<const uint8_t> ABytes);

} // namespace qelvane
