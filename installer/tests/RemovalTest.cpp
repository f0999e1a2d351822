// Removing an installation (installer/Removal.h) made by the real install
// sequence: what goes and what stays, a file that cannot be removed, and
// records that cannot be acted on.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/payload/Payload.h"
#include "installer/InstallRecord.h"
#include "installer/InstallSequence.h"
#include "installer/InstalledFiles.h"
#include "installer/Profile.h"
#include "installer/Removal.h"
#include "installer/tests/TestSupport.h"
#include "winbase/Files.h"
#include "winbase/Handles.h"
#include "winbase/Registry.h"
#include "winbase/WinText.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

const std::vector<PayloadFile> Product = {
    {"Qelvane\\Lumox.exe", "program"},
    {"Qelvane\\Uninstall.exe", "uninstaller"},
    {"Qelvane\\Data\\Plugins\\network.dll", "plugin"},
    {"Qelvane\\Config\\settings.xml", "<shipped/>"},
    {"Qelvane\\Users\\Default\\profile.ini", "shipped"},
};

class Removal : public ::testing::Test {
protected:
  void SetUp() override {
    UseCom();
    Forget();
    RemoveTree(Root());
    ResetInstallerState();
    TRecordingView view;
    view.Path = ExcludeTrailingBackslash(Root());
    TInstaller installer(view);
    const std::string stream = ZCompress(BuildPayloadArchive(Product), 1);
    installer.UsePayload(stream.data(), stream.size());
    ASSERT_TRUE(installer.DoInstall());
    Shortcuts = ReadInstallState(Dir.Path()).Shortcuts;
    ASSERT_EQ(Shortcuts.size(), 3u);
    // The user's own: a file in the product folder, one beside it, data.
    WriteTextFile(ProductDir() + L"notes.txt", "mine");
    WriteTextFile(Root() + L"beside.txt", "mine too");
    WriteTextFile(ProductDir() + L"Users\\me.dat", "my data");
    ResetInstallerState();
  }
  void TearDown() override { Forget(); }

  // Removes what an installation leaves outside the scratch folder.
  static void Forget() {
    ResetInstallerState();
    if (CheckIsHasLastVer()) {
      std::wstring errors;
      UninstallLastVersion(errors, usReadRecord | usShellEntries | usRecord);
    }
    ResetInstallerState();
  }

  TRemovalResult Remove(bool RemoveData = false) {
    ResetInstallerState();
    TRemovalOptions options;
    options.RemoveData = RemoveData;
    options.Log = [this](const std::wstring& Line) { Log += Line + L"\n"; };
    return RemoveInstallation(options);
  }

  std::wstring Root() const { return Dir.Path() + L"Norventa\\"; }
  std::wstring ProductDir() const { return Root() + L"Qelvane\\"; }
  bool Exists(const std::string& Relative) const { return FileExists(Root() + AnsiToWide(Relative, CP_UTF8)); }
  bool ShortcutsExist() const {
    for (const auto& [path, bytes] : Shortcuts)
      if (FileExists(path)) return true;
    return false;
  }

  TScratchDir Dir{L"removal"};
  std::map<std::wstring, std::string> Shortcuts;
  std::wstring Log;
};

} // namespace

// The product's files, shortcuts and record go; the user's files stay, and
// the data folders unless their removal is asked for.
TEST_F(Removal, RemovesWhatTheInstallationWroteAndKeepsTheUsersFiles) {
  for (const bool removeData : {false, true}) {
    SCOPED_TRACE(removeData ? "remove data" : "keep data");
    if (removeData) SetUp();
    const TRemovalResult r = Remove(removeData);
    EXPECT_EQ(r.Outcome, TRemovalOutcome::Removed) << WideToAnsi(Log, CP_UTF8);
    EXPECT_TRUE(r.Failures.empty());
    EXPECT_EQ(r.ProductDir, ProductDir());
    for (const char* gone : {"Qelvane\\Lumox.exe", "Qelvane\\Uninstall.exe", "Qelvane\\InstalledFiles.lst"})
      EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_FALSE(DirectoryExists(ProductDir() + L"Data")) << "emptied folders go";
    EXPECT_FALSE(ShortcutsExist());
    EXPECT_FALSE(CheckIsHasLastVer()) << "the record goes";
    EXPECT_TRUE(Exists("Qelvane\\notes.txt"));
    EXPECT_TRUE(Exists("beside.txt"));
    for (const char* data :
         {"Qelvane\\Users\\me.dat", "Qelvane\\Config\\settings.xml", "Qelvane\\Users\\Default\\profile.ini"})
      EXPECT_EQ(Exists(data), !removeData) << data;
  }
  // Nothing is installed any more: a second run finds nothing to remove.
  EXPECT_EQ(Remove().Outcome, TRemovalOutcome::NoRecord);
}

