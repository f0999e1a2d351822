#include "core/cmdline/CommandLine.h"

#include <algorithm>

#include "core/text/Ascii.h"

namespace qelvane {

namespace {

bool SameName(std::wstring_view A, std::wstring_view B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](wchar_t x, wchar_t y) { return FoldAscii(x) == FoldAscii(y); });
}

std::wstring_view TrimBlanks(std::wstring_view S) {
  while (!S.empty() && IsBlank(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back()))
    S.remove_suffix(1);
  return S;
}

const TSwitchDef* FindSwitch(std::span<const TSwitchDef> Switches, std::wstring_view Name) {
  for (const TSwitchDef& s : Switches)
    if (SameName(s.Name, Name)) return &s;
  return nullptr;
}

} // namespace

std::vector<TArgument> SplitArguments(std::wstring_view Line) {
  std::vector<TArgument> out;
  size_t i = 0;
  while (true) {
    while (i < Line.size() && IsBlank(Line[i]))
      ++i;
    if (i >= Line.size()) return out;
    TArgument arg;
    arg.Begin = i;
    bool quoted = false;
    while (i < Line.size() && (quoted || !IsBlank(Line[i]))) {
      if (Line[i] == L'\\') {
        size_t n = 0;
        while (i < Line.size() && Line[i] == L'\\') {
          ++n;
          ++i;
        }
        if (i < Line.size() && Line[i] == L'"') {
          arg.Text.append(n / 2, L'\\');
          if (n % 2) {
            arg.Text += L'"';
            ++i;
          }
          // An even count leaves the quote to the next pass.
        } else {
          arg.Text.append(n, L'\\');
        }
      } else if (Line[i] == L'"') {
        if (quoted && i + 1 < Line.size() && Line[i + 1] == L'"') {
          arg.Text += L'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.Text += Line[i++];
      }
    }
    arg.End = i;
    out.push_back(std::move(arg));
  }
}

bool TCommandLine::Has(std::wstring_view Name) const {
  return FSwitches.find(Name) != FSwitches.end();
}

std::wstring TCommandLine::Value(std::wstring_view Name) const {
  auto it = FSwitches.find(Name);
  return it == FSwitches.end() ? std::wstring() : it->second;
}

TCommandLine ParseCommandLine(std::wstring_view Line, std::span<const TSwitchDef> Switches) {
  TCommandLine result;
  const std::vector<TArgument> args = SplitArguments(Line);
  for (size_t k = 0; k < args.size(); ++k) {
    const TArgument& a = args[k];
    const size_t eq = a.Text.find(L'=');
    const std::wstring_view name = std::wstring_view(a.Text).substr(0, eq);
    const TSwitchDef* known = FindSwitch(Switches, name);
    if (!known) {
      result.AddError(a.Text.starts_with(L'/') || a.Text.starts_with(L'-') ? L"未知的开关: " + a.Text
                                                                           : L"多余的参数: " + a.Text);
      continue;
    }
    std::wstring value = eq == std::wstring::npos ? std::wstring() : a.Text.substr(eq + 1);
    if (known->Arg == TSwitchArg::RestOfLine && eq != std::wstring::npos) {
      const std::wstring_view raw = Line.substr(a.Begin, a.End - a.Begin);
      if (raw.find(L'"') == std::wstring_view::npos) {
        // Unquoted: everything after "=" to the end of the line, unless a
        // further switch follows (a blank and "/", never part of a folder).
        const std::wstring_view rest = TrimBlanks(Line.substr(a.Begin + eq + 1));
        size_t next = 1;
        while (next < rest.size() && !(rest[next] == L'/' && IsBlank(rest[next - 1])))
          ++next;
        if (next < rest.size() && rest.size() > 1) {
          result.AddError(std::wstring(known->Name) + L"= 后的路径不带引号时必须是最后一个开关: " +
                          std::wstring(rest.substr(next)));
          continue;
        }
        value = std::wstring(rest);
        k = args.size(); // nothing after it is an argument of its own
      }
    }
    const std::wstring shown(known->Name);
    if (result.Has(known->Name)) {
      result.AddError(L"开关重复: " + shown);
      continue;
    }
    if (known->Arg == TSwitchArg::None && eq != std::wstring::npos) {
      result.AddError(L"开关不带值: " + a.Text);
      continue;
    }
    if (known->Arg != TSwitchArg::None && value.empty()) {
      result.AddError(L"开关缺少值: " + shown + L"=...");
      continue;
    }
    result.Add(known->Name, std::move(value));
  }
  return result;
}

} // namespace qelvane
