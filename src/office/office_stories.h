#pragma once
// The stories of a document open in the office, by Word's story types: which ranges
// StoryRanges and NextStoryRange give, and the office's texts each range is made of.

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>

#include <vector>

namespace plenwick::office {

// One range of StoryRanges: the `index`-th (from 0) of the chain of story type `type`
// (1 the main text, 2 footnotes, 3 endnotes, 5 text frames, 6 to 11 headers and footers).
struct StoryScope {
  int type = 1;
  int index = 0;
};

// The texts of each range of a story type, in NextStoryRange order: the footnotes story
// holds every footnote; a header story one page style's header; a frame story one frame.
// Headers and footers are those of the page styles in use, each text once. Comments are
// not searched by the office and have no story here.
std::vector<std::vector<css::uno::Reference<css::text::XText>>> StoryChain(
    const css::uno::Reference<css::lang::XComponent>& component, int type);

}  // namespace plenwick::office
