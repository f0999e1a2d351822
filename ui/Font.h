#pragma once
// TFont: a control's font (face, size in points or height in pixels, style
// bits, colour) with a change notice and the GDI font made from it on demand.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/gfx/FontDesc.h"
#include "core/gfx/Geometry.h"
#include "ui/GdiHandles.h"

namespace qelvane {

class TFont {
public:
  TFont();
  TFont(const TFont& o) : TFont() { Assign(o); }
  TFont& operator=(const TFont& o) {
    Assign(o);
    return *this;
  }

  const std::wstring& Name() const { return FName; }
  // Size in points; Height in logical pixels (96 per inch, as every control
  // position), negative for the character height.
  int32_t Size() const;
  int32_t Height() const { return FHeight; }
  TFontStyles Style() const { return FStyle; }
  TColor Color() const { return FColor; }
  void SetName(const std::wstring& Value);
  void SetSize(int32_t Value);
  void SetHeight(int32_t Value);
  void SetStyle(TFontStyles Value);
  void SetColor(TColor Value);

  // Copies everything and notifies once.
  void Assign(const TFont& Source);
  // Takes a skin font description (name, points, style, colour).
  void Assign(const TFontDesc& Source);
  TFontDesc ToDesc() const;

  // The GDI font for these settings (made on first use after a change), in
  // logical pixels: drawn through a form's scale it comes out at its size.
  HFONT Handle() const;
  // The same font at a DPI, for a system control that draws its own text in
  // device pixels (the logical font at 96).
  HFONT HandleAt(int32_t ADpi) const;

  // Called after every change.
  std::function<void()> OnChange;

  static constexpr int32_t LogicalPixelsPerInch = 96;

private:
  void Changed();
  TFontHandle Create(int32_t AHeight) const;

  std::wstring FName;
  int32_t FHeight;
  TFontStyles FStyle = 0;
  TColor FColor = 0;
  mutable TFontHandle FHandle;
  mutable TFontHandle FScaledHandle;
  mutable int32_t FScaledDpi = 0;
};

} // namespace qelvane
