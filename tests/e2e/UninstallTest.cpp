// The installed Uninstall.exe driven through its form by mouse input, after a
// real installation through the wizard: what it removes and keeps, with and
// without the user's data, run twice, with the product running and with a
// file held open; and that its copy in the temporary folder goes. Then the
// same from the command line ("/S") after a silent install: the exit codes
// the program started from the product folder ends with, and the full log.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "installer/InstallRecord.h"
#include "installer/InstalledFiles.h"
#include "installer/Profile.h"
#include "installer/Removal.h"
#include "core/cmdline/ExitCode.h"
#include "installer/tests/TestSupport.h"
#include "tests/e2e/InstallerRuns.h"
#include "tests/e2e/WizardDriver.h"
#include "winbase/Files.h"
#include "winbase/Handles.h"
#include "winbase/Registry.h"
#include "winbase/WinText.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

const std::wstring InstallDir = L"C:\\Program Files (x86)\\Norventa\\";
const std::wstring ProductDir = InstallDir + L"Qelvane\\";

std::wstring RecordString(const wchar_t* Name) {
  TRegistry reg;
  if (!reg.OpenKey(InstallRecordKey(), false)) return {};
  return reg.ReadString(Name);
}

// Copies of the uninstaller left in the temporary folder.
std::vector<std::wstring> CopiesInTemp() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  std::vector<std::wstring> out;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((std::wstring(temp) + L"~*Uninstall*.exe").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return out;
  do
    out.push_back(found.cFileName);
  while (FindNextFileW(find, &found));
  FindClose(find);
  return out;
}

// The paths sorted, one a line, for comparisons and messages.
std::string Names(std::vector<std::wstring> Paths) {
  std::sort(Paths.begin(), Paths.end());
  std::string out;
  for (const std::wstring& p : Paths)
    out += WideToAnsi(p, CP_UTF8) + "\n";
  return out;
}

struct UninstallTest : ::testing::Test {
  void SetUp() override {
    UseCom();
    UnRegisterSoftwareInfoToRegistry();
    RemoveTree(InstallDir);
    ASSERT_EQ(RunInstaller(InstallExe(), InstallArgs).ExitCode, 0u) << "the installation";
    const auto listed = ReadInstalledFiles(InstallDir);
    ASSERT_TRUE(listed.has_value());
    Listed = *listed;
    for (const wchar_t* link : {L"ShortcutFileName", L"ProgramsStartUpFileName", L"ProgramsStartUpUnInstallFileName"})
      Shortcuts.push_back(RecordString(link));
    // The user's own: a file inside the product folder, one beside it, data.
    WriteTextFile(ProductDir + L"notes.txt", "mine");
    WriteTextFile(InstallDir + L"beside.txt", "mine too");
    ForceDirectories(ProductDir + L"Users");
    WriteTextFile(ProductDir + L"Users\\me.dat", "my data");
  }
  void TearDown() override {
    UnRegisterSoftwareInfoToRegistry();
    for (const std::wstring& link : Shortcuts)
      DeleteFileW(link.c_str());
  }
  std::wstring Uninstaller() const { return ProductDir + std::wstring(UninstallExeName); }
  // The listed files still there, outside the data folders unless KeepData
  // is false.
  std::vector<std::wstring> ListedLeft(bool KeepData) const {
    std::vector<std::wstring> left;
    for (const std::wstring& f : Listed) {
      const bool data = f.find(L"\\Users\\") != std::wstring::npos || f.find(L"\\Config\\") != std::wstring::npos;
      if (FileExists(f) && !(KeepData && data)) left.push_back(f);
    }
    return left;
  }

  // Everything installed is still there, the record too.
  void ExpectNothingTouched() const {
    EXPECT_EQ(Names(ListedLeft(false)), Names(Listed));
    EXPECT_TRUE(CheckIsHasLastVer()) << "the install record";
    EXPECT_TRUE(FileExists(ProductDir + L"Users\\me.dat"));
  }

  std::wstring InstallArgs; // empty: through the wizard
  std::vector<std::wstring> Listed;
  std::vector<std::wstring> Shortcuts;
};

