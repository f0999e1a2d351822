// Install.exe from the command line, as an administrator's script runs it:
// silent installs and upgrades into a chosen folder, the full log, the exit
// codes of each way it ends, and a running product closed on request.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "installer/InstallRecord.h"
#include "installer/Profile.h"
#include "installer/Shell.h"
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

class SilentInstall : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  void Clean() {
    UnRegisterSoftwareInfoToRegistry();
    RemoveTree(Root);
    DeleteFileW(FullLog.c_str());
    DeleteFileW(InstallerLogPath().c_str());
    DeleteFileW(DesktopLink().c_str());
  }
  static std::wstring DesktopLink() { return GetSpecialFolderPath(CSIDL_DESKTOP_) + L"\\Qelvane3.0.lnk"; }
  static std::wstring Record(const wchar_t* Name) {
    TRegistry reg;
    return reg.OpenKey(InstallRecordKey(), false) ? reg.ReadString(Name) : L"<no record>";
  }
  // A silent run shows nothing at all, not even a prompt.
  DWORD RunSilent(const std::wstring& Args, const std::wstring& Exe = InstallExe()) {
    const TInstallerRun run = RunInstaller(Exe, Args);
    EXPECT_TRUE(run.Windows.empty()) << Utf8(Args) << ": a window showed: " << Utf8(run.Windows[0]);
    return run.ExitCode;
  }

  // A folder with a space, given unquoted as the last switch.
  std::wstring Root = L"C:\\Silent Test\\Norventa\\";
  std::wstring Product = Root + L"Qelvane\\";
  std::wstring Folder = L"/D=C:\\Silent Test\\Norventa";
  std::wstring FullLog = BuildFolder() + L"silent install.log";
};

} // namespace

TEST_F(SilentInstall, InstallsUpgradesAndKeepsThePreviousOnADamagedPayload) {
  ASSERT_EQ(RunSilent(L"/S /NOSHORTCUTS /LOG=\"" + FullLog + L"\" " + Folder), 0u);
  const TInstallState payload = ReadInstallState(DemoPayloadFolder());
  const TInstallState installed = ReadInstallState(Root);
  for (const auto& [path, bytes] : payload.Files) {
    auto it = installed.Files.find(path);
    EXPECT_TRUE(it != installed.Files.end() && it->second == bytes) << Utf8(path);
  }
  EXPECT_EQ(Record(L"InstallLocation"), Root);
  EXPECT_FALSE(FileExists(DesktopLink())) << "/NOSHORTCUTS: no desktop shortcut";
  EXPECT_EQ(Record(L"ShortcutFileName"), L"");
  for (const wchar_t* name : {L"ProgramsStartUpFileName", L"ProgramsStartUpUnInstallFileName"})
    EXPECT_TRUE(FileExists(Record(name))) << Utf8(name) << " " << Utf8(Record(name));
  EXPECT_FALSE(FileExists(InstallerLogPath())) << Utf8(InstallerLogText());

  // The full log names every kind of step, in UTF-8.
  const std::wstring log = AnsiToWide(ReadFileBytes(FullLog), CP_UTF8);
  const std::wstring steps[] = {L"install folder: " + Root,
                                L"folder created: " + Product + L"Config",
                                L"file written: " + Product + L"Lumox.exe (",
                                L"registry value: " + InstallRecordKey() + L"\\InstallLocation = " + Root,
                                L"registry value: " + InstallRecordKey() + L"\\DisplayName = Qelvane V3.0",
                                L"shortcut: " + Record(L"ProgramsStartUpUnInstallFileName") + L" -> " + Product +
                                    L"Uninstall.exe",
                                L"no desktop shortcut",
                                L"result: exit code 0 (success)"};
  for (const std::wstring& step : steps)
    EXPECT_NE(log.find(step), std::wstring::npos) << Utf8(step) << "\n" << Utf8(log);

  // The user's data, then a silent upgrade (the folder quoted, the switch in
  // lower case): the data stays, the desktop shortcut comes.
  WriteTextFile(Product + L"Config\\LogedinUsers.XML", "<mine/>");
  ForceDirectories(Product + L"Users\\me");
  WriteTextFile(Product + L"Users\\me\\data.dat", "user data");
  ASSERT_EQ(RunSilent(L"/s /d=\"C:\\Silent Test\\Norventa\""), 0u);
  EXPECT_EQ(ReadFileBytes(Product + L"Config\\LogedinUsers.XML"), "<mine/>");
  EXPECT_EQ(ReadFileBytes(Product + L"Users\\me\\data.dat"), "user data");
  EXPECT_TRUE(FileExists(Product + L"Lumox.exe"));
  EXPECT_TRUE(FileExists(DesktopLink()));
  EXPECT_EQ(Record(L"ShortcutFileName"), DesktopLink());

  // A damaged payload: exit code 6, the installation as it was.
  const std::wstring damaged = DamagedInstaller();
  ASSERT_FALSE(damaged.empty());
  const TInstallState before = ReadInstallState(Root);
  EXPECT_EQ(RunSilent(L"/S " + Folder, damaged), 6u);
  DeleteFileW(damaged.c_str());
  EXPECT_EQ(Differences(before, ReadInstallState(Root)), "");
  EXPECT_NE(InstallerLogText().find(L"ZDecompressStream:"), std::wstring::npos) << Utf8(InstallerLogText());
}

