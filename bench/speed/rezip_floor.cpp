// The least work any in-place batch edit of a package must do: open it, decompress and
// recompress the main document part, copy every other entry raw, write a temporary file
// and rename it over the original. Prints documents per second.

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Rewrite(const std::string& path) {
  int error = 0;
  zip_t* in = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!in) return false;
  const std::string temp = path + ".floor-tmp";
  zip_t* out = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!out) {
    zip_discard(in);
    return false;
  }
  bool ok = true;
  std::vector<std::vector<char>> buffers;  // kept alive until zip_close
  const zip_int64_t entries = zip_get_num_entries(in, 0);
  for (zip_int64_t i = 0; i < entries && ok; ++i) {
    const char* name = zip_get_name(in, i, 0);
    zip_source_t* source = nullptr;
    if (std::string(name) == "word/document.xml") {
      zip_stat_t st;
      zip_stat_index(in, i, 0, &st);
      buffers.emplace_back(st.size);
      zip_file_t* f = zip_fopen_index(in, i, 0);
      ok = f && zip_fread(f, buffers.back().data(), st.size) == static_cast<zip_int64_t>(st.size);
      if (f) zip_fclose(f);
      source = zip_source_buffer(out, buffers.back().data(), buffers.back().size(), 0);
    } else {
      source = zip_source_zip(out, in, i, ZIP_FL_COMPRESSED, 0, -1);
    }
    ok = ok && source && zip_file_add(out, name, source, ZIP_FL_ENC_UTF_8) >= 0;
  }
  ok = ok && zip_close(out) == 0;
  if (!ok) zip_discard(out);
  zip_discard(in);
  return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  int done = 0, failed = 0;
  for (int i = 1; i < argc; ++i) (Rewrite(argv[i]) ? done : failed)++;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("rezip floor: %d documents (%d failed) in %.2f s = %.1f documents/s\n", done, failed,
              seconds, done / seconds);
  return 0;
}
