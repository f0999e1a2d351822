#pragma once
// The uninstaller runs from a copy of itself in the temporary folder, so that
// its own file in the product folder can be removed like the others and
// nothing of it stays behind.
#include <string>

namespace qelvane {

// In the program started by the user: copies the program's file into the
// temporary folder and starts the copy with the same command line; true when
// the copy runs (this process then ends at once). The copy is opened for
// deletion when its last handle closes and that handle is handed to the copy
// itself, so the file goes when the copy ends, however it ends. False when
// no copy could be started: the caller goes on in place.
//
// In the copy: waits (up to a minute) for the program that started it to end,
// so that the original file can be removed, and returns false.
bool RunFromTemporaryCopy();

// True in a copy started by RunFromTemporaryCopy.
bool IsTemporaryCopy();

} // namespace qelvane
