#include "installer/Removal.h"

#include <algorithm>
#include <optional>
#include <set>

#include "installer/FolderEntries.h"
#include "installer/InstallFolderCheck.h"
#include "installer/InstallJournal.h"
#include "installer/InstallRecord.h"
#include "installer/InstalledFiles.h"
#include "installer/Profile.h"
#include "installer/Shell.h"
#include "installer/TempCopy.h"
#include "winbase/Files.h"
#include "winbase/Registry.h"
#include "winbase/WinText.h"

namespace qelvane {

namespace {

// Read-only, hidden, system, directory, archive, device, normal, temporary.
constexpr DWORD OrdinaryAttributes = 0x1FF;

bool IsDataFolderName(const std::wstring& Name) {
  return Name == L"Users" || Name == L"Config";
}

// Path lies below Folder (which ends in a backslash); letter case ignored.
bool IsBelow(const std::wstring& Path, const std::wstring& Folder) {
  const int n = static_cast<int>(Folder.size());
  return Path.size() > Folder.size() && CompareStringOrdinal(Path.c_str(), n, Folder.c_str(), n, TRUE) == CSTR_EQUAL;
}

bool SamePath(const std::wstring& A, const std::wstring& B) {
  return CompareStringOrdinal(A.c_str(), -1, B.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A step for the caller's log and the full log.
void Say(const TRemovalOptions& Options, const std::wstring& Line) {
  if (Options.Log) Options.Log(Line);
  Journal(Line);
}

// Deletes a file, "gone already" counting as done.
DWORD DeleteOne(const std::wstring& Path) {
  if (DeleteFileW(Path.c_str())) return 0;
  const DWORD e = GetLastError();
  return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? 0 : e;
}

// A data folder with everything in it (the user asked for it): read-only
// files too; links are not followed, so what they point to stays.
void DeleteDataTree(const std::wstring& Folder, std::vector<TRemovalFailure>& Failures) {
  const std::wstring base = IncludeTrailingBackslash(Folder);
  for (const TFolderEntry& f : ListFolder(base)) {
    const std::wstring path = base + f.Name;
    if (f.IsLink()) {
      Failures.push_back({path, L"链接,未删除"});
    } else if (f.IsFolder()) {
      DeleteDataTree(path, Failures);
    } else {
      if (f.Attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), f.Attributes & ~FILE_ATTRIBUTE_READONLY);
      if (const DWORD e = DeleteOne(path))
        Failures.push_back({path, RemovalReason(e)});
      else
        Journal(L"removed file " + path);
    }
  }
  if (RemoveDirectoryW(base.c_str())) Journal(L"removed folder " + base);
}

// A shortcut the record names: only a shortcut file is deleted, whatever
// else a damaged record may name.
void DeleteRecordShortcut(const std::wstring& Path, std::vector<TRemovalFailure>& Failures) {
  if (Path.size() < 4 || CompareStringOrdinal(Path.c_str() + Path.size() - 4, 4, L".lnk", 4, TRUE) != CSTR_EQUAL)
    return;
  if (const DWORD e = DeleteOne(Path))
    Failures.push_back({Path, RemovalReason(e)});
  else
    Journal(L"removed shortcut " + Path);
}

// The uninstaller's own file, the last of the installation. The program that
// ran from it has just ended and the system may hold its image a moment
// longer, so the delete is tried for up to a second; a file that still
// cannot go (run in place, not from a copy) is deleted at the next start.
void DeleteOwnFile(const std::wstring& Path) {
  DWORD e = 0;
  for (int attempt = 0; attempt < 20 && (e = DeleteOne(Path)) != 0; ++attempt)
    Sleep(50);
  if (!e) {
    Journal(L"removed file " + Path);
  } else if (MoveFileExW(Path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
    Journal(L"scheduled for deletion at the next start: " + Path + L" (" + RemovalReason(e) + L")");
  } else {
    Journal(L"error: could not remove " + Path + L": " + RemovalReason(e));
  }
}

} // namespace

std::wstring RemovalReason(DWORD Code) {
  return SysErrorMessage(Code);
}

std::vector<TRemovalFailure> RemoveListedFiles(const std::vector<std::wstring>& Files, const TListedRemoval& How) {
  const std::wstring& base = How.Root;
  std::vector<TRemovalFailure> failures;
  std::set<std::wstring> emptied;
  for (const std::wstring& file : Files) {
    if (!IsBelow(file, base)) continue;
    bool keep = false;
    std::vector<std::wstring> folders;
    for (size_t p = file.find(L'\\', base.size()); p != std::wstring::npos && !keep; p = file.find(L'\\', p + 1)) {
      const std::wstring folder = file.substr(0, p);
      const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
      const DWORD a = GetFileAttributesW(folder.c_str());
      keep = (How.KeepData && IsDataFolderName(name)) || a == INVALID_FILE_ATTRIBUTES ||
             !(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT);
      folders.push_back(folder + L"\\");
    }
    const DWORD a = GetFileAttributesW(file.c_str());
    if (keep || a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if ((a & ~OrdinaryAttributes) != 0 || (a & FILE_ATTRIBUTE_READONLY)) {
      failures.push_back({file, L"只读或带有特殊属性的文件"});
      continue;
    }
    if (const DWORD e = How.Remove(file))
      failures.push_back({file, RemovalReason(e)});
    else
      emptied.insert(folders.begin(), folders.end());
  }
  std::vector<std::wstring> deepestFirst(emptied.begin(), emptied.end());
  std::sort(deepestFirst.begin(), deepestFirst.end(),
            [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
  for (const std::wstring& folder : deepestFirst)
    if (RemoveDirectoryW(folder.c_str()) && How.FolderRemoved) How.FolderRemoved(folder);
  return failures;
}

namespace {

// The record read and checked; Listed holds the list's files when the
// outcome is Installed.
struct TInspection {
  TRemovalResult Result;
  std::wstring InstallDir;
  std::vector<std::wstring> Listed;
};

TInspection Inspect(const TRemovalOptions& Options) {
  TInspection i;
  TRemovalResult& result = i.Result;
  if (!TRegistry().KeyExists(InstallRecordKey())) {
    Say(Options, L"没有安装记录,无需卸载");
    return i;
  }
  ReadSoftwareInstallInfoFromRegistry();
  const std::wstring& location = Installer().LastInstallLocation;
  i.InstallDir = location.empty() ? L"" : IncludeTrailingBackslash(location);
  const std::wstring productDir = i.InstallDir + std::wstring(ProductFolderName);
  result.Outcome = TRemovalOutcome::DamagedRecord;
  // A record naming no folder, or one whose product folder lies where no
  // removal may walk (a system or profile folder), is not acted on.
  if (i.InstallDir.empty() || !MayRemoveBelowHere(productDir)) {
    Say(Options, L"安装记录已损坏,没有可用的安装目录: " + location);
    return i;
  }
  // A product folder that is gone leaves only the shell entries and record.
  if (DirectoryExists(productDir)) {
    const std::optional<std::vector<std::wstring>> listed = ReadInstalledFiles(i.InstallDir);
    if (!listed) {
      Say(Options, L"安装记录已损坏,找不到已安装文件的列表: " + InstalledFilesPath(i.InstallDir));
      return i;
    }
    i.Listed = *listed;
  }
  result.Outcome = TRemovalOutcome::Installed;
  result.ProductDir = productDir;
  return i;
}

} // namespace

TRemovalResult CheckInstallation(const TRemovalOptions& Options) {
  return Inspect(Options).Result;
}

TRemovalResult RemoveInstallation(const TRemovalOptions& Options) {
  TInspection inspection = Inspect(Options);
  TRemovalResult& result = inspection.Result;
  if (result.Outcome != TRemovalOutcome::Installed) return result;
  const std::wstring& installDir = inspection.InstallDir;
  const std::wstring productDir = result.ProductDir;
  const TLastInstallRecord& record = Installer().LastInstallRecord;
  Say(Options, L"卸载 " + productDir + (Options.RemoveData ? L" (同时删除用户数据)" : L""));

  std::wstring errors;
  UninstallLastVersion(errors, usComponents);
  if (!errors.empty()) Say(Options, errors);

  // The start-with-Windows entry and the product's shortcuts go first; the
  // uninstall shortcut, the uninstaller's own file and the list go last, and
  // only when nothing else stayed: then the record still works and the next
  // run knows what to remove.
  if (record.IsAutoRun) {
    UnSetApplicationAutoRun(ProductTag());
    Journal(L"removed the start-with-Windows entry " + ProductTag());
  }
  if (record.IsCreateDeskTopShortCut) DeleteRecordShortcut(record.ShortcutFileName, result.Failures);
  if (record.IsCreateProgramsShortCut) DeleteRecordShortcut(record.ProgramsStartupFileName, result.Failures);
  const std::wstring self = productDir + std::wstring(UninstallExeName);
  std::vector<std::wstring> files;
  for (const std::wstring& f : inspection.Listed)
    if (!SamePath(f, self)) files.push_back(f);
  TListedRemoval how;
  how.Root = productDir;
  how.KeepData = !Options.RemoveData;
  size_t done = 0;
  how.Remove = [&](const std::wstring& File) {
    if (Options.Progress) Options.Progress(done++, files.size(), File);
    const DWORD e = DeleteOne(File);
    if (!e) Journal(L"removed file " + File);
    return e;
  };
  how.FolderRemoved = [](const std::wstring& Folder) { Journal(L"removed folder " + Folder); };
  const std::vector<TRemovalFailure> stayed = RemoveListedFiles(files, how);
  result.Failures.insert(result.Failures.end(), stayed.begin(), stayed.end());
  for (const wchar_t* data : {L"Users", L"Config"}) {
    const std::wstring folder = productDir + data;
    const DWORD a = GetFileAttributesW(folder.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    if (Options.RemoveData)
      DeleteDataTree(folder, result.Failures);
    else
      Journal(L"kept the user's data folder " + folder);
  }
  if (result.Failures.empty() && record.IsCreateProgramsShortCut)
    DeleteRecordShortcut(record.ProgramsStartupUnInstallFileName, result.Failures);
  if (result.Failures.empty())
    for (const std::wstring& last : {InstalledFilesPath(installDir), productDir + UninstallLogName}) {
      if (GetFileAttributesW(last.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
      if (const DWORD e = DeleteOne(last))
        result.Failures.push_back({last, RemovalReason(e)});
      else
        Journal(L"removed file " + last);
    }
  for (const TRemovalFailure& f : result.Failures)
    Say(Options, L"未能删除 " + f.Path + L": " + f.Reason);

  if (!result.Failures.empty()) {
    result.Outcome = TRemovalOutcome::Incomplete;
    Say(Options, L"卸载未完成: " + std::to_wstring(result.Failures.size()) + L" 个文件未能删除,安装记录保留");
    return result;
  }
  UnRegisterSoftwareInfoToRegistry();
  Journal(L"removed the install record HKLM\\" + InstallRecordKey());
  // Only the uninstaller's own file is left: the program started from the
  // product folder ends now with success (TempCopy.h), so that the file is
  // free, then the file goes and the folders it leaves empty.
  ReportToStarter(0);
  DeleteOwnFile(self);
  if (RemoveDirectoryW(productDir.c_str())) Journal(L"removed folder " + productDir);
  // Only the installer's own Start-menu folder, and only when empty.
  const std::wstring menu = ExcludeTrailingBackslash(ExtractFilePath(record.ProgramsStartupFileName));
  if (record.IsCreateProgramsShortCut && SamePath(ExtractFileName(menu), ProductTag())) RemoveDirectoryW(menu.c_str());
  result.Outcome = TRemovalOutcome::Removed;
  Say(Options, L"卸载完成");
  return result;
}

} // namespace qelvane
