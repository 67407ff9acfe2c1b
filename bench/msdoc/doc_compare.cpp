// Compares the built-in Word 97-2003 reader with LibreOffice on every .doc file of a
// folder: the words, characters and characters with spaces of the main story, the
// number of footnotes and endnotes and the words of each note, as each provider's
// ComputeStatistics gives them (both count with the same rules). Prints one line per
// file: the file, "equal" / "differs" / "reader-only" / "office-failed" / "reader-failed",
// then the reader's and LibreOffice's figures.
// Usage: doc_compare FOLDER   (files are only read)
//        doc_compare --text FILE OUT   writes the main text as each one gives it to
//        OUT.reader.txt and OUT.office.txt, to find the cause of a difference.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "office/libreoffice_provider.h"
#include "wordml/msdoc/word97_reader.h"

using namespace plenwick;
using automation::Variant;

namespace {

struct Figures {
  std::vector<int32_t> values;  // words, characters, with spaces, footnotes, endnotes, note words...
  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
  }
};

Figures Measure(Variant& app, const std::string& path) {
  app.Get("Documents").CallNamed("Open", {{"FileName", Variant(path)}, {"PasswordDocument", Variant("")}});
  Variant doc = app.Get("ActiveDocument");
  Figures f;
  try {
    for (int statistic : {0, 3, 5}) f.values.push_back(doc.Call("ComputeStatistics", {Variant(statistic)}).toInt32());
    for (const char* notes : {"Footnotes", "Endnotes"}) f.values.push_back(doc.Get(notes).Get("Count").toInt32());
    for (const char* notes : {"Footnotes", "Endnotes"}) {
      const int32_t count = doc.Get(notes).Get("Count").toInt32();
      for (int32_t i = 1; i <= count; ++i) {
        f.values.push_back(doc.Get(notes).Call("Item", {Variant(i)}).Get("Range").Call("ComputeStatistics", {Variant(0)}).toInt32());
      }
    }
  } catch (...) {
    doc.Call("Close", {Variant(0)});
    throw;
  }
  doc.Call("Close", {Variant(0)});
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (std::string(argv[1]) == "--text" && argc > 3) {
    for (const char* which : {"reader", "office"}) {
      Variant app = std::string(which) == "reader" ? wordml::msdoc::CreateWord97ReaderApplication()
                                                   : office::CreateLibreOfficeApplication();
      app.Get("Documents").CallNamed("Open", {{"FileName", Variant(argv[2])}, {"PasswordDocument", Variant("")}});
      const std::string text = app.Get("ActiveDocument").Get("Content").Get("Text").toString();
      if (FILE* out = std::fopen((std::string(argv[3]) + "." + which + ".txt").c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
      }
      app.Call("Quit");
    }
    return 0;
  }
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() == ".doc") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  Variant reader = wordml::msdoc::CreateWord97ReaderApplication();
  Variant office = office::CreateLibreOfficeApplication();
  int equal = 0, compared = 0;
  for (const auto& path : paths) {
    std::string readerText, officeText, verdict;
    bool readerOk = true, officeOk = true;
    Figures r, o;
    try {
      r = Measure(reader, path);
      readerText = r.Text();
    } catch (const std::exception& e) {
      readerOk = false;
      readerText = e.what();
    }
    try {
      o = Measure(office, path);
      officeText = o.Text();
    } catch (const std::exception& e) {
      officeOk = false;
      officeText = e.what();
    }
    if (!officeOk) {
      verdict = readerOk ? "reader-only" : "both-failed";
    } else if (!readerOk) {
      verdict = "reader-failed";
      ++compared;
    } else {
      ++compared;
      verdict = r.values == o.values ? "equal" : "differs";
      equal += r.values == o.values;
    }
    std::printf("%s\t%s\t%s\t%s\n", std::filesystem::path(path).filename().c_str(), verdict.c_str(),
                readerText.c_str(), officeText.c_str());
    std::fflush(stdout);
  }
  office.Call("Quit");
  std::printf("# %d of %d documents LibreOffice opens are equal (%.1f %%)\n", equal, compared,
              compared ? 100.0 * equal / compared : 0.0);
  return 0;
}
