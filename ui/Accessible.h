#pragma once
// Screen-reader access to the toolkit's controls. Every window of the toolkit
// answers WM_GETOBJECT for its client area with one accessible object
// (IAccessible) that speaks for the control and for its windowless children,
// which are its simple elements (child id: the child's place among the
// control's children, from 1). Names, roles, states, values and default
// actions come from TControl::GetAccessibleInfo; location, parent and
// navigation of the window itself come from the system's standard object.
#include <windows.h>

#include <string>

namespace qelvane {

class TControl;
class TWinControl;

// The WM_GETOBJECT answer of AControl's window (0: let the default handler
// answer, for other object ids or when the object cannot be handed out).
LRESULT AccessibleObjectResult(TWinControl& AControl, WPARAM AWParam, LPARAM ALParam);
// A child's id within its parent's accessible object.
long AccessibleChildId(const TWinControl& AParent, const TControl& AChild);
// The control an id names within AParent's object (CHILDID_SELF: AParent),
// or null.
TControl* AccessibleChild(TWinControl& AParent, long AId);
// The usual default action of a role ("Press" for a push button, ...); empty
// for roles without one.
std::wstring DefaultActionOfRole(long ARole);
// The states the toolkit knows of any control (unavailable, invisible,
// focusable, focused) added to AState.
long ToolkitAccessibleState(const TControl& AControl, long AState);

} // namespace qelvane
