#pragma once
// ASCII-only character rules for names and paths that Windows compares
// without regard to letter case (switch names, folder names): other letters
// keep their case, as the system's own comparisons of such names do.
namespace qelvane {

inline wchar_t FoldAscii(wchar_t c) {
  return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// A blank between words of a command line or path: space or tab.
inline bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

} // namespace qelvane
