#include "core/gfx/ImageVariants.h"

#include <cmath>
#include <cstdio>

namespace qelvane {

std::u16string ImageVariantName(std::u16string_view AName, float AScale) {
  char text[16];
  std::snprintf(text, sizeof text, "@%gx", static_cast<double>(AScale));
  const std::u16string suffix(text, text + std::char_traits<char>::length(text));
  // The extension is what follows the last dot of the last path element.
  const size_t dot = AName.find_last_of(u'.');
  const size_t slash = AName.find_last_of(u"\\/");
  std::u16string name(AName);
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash) || dot == 0)
    return name + suffix;
  return name.insert(dot, suffix);
}

size_t NearestImageScale(float ADrawScale, std::span<const float> AScales) {
  size_t best = 0;
  for (size_t i = 1; i < AScales.size(); ++i)
    if (std::fabs(AScales[i] - ADrawScale) <= std::fabs(AScales[best] - ADrawScale)) best = i;
  return best;
}

} // namespace qelvane
