#pragma once
// The pictures stored with the installer's forms: PNG files of assets/forms
// carried as resources of type "FORMPIC", named after the file in capitals
// with '-' as '_' (logo.png is "LOGO", btn-confirm-normal.png is
// "BTN_CONFIRM_NORMAL"). A picture's larger variants (logo@2x.png, see
// core/gfx/ImageVariants.h) are resources named the same way with '@' and
// '.' as '_' too ("LOGO_2X", "LOGO_1_5X").
#include "drawing/GPBitmap.h"

namespace qelvane {

// The picture (32 bpp ARGB), decoded on the first use of its pixels when it
// is a PNG that checks out (core/gfx/PngCheck.h), else at once; a missing
// resource throws EResNotFound, one that does not decode at once, or a
// variant of the wrong size, EDrawingError. The variants come with it.
IGPBitmap FormPicture(const wchar_t* AName);

} // namespace qelvane
