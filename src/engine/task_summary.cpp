#include "engine/task_summary.h"

#include <sstream>

namespace plenwick::engine {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Sizes print as the editors show them: 12, 10.5.
std::string SizeText(float size) {
  std::ostringstream out;
  out << size;
  return out.str();
}

std::string FontText(const std::string& name, float size, bool bold, bool italic, bool underline) {
  std::string text = Quoted(name) + ", " + SizeText(size) + " pt";
  if (bold) text += ", bold";
  if (italic) text += ", italic";
  if (underline) text += ", underlined";
  return text;
}

// The find options of the text kinds, one line, or nothing when all are off.
std::string FindOptionsText(const TActionTask& t) {
  std::string text;
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    text += text.empty() ? "\n" : ", ";
    text += name;
  };
  add(t.MatchCase, "Match case");
  add(t.WholeWords, "Whole words only");
  add(t.Everywhere, "Everywhere");
  add(t.MatchWildcards, "Use wildcards");
  return text;
}

}  // namespace

std::string DescribeTask(const TActionTask& t) {
  switch (t.Kind) {
    case tkSetFontSize: return "Size: " + SizeText(t.Size) + " pt";
    case tkReplaceFontSize:
      return "Size: " + SizeText(t.Size) + " pt\nNew size: " + SizeText(t.NewSize) + " pt";
    case tkReplaceFont:
      return "Font: " + FontText(t.FontName, t.Size, t.Bold, t.Italic, t.Underline) +
             "\nNew font: " +
             FontText(t.NewFontName, t.NewSize, t.NewBold, t.NewItalic, t.NewUnderline);
    case tkWordCount: return t.IncludeNotes ? "Footnotes and endnotes counted" : "Main text only";
    case tkLetterCount: return t.IncludeSpaces ? "Spaces counted" : "Spaces not counted";
    case tkRemoveHighlighting: return "All highlighting";
    case tkReplaceText:
      return "Find: " + Quoted(t.FindText) + "\nReplace with: " + Quoted(t.ReplaceText) +
             FindOptionsText(t);
    case tkReplaceTextAndFont:
      return "Find: " + Quoted(t.TextFind) + " in " +
             FontText(t.TextFontName, t.TextSize, t.TextBold, t.TextItalic, t.TextUnderline) +
             "\nReplace with: " + Quoted(t.TextReplace) + " in " +
             FontText(t.NewTextFontName, t.NewTextSize, t.NewTextBold, t.NewTextItalic,
                      t.NewTextUnderline) +
             FindOptionsText(t);
  }
  return {};
}

}  // namespace plenwick::engine
