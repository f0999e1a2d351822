#pragma once
// Larger variants of a picture, drawn instead of it where the display is
// scaled (150%, 200%): the art is drawn at each scale, so it stays sharp
// where stretching the 1x picture would blur it. A variant is stored beside
// its picture under the picture's name with "@<scale>x" before the extension
// ("Normal.png" -> "Normal@2x.png"; "Active" -> "Active@2x"), so a reader
// that does not know variants never sees them.
#include <span>
#include <string>
#include <string_view>

namespace qelvane {

// The scales art may carry variants for, besides 1x, in ascending order.
inline constexpr float ImageVariantScales[] = {1.5f, 2.0f};

// The name of a picture's variant at one of ImageVariantScales.
std::u16string ImageVariantName(std::u16string_view AName, float AScale);

// The index in AScales (ascending, the first one 1x) of the scale nearest to
// ADrawScale; between two equally near, the larger one (shrinking art keeps
// it sharper than enlarging it). 0 for an empty list or a scale at or below
// the first.
size_t NearestImageScale(float ADrawScale, std::span<const float> AScales);

} // namespace qelvane
