#pragma once
// The content inventory of a document open in the office, read through its API.

#include <com/sun/star/lang/XComponent.hpp>

#include "office/content_inventory.h"

namespace plenwick::office {

// Embedded objects, pictures, text frames, drawing objects, tables, tables of contents and
// indexes, sections, bookmarks,
// fields, comments, footnotes, endnotes, tracked changes, and the headers and footers of
// the page styles in use. Raises UNO exceptions; call it inside a session exchange.
ContentInventory ModelInventory(const css::uno::Reference<css::lang::XComponent>& document);

}  // namespace plenwick::office
