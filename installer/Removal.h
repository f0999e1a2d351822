#pragma once
// Removing an installation, with no window: the files its list names, then
// the folders they leave empty, its shortcuts and its install record. The
// uninstaller drives it through RemoveInstallation; an upgrade uses the
// listed-file rule (RemoveListedFiles) to move the previous version aside.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qelvane {

// A file (or folder) that stayed, and why, as the user reads it.
struct TRemovalFailure {
  std::wstring Path;
  std::wstring Reason;
};

// How RemoveListedFiles acts on the files of a list.
struct TListedRemoval {
  // Only files below Root are acted on (ends in a backslash); folders are
  // removed up to, not including, Root.
  std::wstring Root;
  // Files inside a folder named exactly "Users" or "Config" stay.
  bool KeepData = true;
  // Removes (deletes or moves aside) one file: 0, or the system's error code
  // when the file stays.
  std::function<DWORD(const std::wstring&)> Remove;
  // A folder the removals emptied was removed.
  std::function<void(const std::wstring&)> FolderRemoved;
};

// Acts on each listed file below Root that is still there: a file reached
// through a link (junction, mount point) or below Root's data folders (with
// KeepData) stays unmentioned; a read-only file or one with attributes beyond
// the ordinary ones stays and is returned, as is each file Remove refuses.
// Then the folders on the removed files' paths that are empty go, deepest
// first.
std::vector<TRemovalFailure> RemoveListedFiles(const std::vector<std::wstring>& Files, const TListedRemoval& How);

struct TRemovalOptions {
  // Also the product folder's "Users" and "Config" folders, with every file
  // in them (the user's settings and data).
  bool RemoveData = false;
  // One line per step and per failure (empty: none).
  std::function<void(const std::wstring&)> Log;
  // Before each listed file: how many of how many, and which (empty: none).
  std::function<void(size_t Done, size_t Total, const std::wstring& File)> Progress;
};

// The uninstaller's log, kept in the product folder when files stay there.
inline constexpr const wchar_t* UninstallLogName = L"UninstallLog.log";

enum class TRemovalOutcome {
  Removed,       // everything is gone: files, shortcuts, record (and the log)
  Incomplete,    // some files stayed (Failures); the record and the uninstaller stay
  Installed,     // a usable record: RemoveInstallation would act on it
  NoRecord,      // nothing is installed
  DamagedRecord, // the record names no usable product folder or list: nothing touched
};

struct TRemovalResult {
  TRemovalOutcome Outcome = TRemovalOutcome::NoRecord;
  std::vector<TRemovalFailure> Failures;
  std::wstring ProductDir; // ends in a backslash; empty without a usable record
};

// Removes the installation the install record describes: the files of its
// list inside its product folder (the list last, and only when nothing else
// stayed), the start-with-Windows entry and shortcuts, the record once
// nothing stayed, then the uninstaller's own file (deleted at the next start
// when it cannot go now; in a temporary copy the program started from the
// product folder is first let go with success, installer/TempCopy.h), the
// folders left empty up to and including the product folder and the
// Start-menu folder when empty. Every step also goes to the full log.
// Files the list does not name and, unless RemoveData, the data folders stay;
// nothing outside the product folder is touched but the record's shortcuts.
// A product folder that is gone with its list counts as removed.
TRemovalResult RemoveInstallation(const TRemovalOptions& Options);

// What RemoveInstallation would find, touching nothing: Installed, NoRecord
// or DamagedRecord (logged), with the product folder.
TRemovalResult CheckInstallation(const TRemovalOptions& Options = {});

// The text of a system error code, for failures and logs.
std::wstring RemovalReason(DWORD Code);

} // namespace qelvane
