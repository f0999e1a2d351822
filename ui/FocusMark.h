#pragma once
// The focus mark: how the control with the keyboard focus shows it, drawn
// over the control's own painting, inside its rectangle. The toolkit draws a
// dotted rectangle; a look (the skinned controls') replaces the painter so
// the mark matches its colours.
#include <windows.h>

#include "ui/Types.h"

namespace qelvane {

using TFocusMarkPainter = void (*)(HDC ADC, const TRect& ARect);
void SetFocusMarkPainter(TFocusMarkPainter APainter);
// Draws the mark with the painter in use.
void PaintFocusMark(HDC ADC, const TRect& ARect);

} // namespace qelvane
