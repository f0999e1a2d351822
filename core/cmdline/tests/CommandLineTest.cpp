// The command-line rules, as tables: splitting as Windows programs split,
// switch names and values, the unquoted install folder that takes the rest of
// the line, and every way a line is refused.
#include "core/cmdline/CommandLine.h"
#include "core/cmdline/InstallerSwitches.h"
#include "core/cmdline/UninstallerSwitches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qelvane;

namespace {

std::string Narrow(const std::wstring& s) {
  std::string out;
  for (wchar_t c : s)
    out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

std::vector<std::wstring> Texts(const std::vector<TArgument>& Args) {
  std::vector<std::wstring> out;
  for (const TArgument& a : Args)
    out.push_back(a.Text);
  return out;
}

} // namespace

TEST(CommandLine, SplitsAsWindowsProgramsDo) {
  struct TCase {
    std::wstring Line;
    std::vector<std::wstring> Args;
  };
  const TCase cases[] = {
      {L"", {}},
      {L"  \t ", {}},
      {L"/S", {L"/S"}},
      {L"  /S\t/NORUN  ", {L"/S", L"/NORUN"}},
      {LR"("C:\Program Files\X")", {LR"(C:\Program Files\X)"}},
      {LR"(/D="C:\Program Files\X" /S)", {LR"(/D=C:\Program Files\X)", L"/S"}},
      {LR"(a"b c"d e)", {L"ab cd", L"e"}},
      {LR"(C:\a\b)", {LR"(C:\a\b)"}},            // backslashes without a quote are literal
      {LR"("C:\a\\" /S)", {LR"(C:\a\)", L"/S"}}, // 2n backslashes, quote: n and the quote closes
      {LR"(say\"hi\")", {LR"(say"hi")"}},        // 2n+1 backslashes, quote: a literal quote
      {LR"(\\\\"x y")", {LR"(\\x y)"}},          // four backslashes, then a quoted part
      {LR"("a ""b"" c")", {LR"(a "b" c)"}},      // a doubled quote inside quotes
      {LR"("" x)", {L"", L"x"}},                 // an empty quoted argument
      {LR"("unterminated part)", {L"unterminated part"}},
      // A backslash before the closing quote escapes it, as on Windows: what
      // follows joins the argument, and such a folder is refused, not guessed.
      {LR"(/D="C:\X\" /S)", {LR"(/D=C:\X" /S)"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Texts(SplitArguments(c.Line)), c.Args) << Narrow(c.Line);
}

TEST(CommandLine, InstallerOptionsFromGoodLines) {
  struct TCase {
    std::wstring Line;
    bool Silent, Progress, Help, NoRun, NoWeb, NoShortcuts, CloseApps;
    std::wstring Folder, Log;
  };
  const TCase cases[] = {
      {L"", false, false, false, false, false, false, false, L"", L""},
      {L"/S", true, false, false, false, false, false, false, L"", L""},
      {L"/s /progress", true, true, false, false, false, false, false, L"", L""}, // refused below, both kept
      {L"/Progress /NoRun /noweb /NOSHORTCUTS /CloseApps", false, true, false, true, true, true, true, L"", L""},
      {L"/?", false, false, true, false, false, false, false, L"", L""},
      {L"/help", false, false, true, false, false, false, false, L"", L""},
      // The unquoted folder takes the rest of the line, blanks inside kept,
      // blanks at its end dropped.
      {LR"(/S /D=C:\Program Files\My App  )", true, false, false, false, false, false, false,
       LR"(C:\Program Files\My App)", L""},
      {LR"(/d=C:\a=b\c)", false, false, false, false, false, false, false, LR"(C:\a=b\c)", L""}, // "=" in a value
      // Quoted, it is an ordinary argument and others may follow.
      {LR"(/D="C:\Program Files\X" /S)", true, false, false, false, false, false, false, LR"(C:\Program Files\X)", L""},
      {LR"("/D=C:\Program Files\X" /S)", true, false, false, false, false, false, false, LR"(C:\Program Files\X)", L""},
      {LR"(/LOG="C:\logs\in stall.log" /S /D=D:\Apps\X)", true, false, false, false, false, false, false,
       LR"(D:\Apps\X)", LR"(C:\logs\in stall.log)"},
      {LR"(/log=C:\a=b.log)", false, false, false, false, false, false, false, L"", LR"(C:\a=b.log)"},
      {L"/D=C:/Apps/X", false, false, false, false, false, false, false, L"C:/Apps/X", L""}, // "/" inside, no blank
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Line));
    const TInstallOptions o = ParseInstallerCommandLine(c.Line);
    EXPECT_EQ(o.Silent, c.Silent);
    EXPECT_EQ(o.Progress, c.Progress);
    EXPECT_EQ(o.Help, c.Help);
    EXPECT_EQ(o.NoRun, c.NoRun);
    EXPECT_EQ(o.NoWeb, c.NoWeb);
    EXPECT_EQ(o.NoShortcuts, c.NoShortcuts);
    EXPECT_EQ(o.CloseApps, c.CloseApps);
    EXPECT_EQ(o.Folder, c.Folder);
    EXPECT_EQ(o.LogFile, c.Log);
    EXPECT_EQ(o.Errors.empty(), !(c.Silent && c.Progress));
  }
}

// Each refused line names what is wrong, and the switches recognised beside
// the error are still set: "/S" keeps a refusal silent.
TEST(CommandLine, RefusedLinesSayWhyAndKeepWhatWasRecognised) {
  struct TCase {
    std::wstring Line;
    std::wstring Error; // a part of the one error expected
    bool Silent;
  };
  const TCase cases[] = {
      {L"/S /BOGUS", L"未知的开关: /BOGUS", true},
      {L"/Sx", L"未知的开关: /Sx", false},
      {L"-S", L"未知的开关: -S", false},
      {L"setup /S", L"多余的参数: setup", true},
      {L"/S /S", L"开关重复: /S", true},
      {L"/S /s", L"开关重复: /S", true},
      {LR"(/D="C:\a" /D="C:\a")", L"开关重复: /D", false}, // the same value twice too
      {L"/LOG=a.log /log=b.log", L"开关重复: /LOG", false},
      {L"/S=1", L"开关不带值: /S=1", false},
      {L"/D", L"开关缺少值: /D=", false},
      {L"/S /D=", L"开关缺少值: /D=", true},
      {L"/LOG", L"开关缺少值: /LOG=", false},
      {L"/LOG=\"\"", L"开关缺少值: /LOG=", false},
      {L"/S /PROGRESS", L"/S 与 /PROGRESS 不能同时使用", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Line));
    const TInstallOptions o = ParseInstallerCommandLine(c.Line);
    ASSERT_EQ(o.Errors.size(), 1u);
    EXPECT_NE(o.Errors[0].find(c.Error), std::wstring::npos) << Narrow(o.Errors[0]);
    EXPECT_EQ(o.Silent, c.Silent);
  }
}