// A file in use stays and is reported; the rest goes; the record, the
// uninstaller and the list stay, so that a second run after the file is free
// completes the removal. A product folder that is then gone counts as removed.
TEST_F(Removal, FileInUseIsReportedAndASecondRunCompletes) {
  const std::wstring held = ProductDir() + L"Data\\Plugins\\network.dll";
  UniqueHandle inUse(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(inUse);
  TRemovalResult r = Remove();
  EXPECT_EQ(r.Outcome, TRemovalOutcome::Incomplete);
  ASSERT_EQ(r.Failures.size(), 1u);
  EXPECT_EQ(r.Failures[0].Path, held);
  EXPECT_FALSE(r.Failures[0].Reason.empty());
  EXPECT_NE(Log.find(held), std::wstring::npos) << "the log names the file";
  EXPECT_FALSE(Exists("Qelvane\\Lumox.exe"));
  EXPECT_TRUE(Exists("Qelvane\\Uninstall.exe"));
  EXPECT_TRUE(Exists("Qelvane\\InstalledFiles.lst"));
  EXPECT_TRUE(CheckIsHasLastVer());

  inUse.reset();
  WriteTextFile(ProductDir() + UninstallLogName, "the first run's log");
  r = Remove();
  EXPECT_EQ(r.Outcome, TRemovalOutcome::Removed) << WideToAnsi(Log, CP_UTF8);
  EXPECT_FALSE(FileExists(held));
  EXPECT_FALSE(Exists("Qelvane\\Uninstall.exe"));
  EXPECT_FALSE(FileExists(ProductDir() + UninstallLogName)) << "the uninstaller's log goes with it";
  EXPECT_FALSE(ShortcutsExist());
  EXPECT_FALSE(CheckIsHasLastVer());
  EXPECT_TRUE(Exists("Qelvane\\notes.txt"));
}

// Records that cannot be acted on touch nothing; and what a record or list
// names outside the product folder is never removed, whatever it says.
TEST_F(Removal, RecordsAndListsAreNotTrustedBeyondTheProductFolder) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const struct {
    const char* Name;
    std::wstring Location; // written as InstallLocation
    bool DropList;
  } damaged[] = {
      {"no folder", L"", false},
      {"the Windows folder", std::wstring(windows) + L"\\", false},
      {"a product folder without its list", Root(), true},
  };
  const std::wstring list = InstalledFilesPath(Root());
  const std::string listBytes = ReadFileBytes(list);
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.Name);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(InstallRecordKey(), false));
    reg.WriteString(L"InstallLocation", c.Location);
    if (c.DropList) DeleteFileW(list.c_str());
    const TRemovalResult r = Remove();
    EXPECT_EQ(r.Outcome, TRemovalOutcome::DamagedRecord);
    EXPECT_EQ(CheckInstallation().Outcome, TRemovalOutcome::DamagedRecord);
    EXPECT_TRUE(Exists("Qelvane\\Lumox.exe"));
    EXPECT_TRUE(CheckIsHasLastVer());
    EXPECT_TRUE(ShortcutsExist());
    reg.WriteString(L"InstallLocation", Root());
    WriteTextFile(list, listBytes);
  }

  // A list naming a file beside the product folder, and a record whose
  // shortcut names a file that is no shortcut.
  WriteTextFile(list, listBytes + "beside.txt\r\nQelvane\\..\\beside.txt\r\n");
  const std::wstring notALink = Root() + L"beside.txt";
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(InstallRecordKey(), false));
  reg.WriteString(L"ShortcutFileName", notALink);
  EXPECT_EQ(CheckInstallation().Outcome, TRemovalOutcome::Installed);
  EXPECT_EQ(Remove().Outcome, TRemovalOutcome::Removed) << WideToAnsi(Log, CP_UTF8);
  EXPECT_EQ(ReadFileBytes(notALink), "mine too");
  EXPECT_FALSE(Exists("Qelvane\\Lumox.exe"));
  for (const auto& [path, bytes] : Shortcuts)
    DeleteFileW(path.c_str()); // the desktop shortcut the altered record no longer named
}