// Each way an unattended run ends before installing: its exit code, nothing
// installed, and the reason in the install log (and in the full log when one
// was asked for).
TEST_F(SilentInstall, EndsWithTheExitCodeOfWhatStoppedIt) {
  UniqueHandle mutex;
  struct TCase {
    std::wstring Args;
    DWORD ExitCode;
    std::wstring Logged;
    std::function<void()> Arrange = [] {};
  };
  const TCase cases[] = {
      {L"/S /BOGUS", 4, L"未知的开关: /BOGUS"},
      {L"/S /S", 4, L"开关重复: /S"},
      {L"/S /NORUN=1", 4, L"开关不带值: /NORUN=1"},
      {L"/S /D=C:\\Silent Test\\Norventa /NORUN", 4, L"必须是最后一个开关"},
      {L"/S /LOG=Z:\\no-such-folder-here\\x.log", 4, L"无法创建日志文件"},
      {L"/S /D=C:\\", 5, L"C:\\: "},
      {L"/S /D=C:", 5, L"C:: "},
      {L"/S /D=Silent Test\\Norventa", 5, L"\nSilent Test\\Norventa"},
      {L"/S /D=C:\\Silent Test\\Nor|venta", 5, L"Nor|venta"},
      // The quote after a backslash is a literal one, as on Windows.
      {L"/S /D=\"C:\\Silent Test\\Norventa\\\"", 5, L"Norventa\""},
      {L"/S " + Folder, 2, L"", [&] { mutex.reset(CreateMutexW(nullptr, TRUE, ProductTag().c_str())); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Args));
    DeleteFileW(InstallerLogPath().c_str());
    c.Arrange();
    EXPECT_EQ(RunSilent(c.Args), c.ExitCode);
    mutex.reset();
    EXPECT_FALSE(DirectoryExists(Root));
    EXPECT_EQ(Record(L"InstallLocation"), L"<no record>");
    if (!c.Logged.empty()) {
      EXPECT_NE(InstallerLogText().find(c.Logged), std::wstring::npos) << Utf8(InstallerLogText());
    }
  }

  ASSERT_EQ(RunSilent(L"/S /BOGUS /LOG=\"" + FullLog + L"\""), 4u);
  const std::wstring log = AnsiToWide(ReadFileBytes(FullLog), CP_UTF8);
  EXPECT_NE(log.find(L"error: CommandLine:"), std::wstring::npos) << Utf8(log);
  EXPECT_NE(log.find(L"未知的开关: /BOGUS"), std::wstring::npos) << Utf8(log);
  EXPECT_NE(log.find(L"result: exit code 4 (bad command line)"), std::wstring::npos) << Utf8(log);
}

// The product running: a silent install ends with exit code 3 and leaves it
// running; with /CLOSEAPPS the product is asked to close and the install,
// here in the progress window, completes.
TEST_F(SilentInstall, ARunningProductEndsItOrIsClosedOnRequest) {
  ASSERT_EQ(RunSilent(L"/S " + Folder), 0u);
  TInstallerProcess product(Product + L"Lumox.exe");
  ASSERT_NE(product.WaitForWindow(0, 0), nullptr) << "the product runs";

  EXPECT_EQ(RunSilent(L"/S " + Folder), 3u);
  EXPECT_EQ(product.WaitForExit(0), static_cast<DWORD>(STILL_ACTIVE)) << "never closed without /CLOSEAPPS";
  EXPECT_NE(InstallerLogText().find(L"Lumox.exe 正在运行"), std::wstring::npos) << Utf8(InstallerLogText());

  const TInstallerRun run = RunInstaller(InstallExe(), L"/PROGRESS /CLOSEAPPS /LOG=\"" + FullLog + L"\" " + Folder);
  EXPECT_EQ(run.ExitCode, 0u);
  EXPECT_EQ(product.WaitForExit(0), 0u) << "the product closed as its window was asked to";
  EXPECT_TRUE(run.Boxes.empty()) << "no questions";
  EXPECT_FALSE(run.Windows.empty()) << "the progress window showed";
  const std::wstring log = AnsiToWide(ReadFileBytes(FullLog), CP_UTF8);
  EXPECT_NE(log.find(L"Lumox.exe closed"), std::wstring::npos) << Utf8(log);
  EXPECT_NE(log.find(L"result: exit code 0 (success)"), std::wstring::npos) << Utf8(log);
}
