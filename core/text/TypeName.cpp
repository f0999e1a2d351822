#include "core/text/TypeName.h"

namespace qelvane {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
} // namespace

// <name> ::= [St] <source-name> [<abi-tag>...]
//          | N [St] <source-name> [<abi-tag>...] ... E
// <source-name> ::= <length> <identifier>;  <abi-tag> ::= B <source-name>
std::string UnqualifiedClassName(std::string_view AMangled) {
  const std::string_view s = AMangled;
  size_t i = 0;
  const bool nested = !s.empty() && s[0] == 'N';
  if (nested) ++i;
  if (s.substr(i, 2) == "St") i += 2; // in namespace std
  std::string_view last;
  while (i < s.size()) {
    if (nested && s[i] == 'E') {
      ++i;
      break;
    }
    const bool tag = s[i] == 'B';
    if (tag) ++i;
    if (i == s.size() || !IsDigit(s[i]) || s[i] == '0') return std::string(s);
    size_t length = 0;
    while (i < s.size() && IsDigit(s[i]) && length <= s.size())
      length = length * 10 + size_t(s[i++] - '0');
    if (length > s.size() - i) return std::string(s);
    if (!tag) last = s.substr(i, length);
    i += length;
    // Outside a nested name only tags may follow the one name.
    if (!nested && i < s.size() && s[i] != 'B') return std::string(s);
    if (nested && i == s.size()) return std::string(s); // no closing E
  }
  if (i != s.size() || last.empty()) return std::string(s);
  return std::string(last);
}

} // namespace qelvane
