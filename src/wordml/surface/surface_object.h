#pragma once
// What the objects of the built-in engine's surface are built from: the automation
// toolkit's member tables (names matched without regard to case, arguments by position
// or by name, one error translation).

#include "automation/automation_error.h"
#include "automation/member_dispatch.h"

namespace plenwick::wordml {

using automation::CallArgs;
using automation::CallKind;
using automation::Fail;
using automation::MemberArgs;
using automation::Variant;

// The base of an object of the surface; `Object` declares its members in a MemberTable.
template <class Object>
using SurfaceObject = automation::MemberDispatch<Object>;

}  // namespace plenwick::wordml
