// Usage: wordml_counts FILE...
// One tab-separated line per file: path, words, characters, characters with spaces, words
// with notes and text boxes, paragraphs, footnotes, endnotes, error ("" when none).

#include <cstdio>
#include <exception>
#include <string>

#include "automation/provider_registry.h"
#include "wordml/builtin_engine.h"

using plenwick::automation::EmptyParam;
using plenwick::automation::Variant;

int main(int argc, char** argv) {
  plenwick::wordml::RegisterBuiltInEngine();
  Variant word = plenwick::automation::CreateOleObject("Word.Application");
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    std::string line;
    try {
      word.Get("Documents").CallNamed("Open", {{"FileName", Variant(path).asRef()},
                                               {"PasswordDocument", Variant("").asRef()}});
      Variant doc = word.Get("ActiveDocument");
      auto stat = [&](int which, bool notes) {
        return std::to_string(
            doc.Call("ComputeStatistics", {Variant(which), Variant::Boolean(notes)}).toInt32());
      };
      line = stat(0, false) + "\t" + stat(3, false) + "\t" + stat(5, false) + "\t" + stat(0, true) +
             "\t" + stat(4, false) + "\t" +
             std::to_string(doc.Get("Footnotes").Get("Count").toInt32()) + "\t" +
             std::to_string(doc.Get("Endnotes").Get("Count").toInt32()) + "\t";
      doc.Call("Close", {Variant(0), EmptyParam(), EmptyParam()});
    } catch (const std::exception& e) {
      std::string message = e.what();
      for (char& c : message) {
        if (c == '\t' || c == '\n') c = ' ';
      }
      line = "\t\t\t\t\t\t\t" + message;
    }
    std::printf("%s\t%s\n", path.c_str(), line.c_str());
  }
  word.Call("Quit", {Variant(0), EmptyParam(), EmptyParam()});
  return 0;
}
