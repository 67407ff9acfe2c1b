#include "wordml/crypto/compound_file.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <map>

#include "wordml/crypto/encrypted_package.h"
#include "wordml/crypto/gsf_support.h"

namespace plenwick::wordml::crypto {

namespace {

[[noreturn]] void WriteFailed() {
  throw EncryptionError("The encrypted document could not be assembled in memory.");
}

// Storages by path ("" is the root); each owns a reference and is closed after its children.
class StorageTree {
 public:
  explicit StorageTree(GsfOutfile* root) { storages_[""] = root; }
  ~StorageTree() {
    for (auto& [path, storage] : storages_) {
      if (!path.empty()) g_object_unref(storage);
    }
  }
  StorageTree(const StorageTree&) = delete;
  StorageTree& operator=(const StorageTree&) = delete;

  GsfOutfile* StorageFor(const std::string& path) {
    auto found = storages_.find(path);
    if (found != storages_.end()) return found->second;
    const auto slash = path.rfind('/');
    GsfOutfile* parent = StorageFor(slash == std::string::npos ? "" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    GsfOutput* child = gsf_outfile_new_child(parent, name.c_str(), TRUE);
    if (!child) WriteFailed();
    storages_[path] = GSF_OUTFILE(child);
    return GSF_OUTFILE(child);
  }

  // Closes the storages, deepest first (longer paths sort after their parents).
  bool CloseAll() {
    bool ok = true;
    for (auto it = storages_.rbegin(); it != storages_.rend(); ++it) {
      if (!gsf_output_is_closed(GSF_OUTPUT(it->second)) &&
          !gsf_output_close(GSF_OUTPUT(it->second))) {
        ok = false;
      }
    }
    return ok;
  }

 private:
  std::map<std::string, GsfOutfile*> storages_;
};

}  // namespace

std::string WriteCompoundFile(const std::vector<CompoundStream>& streams) {
  EnsureGsfReady();
  GObjectPtr<GsfOutput> sink(gsf_output_memory_new());
  if (!sink) WriteFailed();
  GObjectPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
  if (!root) WriteFailed();
  {
    StorageTree storages(root.get());
    for (const CompoundStream& stream : streams) {
      const auto slash = stream.path.rfind('/');
      GsfOutfile* parent =
          storages.StorageFor(slash == std::string::npos ? "" : stream.path.substr(0, slash));
      const std::string name =
          slash == std::string::npos ? stream.path : stream.path.substr(slash + 1);
      GObjectPtr<GsfOutput> child(gsf_outfile_new_child(parent, name.c_str(), FALSE));
      if (!child || !gsf_output_write(child.get(), stream.data.size(), stream.data.data()) ||
          !gsf_output_close(child.get())) {
        WriteFailed();
      }
    }
    if (!storages.CloseAll()) WriteFailed();
  }
  if (!gsf_output_is_closed(sink.get()) && !gsf_output_close(sink.get())) WriteFailed();
  const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  const gsf_off_t size = gsf_output_size(sink.get());
  if (!bytes || size <= 0) WriteFailed();
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

}  // namespace plenwick::wordml::crypto
