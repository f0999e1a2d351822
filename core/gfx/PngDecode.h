#pragma once
// The plainest PNGs decoded here, not through the system's decoders: 8-bit
// RGB or RGBA, not interlaced, with no chunks but IHDR, IDAT and IEND (so no
// gamma, colour profile, palette or transparent colour to apply). Every
// picture of this program's art is of this kind; under Wine a decode through
// GDI+ costs some 1.5 ms of fixed work even for a small button picture,
// several of which the first frame draws. The pixels are those GDI+ gives
// for the same bytes (its copy drawn onto transparent black): a fully
// transparent pixel comes out as 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/gfx/PixelOps.h"

namespace qelvane {

struct TDecodedImage {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Pixels; // rows top down, 0xAARRGGBB
};

// The pixels when the bytes are such a PNG and decode whole (every chunk's
// CRC right, the pixel data exactly as long as the picture needs); nothing
// for anything else, which the caller decodes the usual way.
std::optional<TDecodedImage> DecodePlainPng(std::span<const uint8_t> ABytes);

// The same decode written straight into the caller's pixels: once the bytes
// are such a PNG, ATarget(width, height) gives the rows to fill (each at
// least width pixels). False when the decode fails, before or after
// ATarget was called (the rows may then be partly written).
bool DecodePlainPngInto(std::span<const uint8_t> ABytes, const std::function<TPixelView(int32_t, int32_t)>& ATarget);

// A decode written into the caller's rows, as DecodePlainPngInto (and the
// JPEG decoder's DecodePlainJpegInto) are.
using TDecodeInto = bool (*)(std::span<const uint8_t>, const std::function<TPixelView(int32_t, int32_t)>&);
// Such a decode into pixels of its own; nothing when it fails.
std::optional<TDecodedImage> DecodeToImage(std::span<const uint8_t> ABytes, TDecodeInto ADecode);

} // namespace qelvane