// After a silent install; the uninstaller run from the command line as a
// deployment tool runs it, waiting for the program it started.
struct SilentUninstall : UninstallTest {
  SilentUninstall() { InstallArgs = L"/S"; }
  void TearDown() override {
    UninstallTest::TearDown();
    DeleteFileW(FullLog.c_str());
  }
  // Nothing may show, not even a prompt; the exit code of the started program.
  DWORD Run(const std::wstring& Args, const std::wstring& Exe = L"") {
    const TInstallerRun run = RunInstaller(Exe.empty() ? Uninstaller() : Exe, Args);
    EXPECT_TRUE(run.Windows.empty()) << Utf8(Args) << ": a window showed: " << Utf8(run.Windows[0]);
    return run.ExitCode;
  }
  std::string Log() const { return test::ReadFileBytes(FullLog); }

  std::wstring FullLog = BuildFolder() + L"silent uninstall.log";
  std::wstring LogSwitch = L"/LOG=\"" + FullLog + L"\"";
};

constexpr DWORD Code(TExitCode C) {
  return static_cast<DWORD>(C);
}

} // namespace

// Everything the installer wrote goes, with its shortcuts and record; the
// user's files stay (and the data folders, unless their removal is ticked);
// the copy in the temporary folder goes too. A second run finds nothing to
// remove and says so.
TEST_F(UninstallTest, RemovesWhatTheInstallerWroteAndNothingElse) {
  for (const bool removeData : {false, true}) {
    SCOPED_TRACE(removeData ? "remove my data ticked" : "remove my data unticked");
    if (removeData) SetUp();
    std::unique_ptr<TInstallerProcess> starter;
    auto uninstaller = StartUninstaller(Uninstaller(), 30000, &starter);
    ASSERT_TRUE(uninstaller) << "the uninstaller's copy shows no window";
    EXPECT_EQ(DriveUninstaller(*uninstaller, removeData), 0u);
    EXPECT_EQ(starter->WaitForExit(20000), 0u) << "the started program ends with the copy's code";
    EXPECT_EQ(Names(ListedLeft(!removeData)), "");
    EXPECT_FALSE(FileExists(Uninstaller()));
    EXPECT_FALSE(FileExists(InstalledFilesPath(InstallDir)));
    for (const std::wstring& link : Shortcuts)
      EXPECT_FALSE(FileExists(link)) << WideToAnsi(link, CP_UTF8);
    EXPECT_FALSE(DirectoryExists(ExtractFilePath(Shortcuts[1]))) << "the Start-menu folder";
    EXPECT_FALSE(CheckIsHasLastVer()) << "the install record";
    EXPECT_EQ(test::ReadFileBytes(ProductDir + L"notes.txt"), "mine");
    EXPECT_EQ(test::ReadFileBytes(InstallDir + L"beside.txt"), "mine too");
    EXPECT_EQ(FileExists(ProductDir + L"Users\\me.dat"), !removeData);
    EXPECT_EQ(DirectoryExists(ProductDir + L"Config"), !removeData);
    EXPECT_TRUE(WaitUntil([] { return CopiesInTemp().empty(); }, 10000)) << Names(CopiesInTemp());
  }

  // Run again (the build's copy of the same program): a prompt, no form.
  std::unique_ptr<TInstallerProcess> starter;
  auto again = StartUninstaller(BuildFolder() + L"Uninstall.exe", 30000, &starter);
  ASSERT_TRUE(again) << "no prompt";
  HWND prompt = again->WaitForWindow(0, 0);
  ASSERT_NE(prompt, nullptr);
  RECT r{};
  GetWindowRect(prompt, &r);
  EXPECT_NE(r.right - r.left, UninstallWidth) << "the prompt, not the form";
  PostMessageW(prompt, WM_CLOSE, 0, 0);
  EXPECT_EQ(again->WaitForExit(20000), Code(TExitCode::NothingToRemove));
  EXPECT_EQ(starter->WaitForExit(20000), Code(TExitCode::NothingToRemove)) << "the started program's code";
  EXPECT_TRUE(WaitUntil([] { return CopiesInTemp().empty(); }, 10000)) << Names(CopiesInTemp());
}

