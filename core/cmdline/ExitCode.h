#pragma once
// The exit codes of the installer's programs (Install.exe, Uninstall.exe), the same in every mode (README,
// "Unattended installation", has the table).
namespace qelvane {

enum class TExitCode : int {
  Success = 0,
  Cancelled = 1,      // by the user
  AlreadyRunning = 2, // another copy of the installer
  ProductRunning = 3,
  BadCommandLine = 4,
  FolderRefused = 5,
  PayloadDamaged = 6,
  CopyFailed = 7, // rolled back: the previous state is kept
  NeedsAdmin = 8,
  // The uninstaller's own outcomes.
  NothingToRemove = 9,    // not installed, or the install record is damaged: nothing touched
  RemovalIncomplete = 10, // some files could not be removed; the record is kept for another run
};

} // namespace qelvane
