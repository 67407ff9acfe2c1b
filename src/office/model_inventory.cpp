#include "office/model_inventory.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XRedlinesSupplier.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShapeDescriptor.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XDocumentIndexesSupplier.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextSectionsSupplier.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include <set>

namespace plenwick::office {

namespace uno = css::uno;
using uno::Reference;
using uno::UNO_QUERY;

namespace {

int Named(const Reference<css::container::XNameAccess>& names) {
  return names.is() ? names->getElementNames().getLength() : 0;
}

int Indexed(const Reference<css::container::XIndexAccess>& items) {
  return items.is() ? items->getCount() : 0;
}

template <class Visit>
void Enumerate(const Reference<css::container::XEnumerationAccess>& access, Visit&& visit) {
  if (!access.is()) return;
  Reference<css::container::XEnumeration> items = access->createEnumeration();
  while (items.is() && items->hasMoreElements()) visit(items->nextElement());
}

bool Flag(const Reference<css::beans::XPropertySet>& props, const char* name) {
  bool on = false;
  props->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= on;
  return on;
}

}  // namespace

ContentInventory ModelInventory(const Reference<css::lang::XComponent>& document) {
  ContentInventory out;
  if (Reference<css::text::XTextEmbeddedObjectsSupplier> s{document, UNO_QUERY}; s.is()) {
    out["embedded object"] = Named(s->getEmbeddedObjects());
  }
  if (Reference<css::text::XTextGraphicObjectsSupplier> s{document, UNO_QUERY}; s.is()) {
    out["picture"] = Named(s->getGraphicObjects());
  }
  if (Reference<css::text::XTextFramesSupplier> s{document, UNO_QUERY}; s.is()) {
    out["text frame"] = Named(s->getTextFrames());
  }
  if (Reference<css::drawing::XDrawPageSupplier> s{document, UNO_QUERY}; s.is()) {
    // Text documents have this one draw page only; the interface (like the shape's type
    // name) is marked deprecated in favour of ones text documents do not offer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Reference<css::container::XIndexAccess> page(s->getDrawPage(), UNO_QUERY);
    // Frames, pictures and objects show on the page too, as frame shapes, but only once
    // they are laid out: they are counted above by their own kinds instead.
    int drawings = 0;
    for (sal_Int32 i = 0; page.is() && i < page->getCount(); ++i) {
      Reference<css::drawing::XShapeDescriptor> shape(page->getByIndex(i), UNO_QUERY);
      if (shape.is() && shape->getShapeType() != "FrameShape") ++drawings;
    }
#pragma GCC diagnostic pop
    out["drawing object"] = drawings;
  }
  if (Reference<css::text::XTextTablesSupplier> s{document, UNO_QUERY}; s.is()) {
    out["table"] = Named(s->getTextTables());
  }
  // A table of contents or an index lives in a section of its own name: it is counted as
  // what it is, and its section is not counted again.
  std::set<rtl::OUString> indexNames;
  if (Reference<css::text::XDocumentIndexesSupplier> s{document, UNO_QUERY}; s.is()) {
    Reference<css::container::XIndexAccess> indexes = s->getDocumentIndexes();
    for (sal_Int32 i = 0; indexes.is() && i < indexes->getCount(); ++i) {
      Reference<css::container::XNamed> named(indexes->getByIndex(i), UNO_QUERY);
      if (named.is()) indexNames.insert(named->getName());
    }
    out["table of contents or index"] = Indexed(indexes);
  }
  if (Reference<css::text::XTextSectionsSupplier> s{document, UNO_QUERY}; s.is()) {
    int sections = 0;
    if (Reference<css::container::XNameAccess> all = s->getTextSections(); all.is()) {
      for (const rtl::OUString& name : all->getElementNames()) sections += indexNames.count(name) == 0;
    }
    out["section"] = sections;
  }
  if (Reference<css::text::XBookmarksSupplier> s{document, UNO_QUERY}; s.is()) {
    out["bookmark"] = Named(s->getBookmarks());
  }
  if (Reference<css::text::XFootnotesSupplier> s{document, UNO_QUERY}; s.is()) {
    out["footnote"] = Indexed(s->getFootnotes());
  }
  if (Reference<css::text::XEndnotesSupplier> s{document, UNO_QUERY}; s.is()) {
    out["endnote"] = Indexed(s->getEndnotes());
  }
  if (Reference<css::text::XTextFieldsSupplier> s{document, UNO_QUERY}; s.is()) {
    int fields = 0, comments = 0;
    Enumerate(Reference<css::container::XEnumerationAccess>(s->getTextFields(), UNO_QUERY),
              [&](const uno::Any& item) {
                Reference<css::lang::XServiceInfo> info(item, UNO_QUERY);
                if (info.is() && info->supportsService("com.sun.star.text.TextField.Annotation")) {
                  ++comments;
                } else {
                  ++fields;
                }
              });
    out["field"] = fields;
    out["comment"] = comments;
  }
  if (Reference<css::document::XRedlinesSupplier> s{document, UNO_QUERY}; s.is()) {
    int changes = 0;
    Enumerate(s->getRedlines(), [&](const uno::Any&) { ++changes; });
    out["tracked change"] = changes;
  }
  if (Reference<css::style::XStyleFamiliesSupplier> s{document, UNO_QUERY}; s.is()) {
    Reference<css::container::XNameAccess> pages(s->getStyleFamilies()->getByName("PageStyles"),
                                                  UNO_QUERY);
    int headers = 0, footers = 0;
    if (pages.is()) {
      for (const rtl::OUString& name : pages->getElementNames()) {
        Reference<css::style::XStyle> style(pages->getByName(name), UNO_QUERY);
        Reference<css::beans::XPropertySet> props(style, UNO_QUERY);
        if (!style.is() || !props.is() || !style->isInUse()) continue;
        headers += Flag(props, "HeaderIsOn");
        footers += Flag(props, "FooterIsOn");
      }
    }
    out["header"] = headers;
    out["footer"] = footers;
  }
  return out;
}

}  // namespace plenwick::office
