#pragma once
// The command line of the installer's programs: Windows' usual "/NAME" and
// "/NAME=value" switches, names matched without regard to ASCII letter case,
// values kept as given. Portable, so the rules are table-tested natively.
//
// Splitting follows the rules programs on Windows split their command line by
// (CommandLineToArgvW): blanks (spaces, tabs) separate arguments outside
// double quotes; 2n backslashes before a quote give n backslashes and the
// quote opens or closes a quoted part, 2n+1 give n backslashes and a literal
// quote; inside a quoted part a doubled quote is a literal quote; other
// backslashes are literal.
//
// A switch that takes the rest of the line ("/D=C:\Program Files\X", the
// form installers are commonly started with) takes everything after its "="
// to the end of the line, blanks included, when its argument has no quote in
// it; so it must be the last switch, and a blank followed by "/" in what it
// takes is an error (a second switch after it, never part of a folder). In
// quotes ("/D=\"C:\Program Files\X\"" or "\"/D=C:\Program Files\X\"") it is
// an ordinary argument and may be followed by others.
//
// A switch given twice is an error, also with the same value: which of two
// install folders or log files was meant is not for the program to guess.
//
// Parsing never stops at the first problem: every switch it recognised is
// kept beside the errors, so that a program can still tell its errors the way
// the recognised switches ask for (silently into the log, say).
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelvane {

enum class TSwitchArg {
  None,      // "/S"
  Value,     // "/LOG=file": the value is required and not empty
  RestOfLine // "/D=folder": as Value, and without quotes it takes the rest of the line
};

struct TSwitchDef {
  std::wstring_view Name; // as written, with its leading "/" (or "--"): "/S", "/?"
  TSwitchArg Arg = TSwitchArg::None;
};

// One argument of the split line and where its text lies in the line.
struct TArgument {
  std::wstring Text;
  size_t Begin = 0; // first character in the line
  size_t End = 0;   // one past the last
};

std::vector<TArgument> SplitArguments(std::wstring_view Line);

class TCommandLine {
public:
  // Whether the switch was given (by its name as the table writes it).
  bool Has(std::wstring_view Name) const;
  // Its value; empty for a switch without one or not given.
  std::wstring Value(std::wstring_view Name) const;
  // Why the line is not acceptable, one sentence each; empty when it is.
  const std::vector<std::wstring>& Errors() const { return FErrors; }
  bool Ok() const { return FErrors.empty(); }

  void Add(std::wstring_view Name, std::wstring Value) { FSwitches.emplace(std::wstring(Name), std::move(Value)); }
  void AddError(std::wstring Text) { FErrors.push_back(std::move(Text)); }

private:
  std::map<std::wstring, std::wstring, std::less<>> FSwitches;
  std::vector<std::wstring> FErrors;
};

// Parses the line (without the program's own name) against the switches a
// program knows.
TCommandLine ParseCommandLine(std::wstring_view Line, std::span<const TSwitchDef> Switches);

} // namespace qelvane
