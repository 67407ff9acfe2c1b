#pragma once
// Conversions between the automation layer's Variant and OLE's VARIANT.

#include <windows.h>
#include <oleauto.h>

#include "automation/variant.h"

namespace plenwick::com {

// Fills `out`, which must be empty, with `value` held by value (the by-reference flag is
// not looked at): VT_EMPTY, VT_ERROR, VT_BOOL (-1/0), VT_I4, VT_R4, VT_R8, VT_BSTR or
// VT_DISPATCH. Only objects of this provider can be passed back to Word; any other raises
// an AutomationError.
void ToVariant(const automation::Variant& value, VARIANT& out);

// Reads a VARIANT, following a by-reference one to its value. Small integers become
// Int32, other numeric types Double; a type with no counterpart raises VariantError.
automation::Variant FromVariant(const VARIANT& value);

}  // namespace plenwick::com
