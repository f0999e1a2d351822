// The installed Uninstall.exe driven through its form by mouse input, after a
// real installation through the wizard: what it removes and keeps, with and
// without the user's data, run twice, with the product running and with a
// file held open; and that its copy in the temporary folder goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installer/InstallRecord.h"
#include "installer/InstalledFiles.h"
#include "installer/Profile.h"
#include "installer/Removal.h"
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

struct UninstallTest : ::testing::Test {
  void SetUp() override {
    UseCom();
    UnRegisterSoftwareInfoToRegistry();
    RemoveTree(InstallDir);
    ASSERT_EQ(RunInstaller().ExitCode, 0u) << "the installation through the wizard";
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

  std::vector<std::wstring> Listed;
  std::vector<std::wstring> Shortcuts;
};

// The paths sorted, one a line, for comparisons and messages.
std::string Names(std::vector<std::wstring> Paths) {
  std::sort(Paths.begin(), Paths.end());
  std::string out;
  for (const std::wstring& p : Paths)
    out += WideToAnsi(p, CP_UTF8) + "\n";
  return out;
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
    auto uninstaller = StartUninstaller(Uninstaller());
    ASSERT_TRUE(uninstaller) << "the uninstaller's copy shows no window";
    EXPECT_EQ(DriveUninstaller(*uninstaller, removeData), 0u);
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
  auto again = StartUninstaller(BuildFolder() + L"Uninstall.exe");
  ASSERT_TRUE(again) << "no prompt";
  HWND prompt = again->WaitForWindow(0, 0);
  ASSERT_NE(prompt, nullptr);
  RECT r{};
  GetWindowRect(prompt, &r);
  EXPECT_NE(r.right - r.left, UninstallWidth) << "the prompt, not the form";
  PostMessageW(prompt, WM_CLOSE, 0, 0);
  EXPECT_EQ(again->WaitForExit(20000), 1u) << "nothing was removed";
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
    EXPECT_EQ(DriveUninstaller(*uninstaller, false), 1u) << "the removal is incomplete";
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
