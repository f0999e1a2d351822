#pragma once
// JPEG bytes decoded by the system's JPEG decoder, made directly by its class
// (one registry lookup) rather than found by the imaging factory's search
// through every decoder it knows, which GDI+ does and which costs some 20 ms
// under Wine on first use. The pixels are those GDI+ gives for the same bytes
// (it decodes them with the same decoder). Needs COM on the calling thread.
#include <cstdint>
#include <span>

#include "drawing/GPBitmap.h"

namespace qelvane {

// A 32 bpp ARGB bitmap (alpha 255) of a JPEG in 24-bit colour without an
// embedded colour profile; no bitmap (nullptr) for anything else, or where
// the decoder is not at hand or fails: the caller leaves those to GDI+,
// which applies a profile and reports a failure its own way.
IGPBitmap DecodeJpegDirectly(std::span<const uint8_t> ABytes);

} // namespace qelvane
