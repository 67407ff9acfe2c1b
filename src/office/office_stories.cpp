#include "office/office_stories.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFramesSupplier.hpp>

#include <algorithm>

namespace plenwick::office {

namespace uno = css::uno;
namespace text = css::text;
using uno::Reference;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace {

using Texts = std::vector<Reference<text::XText>>;

Texts IndexedTexts(const Reference<css::container::XIndexAccess>& items) {
  Texts texts;
  if (!items.is()) return texts;
  for (sal_Int32 i = 0; i < items->getCount(); ++i) {
    Reference<text::XText> t(items->getByIndex(i), UNO_QUERY);
    if (t.is()) texts.push_back(t);
  }
  return texts;
}

bool Flag(const Reference<css::beans::XPropertySet>& style, const char* name, bool otherwise) {
  try {
    bool value = otherwise;
    style->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return value;
  } catch (const uno::Exception&) {
    return otherwise;
  }
}

// The header or footer texts of one kind, from the page styles in use.
Texts HeaderFooterTexts(const Reference<css::lang::XComponent>& component, int type) {
  const bool header = type == 6 || type == 7 || type == 10;
  const char* on = header ? "HeaderIsOn" : "FooterIsOn";
  const char* shared = header ? "HeaderIsShared" : "FooterIsShared";
  const char* property = nullptr;
  const char* unlessShared = nullptr;  // the text is its own only when this flag is false
  switch (type) {
    case 7: property = "HeaderText"; break;
    case 9: property = "FooterText"; break;
    case 6: property = "HeaderTextLeft"; unlessShared = shared; break;
    case 8: property = "FooterTextLeft"; unlessShared = shared; break;
    case 10: property = "HeaderTextFirst"; unlessShared = "FirstIsShared"; break;
    case 11: property = "FooterTextFirst"; unlessShared = "FirstIsShared"; break;
    default: return {};
  }
  Texts texts;
  Reference<css::style::XStyleFamiliesSupplier> families(component, UNO_QUERY);
  if (!families.is()) return texts;
  Reference<css::container::XNameAccess> styles(
      families->getStyleFamilies()->getByName("PageStyles"), UNO_QUERY_THROW);
  for (const rtl::OUString& name : styles->getElementNames()) {
    Reference<css::style::XStyle> style(styles->getByName(name), UNO_QUERY);
    Reference<css::beans::XPropertySet> properties(style, UNO_QUERY);
    if (!style.is() || !properties.is() || !style->isInUse() || !Flag(properties, on, false)) continue;
    if (unlessShared && Flag(properties, unlessShared, true)) continue;
    Reference<text::XText> t;
    try {
      properties->getPropertyValue(rtl::OUString::createFromAscii(property)) >>= t;
    } catch (const uno::Exception&) {
      continue;
    }
    if (t.is() && std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(t);
  }
  return texts;
}

}  // namespace

std::vector<Texts> StoryChain(const Reference<css::lang::XComponent>& component, int type) {
  std::vector<Texts> chain;
  switch (type) {
    case 1:
      chain.push_back({Reference<text::XTextDocument>(component, UNO_QUERY_THROW)->getText()});
      break;
    case 2:
    case 3: {
      Reference<css::container::XIndexAccess> notes;
      if (type == 2) {
        Reference<text::XFootnotesSupplier> s(component, UNO_QUERY);
        if (s.is()) notes = s->getFootnotes();
      } else {
        Reference<text::XEndnotesSupplier> s(component, UNO_QUERY);
        if (s.is()) notes = s->getEndnotes();
      }
      Texts texts = IndexedTexts(notes);
      if (!texts.empty()) chain.push_back(std::move(texts));
      break;
    }
    case 5: {
      Reference<text::XTextFramesSupplier> s(component, UNO_QUERY);
      if (!s.is()) break;
      Reference<css::container::XIndexAccess> frames(s->getTextFrames(), UNO_QUERY);
      for (const auto& frame : IndexedTexts(frames)) chain.push_back({frame});
      break;
    }
    default: {
      // A text two kinds share belongs to the kind listed first, as in the built-in engine.
      Texts earlier;
      for (int other = 6; other < type; ++other) {
        for (const auto& t : HeaderFooterTexts(component, other)) earlier.push_back(t);
      }
      for (const auto& t : HeaderFooterTexts(component, type)) {
        if (std::find(earlier.begin(), earlier.end(), t) == earlier.end()) chain.push_back({t});
      }
      break;
    }
  }
  return chain;
}

}  // namespace plenwick::office
