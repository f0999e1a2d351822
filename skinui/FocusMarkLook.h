#pragma once
// The skinned focus mark: a rounded ring in the accent of the skin's focused
// button art, with its soft inner line, so it reads on light and dark parts
// of the skin alike. Skinned forms install it as the toolkit's focus mark.
#include <windows.h>

#include "ui/Types.h"

namespace qelvane {

void PaintSkinFocusMark(HDC ADC, const TRect& ARect);

} // namespace qelvane
