#pragma once
// The full log asked for with "/LOG=<file>": one UTF-8 line per step of the
// run (the folder, folders made, files written and moved aside, registry
// values, shortcuts, errors, the result), each written at once so that a
// run that is killed leaves its steps. It sits beside the failure-only
// install log, which is kept as it was; every install-log line also lands
// here, marked as an error.
#include <string>
#include <string_view>

namespace qelvane {

// Creates (or empties) the file and starts writing to it; EOSError when it
// cannot be created.
void OpenInstallJournal(const std::wstring& Path);
void CloseInstallJournal();
// Appends "HH:MM:SS.mmm  <Line>"; nothing when no journal is open.
void Journal(std::wstring_view Line);

} // namespace qelvane
