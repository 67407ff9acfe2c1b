#pragma once
// The codes a failed late-bound call carries (AutomationError::code()), HRESULTs as COM
// gives them. OLE's DISP_E_* values are spelt with a k prefix here: the Windows headers
// define the DISP_E_* names as macros. Word's own errors are its error number in
// FACILITY_CONTROL (0x800A0000 plus the number).

#include <cstdint>

namespace plenwick::automation {

// OLE's IDispatch errors.
constexpr uint32_t kMemberNotFound = 0x80020003u;  // DISP_E_MEMBERNOTFOUND
constexpr uint32_t kParamNotFound = 0x80020004u;   // DISP_E_PARAMNOTFOUND: an omitted argument
constexpr uint32_t kTypeMismatch = 0x80020005u;    // DISP_E_TYPEMISMATCH
constexpr uint32_t kUnknownName = 0x80020006u;     // DISP_E_UNKNOWNNAME
constexpr uint32_t kException = 0x80020009u;       // DISP_E_EXCEPTION: the server's own error
constexpr uint32_t kBadParamCount = 0x8002000Eu;   // DISP_E_BADPARAMCOUNT

// Word's errors.
constexpr uint32_t kNoDocumentOpen = 0x800A1098u;  // 4248: no document is open
constexpr uint32_t kWrongPassword = 0x800A1520u;   // 5408: the password is incorrect
constexpr uint32_t kNoSuchMember = 0x800A1745u;    // 5941: no such member of the collection

// Raised by a provider that only reads documents, for a call it cannot answer without
// changing the document (or that it does not know): a router may reopen the document in a
// provider that writes and make the call there.
constexpr uint32_t kNeedsEditingProvider = 0x800A0FA1u;

}  // namespace plenwick::automation
