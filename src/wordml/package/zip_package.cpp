#include "wordml/package/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace plenwick::wordml {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string ArchiveErrorText(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

struct SourceGuard {
  zip_source_t* source;
  ~SourceGuard() {
    if (source) zip_source_free(source);
  }
};

}  // namespace

ZipPackage::ZipPackage(std::string bytes, PackageLimits limits)
    : bytes_(std::move(bytes)), limits_(limits) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    throw PackageError("The package could not be read");
  }
  archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    zip_source_free(source);
    throw PackageError("The document is damaged: its zip package cannot be read (" + why + ")");
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(archive_, 0);
  if (entries < 0 || static_cast<uint64_t>(entries) > limits_.maxEntries) {
    zip_discard(archive_);
    archive_ = nullptr;
    throw PackageError("The document's package holds too many parts to be a document");
  }
}

ZipPackage::~ZipPackage() {
  if (archive_) zip_discard(archive_);
}

int64_t ZipPackage::Locate(std::string_view name) const {
  const std::string key(name);
  return zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
}

bool ZipPackage::Has(std::string_view name) const {
  return replaced_.count(Lower(name)) != 0 || Locate(name) >= 0;
}

std::string ZipPackage::Read(std::string_view name) {
  if (auto it = replaced_.find(Lower(name)); it != replaced_.end()) return it->second;
  const int64_t index = Locate(name);
  if (index < 0) throw PackageError("The document has no part " + std::string(name));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
    throw PackageError("The document is damaged: part " + std::string(name) +
                       " cannot be read (" + ArchiveErrorText(archive_) + ")");
  }
  const uint64_t declared = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  const uint64_t stored = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  const uint64_t budget = std::min(limits_.maxPartSize, limits_.maxExpandedTotal - expandedSoFar_);
  auto refuse = [&] {
    return PackageError("The document is refused: part " + std::string(name) +
                        " would expand beyond a safe size (a zip bomb?)");
  };
  if (declared > budget) throw refuse();
  if (declared > (uint64_t{1} << 20) && declared / std::max<uint64_t>(stored, 1) > limits_.maxRatio) {
    throw refuse();
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    throw PackageError("The document is damaged: part " + std::string(name) +
                       " cannot be opened (" + ArchiveErrorText(archive_) + ")");
  }
  std::string content;
  content.reserve(static_cast<size_t>(declared));
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      const std::string why = zip_error_strerror(zip_file_get_error(file));
      zip_fclose(file);
      throw PackageError("The document is damaged: part " + std::string(name) +
                         " cannot be decompressed (" + why + ")");
    }
    if (n == 0) break;
    // The declared size may lie: the bound holds on what is actually produced.
    if (content.size() + static_cast<uint64_t>(n) > budget) {
      zip_fclose(file);
      throw refuse();
    }
    content.append(buffer, static_cast<size_t>(n));
  }
  zip_fclose(file);
  expandedSoFar_ += content.size();
  return content;
}

void ZipPackage::Replace(std::string_view name, std::string content) {
  const std::string key = Lower(name);
  replaced_[key] = std::move(content);
  replacedNames_[key] = std::string(name);
}

std::string ZipPackage::Save() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!target) throw PackageError("The package could not be written");
  SourceGuard targetGuard{target};
  // The archive takes one reference and drops it on close; the guard holds the other so
  // that the written bytes can be read back.
  zip_source_keep(target);
  zip_error_init(&error);
  zip_t* out = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!out) {
    zip_source_free(target);
    throw PackageError("The package could not be written");
  }

  auto fail = [&](const std::string& what) {
    const std::string why = ArchiveErrorText(out);
    zip_discard(out);
    return PackageError("The package could not be written: " + what + " (" + why + ")");
  };
  auto addBytes = [&](const std::string& name, const std::string& content) {
    zip_source_t* source = zip_source_buffer(out, content.data(), content.size(), 0);
    if (!source) throw fail(name);
    const zip_int64_t idx = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(source);
      throw fail(name);
    }
    zip_set_file_compression(out, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6);
  };

  std::vector<bool> written(replaced_.size(), false);
  const zip_int64_t entries = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const char* raw = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!raw) throw fail("entry name");
    const std::string name = raw;
    const auto it = replaced_.find(Lower(name));
    if (it != replaced_.end()) {
      addBytes(name, it->second);
      written[static_cast<size_t>(std::distance(replaced_.begin(), it))] = true;
      continue;
    }
    // Copying the whole entry from the source archive passes its compressed data through.
    zip_source_t* source =
        zip_source_zip(out, archive_, static_cast<zip_uint64_t>(i), 0, 0, 0);
    if (!source) throw fail(name);
    if (zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
      zip_source_free(source);
      throw fail(name);
    }
  }
  size_t k = 0;
  for (const auto& [key, content] : replaced_) {
    if (!written[k++]) addBytes(replacedNames_.at(key), content);
  }
  if (zip_close(out) != 0) throw fail("closing");

  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(target, &st) != 0 || zip_source_open(target) != 0) {
    throw PackageError("The package could not be written");
  }
  std::string result(static_cast<size_t>(st.size), '\0');
  const zip_int64_t n = zip_source_read(target, result.data(), result.size());
  zip_source_close(target);
  if (n < 0 || static_cast<uint64_t>(n) != st.size) {
    throw PackageError("The package could not be written");
  }
  return result;
}

}  // namespace plenwick::wordml
