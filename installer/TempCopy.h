#pragma once
// The uninstaller runs from a copy of itself in the temporary folder, so that
// its own file in the product folder can be removed like the others and
// nothing of it stays behind. The program the user (or a deployment tool)
// started waits for the copy's result and ends with it.
#include <windows.h>

#include <optional>

namespace qelvane {

// In the program started by the user: copies the program's file into the
// temporary folder, starts the copy with the same command line and waits for
// the copy's exit code (ReportToStarter), which it returns; this process then
// ends with it. The copy is opened for deletion when its last handle closes
// and that handle is handed to the copy itself, so the file goes when the
// copy ends, however it ends. A copy that ends without reporting gives its
// process's exit code. Nothing when no copy could be started: the caller
// goes on in place.
//
// In the copy: nothing (the copy goes on).
std::optional<DWORD> RunFromTemporaryCopy();

// True in a copy started by RunFromTemporaryCopy.
bool IsTemporaryCopy();

// In the copy, the first call only: hands Code to the program that started
// it and waits (up to a minute) for that program to end, so that its file in
// the product folder can be removed. The removal calls it right before it
// removes that file; the program's entry calls it with its exit code (a no-op
// then if the removal did). Nothing outside a copy.
void ReportToStarter(DWORD Code);

} // namespace qelvane