// An unquoted folder followed by another switch is refused rather than taken
// as a folder named "X /S"; the switch after it still counts.
TEST(CommandLine, UnquotedFolderMustBeLast) {
  const TInstallOptions o = ParseInstallerCommandLine(LR"(/D=C:\Program Files\X /S)");
  ASSERT_FALSE(o.Errors.empty());
  EXPECT_NE(o.Errors[0].find(L"/D="), std::wstring::npos);
  EXPECT_NE(o.Errors[0].find(L"/S"), std::wstring::npos);
  EXPECT_TRUE(o.Silent);
  EXPECT_EQ(o.Folder, L"");
}

// The parser serves other programs through their own tables.
TEST(CommandLine, OtherProgramsGiveTheirOwnTable) {
  constexpr TSwitchDef removal[] = {
      {L"/S", TSwitchArg::None}, {L"/LOG", TSwitchArg::Value}, {L"/KEEPDATA", TSwitchArg::None}};
  const TCommandLine c = ParseCommandLine(L"/keepdata /Log=u.log /S", removal);
  EXPECT_TRUE(c.Ok());
  EXPECT_TRUE(c.Has(L"/KEEPDATA"));
  EXPECT_EQ(c.Value(L"/LOG"), L"u.log");
  EXPECT_FALSE(ParseCommandLine(L"/D=C:\\x", removal).Ok());
}

// Uninstall.exe's table: what each good line asks for, and every way a line
// is refused (the installer's own switches are unknown here), with "/S"
// recognised beside the error so that the refusal stays silent.
TEST(CommandLine, UninstallerOptions) {
  struct TCase {
    std::wstring Line;
    bool Silent, Help, RemoveData, CloseApps;
    std::wstring Log;
    std::wstring Error; // a part of the one error expected; empty: accepted
  };
  const TCase cases[] = {
      {L"", false, false, false, false, L"", L""},
      {L"/S", true, false, false, false, L"", L""},
      {L"/s /KeepData", true, false, false, false, L"", L""},
      {L"/S /removedata /closeapps", true, false, true, true, L"", L""},
      {LR"(/S /LOG="C:\My Logs\u.log")", true, false, false, false, LR"(C:\My Logs\u.log)", L""},
      {L"/?", false, true, false, false, L"", L""},
      {L"/Help /REMOVEDATA", false, true, true, false, L"", L""},
      {L"/S /KEEPDATA /REMOVEDATA", true, false, true, false, L"", L"/KEEPDATA 与 /REMOVEDATA 不能同时使用"},
      {L"/S /REMOVEDATA /REMOVEDATA", true, false, true, false, L"", L"开关重复: /REMOVEDATA"},
      {L"/S /D=C:\\x", true, false, false, false, L"", L"未知的开关: /D=C:\\x"},
      {L"/S /PROGRESS", true, false, false, false, L"", L"未知的开关: /PROGRESS"},
      {L"/S /LOG", true, false, false, false, L"", L"开关缺少值: /LOG="},
      {L"/S /KEEPDATA=1", true, false, false, false, L"", L"开关不带值: /KEEPDATA=1"},
      {L"/S Qelvane", true, false, false, false, L"", L"多余的参数: Qelvane"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Line));
    const TUninstallOptions o = ParseUninstallerCommandLine(c.Line);
    EXPECT_EQ(o.Silent, c.Silent);
    EXPECT_EQ(o.Help, c.Help);
    EXPECT_EQ(o.RemoveData, c.RemoveData);
    EXPECT_EQ(o.CloseApps, c.CloseApps);
    EXPECT_EQ(o.LogFile, c.Log);
    if (c.Error.empty()) {
      EXPECT_TRUE(o.Errors.empty()) << Narrow(o.Errors[0]);
    } else {
      ASSERT_EQ(o.Errors.size(), 1u);
      EXPECT_NE(o.Errors[0].find(c.Error), std::wstring::npos) << Narrow(o.Errors[0]);
    }
  }
}