// With the product running, the product-running prompt comes first: retry
// does nothing while it runs, and after it ends the form comes. A file held
// open is then reported and the rest removed; the record and the uninstaller
// stay, and a second run after the file is free completes the removal.
TEST_F(UninstallTest, WaitsForTheProductAndReportsAFileInUse) {
  {
    TInstallerProcess product(ProductDir + std::wstring(MainExeName));
    ASSERT_NE(product.WaitForWindow(0, 0), nullptr) << "the product runs";
    auto uninstaller = StartUninstaller(Uninstaller());
    ASSERT_TRUE(uninstaller);
    HWND prompt = uninstaller->WaitForWindow(506, 0);
    ASSERT_NE(prompt, nullptr) << "the product-running prompt";
    ClickForm(prompt, 149, 247); // 重试 while the product runs: stays
    Sleep(1000);
    EXPECT_TRUE(IsWindowVisible(prompt));
    EXPECT_EQ(uninstaller->WaitForWindow(UninstallWidth, UninstallHeight, 0), nullptr);
    HWND productWindow = product.WaitForWindow(0, 0);
    PostMessageW(productWindow, WM_CLOSE, 0, 0);
    ASSERT_NE(product.WaitForExit(10000), static_cast<DWORD>(STILL_ACTIVE)) << "the product ends";
    ClickForm(prompt, 149, 247);

    const std::wstring held = ProductDir + L"Lumox.exe";
    UniqueHandle inUse(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(inUse);
    EXPECT_EQ(DriveUninstaller(*uninstaller, false), Code(TExitCode::RemovalIncomplete));
    EXPECT_EQ(Names(ListedLeft(true)), Names({held, Uninstaller()}));
    EXPECT_TRUE(CheckIsHasLastVer()) << "the record stays";
    const std::string log = test::ReadFileBytes(ProductDir + UninstallLogName);
    EXPECT_NE(log.find("Lumox.exe"), std::string::npos) << "the log names the file: " << log;
  }
  auto second = StartUninstaller(Uninstaller());
  ASSERT_TRUE(second);
  EXPECT_EQ(DriveUninstaller(*second, false), 0u);
  EXPECT_EQ(Names(ListedLeft(true)), "");
  EXPECT_FALSE(FileExists(ProductDir + UninstallLogName));
  EXPECT_FALSE(CheckIsHasLastVer());
  EXPECT_EQ(test::ReadFileBytes(ProductDir + L"notes.txt"), "mine");
}

// A silent removal, keeping and then removing the user's data: exit code 0,
// nothing of the installation left but the user's own files, no copy in the
// temporary folder, every step in the full log. Run again: nothing to remove.
TEST_F(SilentUninstall, RemovesEverythingButTheUsersFilesAndLogsEachStep) {
  for (const bool removeData : {false, true}) {
    SCOPED_TRACE(removeData ? "/REMOVEDATA" : "/KEEPDATA");
    if (removeData) SetUp();
    ASSERT_EQ(Run(L"/S " + LogSwitch + (removeData ? L" /REMOVEDATA" : L" /KEEPDATA")), 0u) << Log();
    // The copy removes its original once the started program has ended.
    EXPECT_TRUE(WaitUntil([] { return CopiesInTemp().empty(); }, 10000)) << Names(CopiesInTemp());
    EXPECT_EQ(Names(ListedLeft(!removeData)), "");
    EXPECT_FALSE(FileExists(Uninstaller()));
    EXPECT_FALSE(FileExists(InstalledFilesPath(InstallDir)));
    for (const std::wstring& link : Shortcuts)
      EXPECT_FALSE(FileExists(link)) << WideToAnsi(link, CP_UTF8);
    EXPECT_FALSE(CheckIsHasLastVer()) << "the install record";
    EXPECT_EQ(test::ReadFileBytes(ProductDir + L"notes.txt"), "mine");
    EXPECT_EQ(FileExists(ProductDir + L"Users\\me.dat"), !removeData);
    const std::string log = Log();
    for (const std::wstring& line :
         {L"removed file " + ProductDir + L"Lumox.exe", L"removed file " + Uninstaller(),
          L"removed shortcut " + Shortcuts[1], L"removed the install record HKLM\\" + InstallRecordKey(),
          std::wstring(L"result: exit code 0 (success)")})
      EXPECT_NE(log.find(Utf8(line)), std::string::npos) << Utf8(line) << "\nin:\n" << log;
    const std::string data = Utf8(removeData ? L"removed file " + ProductDir + L"Users\\me.dat"
                                             : L"kept the user's data folder " + ProductDir + L"Users");
    EXPECT_NE(log.find(data), std::string::npos) << data << "\nin:\n" << log;
  }
  EXPECT_EQ(Run(L"/S " + LogSwitch, BuildFolder() + L"Uninstall.exe"), Code(TExitCode::NothingToRemove));
  EXPECT_NE(Log().find("result: exit code 9"), std::string::npos) << Log();
}

// Lines that are refused and a running product end with their code and
// touch nothing.
TEST_F(SilentUninstall, RefusesWithoutTouchingAnything) {
  struct TCase {
    std::wstring Args;
    DWORD Code;
    std::string Logged; // a part of the full log
  };
  const TCase cases[] = {
      {L"/S /BOGUS", Code(TExitCode::BadCommandLine), Utf8(L"未知的开关: /BOGUS")},
      {L"/S /KEEPDATA /REMOVEDATA", Code(TExitCode::BadCommandLine), Utf8(L"/KEEPDATA 与 /REMOVEDATA 不能同时使用")},
      {L"/S /D=C:\\x", Code(TExitCode::BadCommandLine), Utf8(L"未知的开关: /D=C:\\x")},
      {L"/S", Code(TExitCode::ProductRunning), "Lumox.exe is running"},
      {L"/S", Code(TExitCode::AlreadyRunning), "another installer or uninstaller of the product is running"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Args));
    std::unique_ptr<TInstallerProcess> product, other, otherStarter;
    if (c.Code == Code(TExitCode::ProductRunning)) {
      product = std::make_unique<TInstallerProcess>(ProductDir + std::wstring(MainExeName));
      ASSERT_NE(product->WaitForWindow(0, 0), nullptr) << "the product runs";
    }
    if (c.Code == Code(TExitCode::AlreadyRunning)) { // another uninstaller's form is open
      other = StartUninstaller(BuildFolder() + L"Uninstall.exe", 30000, &otherStarter);
      ASSERT_TRUE(other && other->WaitForWindow(UninstallWidth, UninstallHeight)) << "the other uninstaller";
    }
    EXPECT_EQ(Run(c.Args + L" " + LogSwitch), c.Code);
    EXPECT_NE(Log().find(c.Logged), std::string::npos) << Log();
    ExpectNothingTouched();
  }
}

// A file held open: the rest goes, the record and the uninstaller stay, the
// removal's log is left in the product folder; run again once the file is
// free, the removal completes.
TEST_F(SilentUninstall, AFileInUseLeavesTheRecordForASecondRun) {
  const std::wstring held = ProductDir + L"Lumox.exe";
  {
    UniqueHandle inUse(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(inUse);
    EXPECT_EQ(Run(L"/S " + LogSwitch), Code(TExitCode::RemovalIncomplete));
    EXPECT_EQ(Names(ListedLeft(true)), Names({held, Uninstaller()}));
    EXPECT_TRUE(CheckIsHasLastVer()) << "the record stays";
    EXPECT_NE(test::ReadFileBytes(ProductDir + UninstallLogName).find("Lumox.exe"), std::string::npos);
    EXPECT_NE(Log().find("result: exit code 10"), std::string::npos) << Log();
  }
  EXPECT_EQ(Run(L"/S"), 0u);
  EXPECT_FALSE(CheckIsHasLastVer()) << "the record goes before the started program is let go";
  EXPECT_TRUE(WaitUntil([] { return CopiesInTemp().empty(); }, 10000)) << Names(CopiesInTemp());
  EXPECT_EQ(Names(ListedLeft(true)), "");
}
