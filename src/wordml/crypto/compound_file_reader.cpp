#include "wordml/crypto/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/crypto/gsf_support.h"

namespace plenwick::wordml::crypto {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool HasCompoundSignature(std::string_view bytes) {
  static const char kSignature[8] = {'\xD0', '\xCF', '\x11', '\xE0',
                                     '\xA1', '\xB1', '\x1A', '\xE1'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

struct CompoundFileReader::State {
  GObjectPtr<GsfInput> source;
  GObjectPtr<GsfInfile> root;

  // Opens the root storage on `source`; raises EncryptionError when it is no compound file.
  void Open(GsfInput* input) {
    source.reset(input);
    GError* error = nullptr;
    root.reset(source ? gsf_infile_msole_new(source.get(), &error) : nullptr);
    if (error) g_error_free(error);
    if (!root) throw EncryptionError(messages::Damaged("its compound file structure is broken"));
  }

  // The stream (or, with wantStorage, the storage) at a '/'-separated path, or null when
  // there is none.
  GObjectPtr<GsfInput> Child(std::string_view path, bool wantStorage = false) const {
    GsfInfile* storage = root.get();
    GObjectPtr<GsfInfile> held;  // keeps the current storage alive while descending
    for (;;) {
      const auto slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      const bool last = slash == std::string_view::npos;
      GObjectPtr<GsfInput> entry = Entry(storage, name, !last || wantStorage);
      if (!entry || last) return entry;
      held.reset(GSF_INFILE(entry.release()));
      storage = held.get();
      path.remove_prefix(slash + 1);
    }
  }

  // The child of a storage that is a storage (or a stream) of that name.
  static GObjectPtr<GsfInput> Entry(GsfInfile* storage, std::string_view name, bool wantStorage) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
      const char* childName = gsf_infile_name_by_index(storage, i);
      if (!childName || !SameName(childName, name)) continue;
      GObjectPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
      const bool isStorage = child && GSF_IS_INFILE(child.get()) &&
                             gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
      if (child && isStorage == wantStorage) return child;
    }
    return GObjectPtr<GsfInput>();
  }
};

CompoundFileReader::CompoundFileReader(std::string_view bytes) : state_(std::make_unique<State>()) {
  EnsureGsfReady();
  if (!HasCompoundSignature(bytes)) {
    throw EncryptionError(messages::Damaged("it is not a compound file"));
  }
  state_->Open(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                     static_cast<gsf_off_t>(bytes.size()), FALSE));
}

CompoundFileReader::CompoundFileReader(const std::string& path, FromFile)
    : state_(std::make_unique<State>()) {
  EnsureGsfReady();
  GError* error = nullptr;
  GsfInput* file = gsf_input_stdio_new(path.c_str(), &error);
  if (error) g_error_free(error);
  if (!file) throw EncryptionError(messages::Damaged("the file cannot be read"));
  state_->Open(file);
}

CompoundFileReader CompoundFileReader::OpenFile(const std::string& path) {
  return CompoundFileReader(path, FromFile{});
}

CompoundFileReader::~CompoundFileReader() = default;

bool CompoundFileReader::HasStream(std::string_view name) const {
  return static_cast<bool>(state_->Child(name));
}

std::optional<Bytes> CompoundFileReader::ReadStream(std::string_view name,
                                                    std::size_t maxSize) const {
  GObjectPtr<GsfInput> stream = state_->Child(name);
  if (!stream) return std::nullopt;
  const gsf_off_t size = gsf_input_size(stream.get());
  if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) {
    throw EncryptionError(messages::Damaged("a stream is larger than the file"));
  }
  Bytes out(static_cast<std::size_t>(size));
  constexpr std::size_t kChunk = 1 << 16;
  for (std::size_t at = 0; at < out.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, out.size() - at);
    if (!gsf_input_read(stream.get(), n, out.data() + at)) {
      throw EncryptionError(messages::Damaged("a stream cannot be read"));
    }
  }
  return out;
}

std::optional<Bytes> CompoundFileReader::ReadStreamStart(std::string_view name,
                                                         std::size_t count) const {
  GObjectPtr<GsfInput> stream = state_->Child(name);
  if (!stream) return std::nullopt;
  const gsf_off_t size = gsf_input_size(stream.get());
  if (size < 0) return std::nullopt;
  Bytes out(std::min<std::size_t>(count, static_cast<std::size_t>(size)));
  if (!out.empty() && !gsf_input_read(stream.get(), out.size(), out.data())) return std::nullopt;
  return out;
}

std::optional<int> CompoundFileReader::StorageEntryCount(std::string_view name) const {
  GObjectPtr<GsfInput> storage = state_->Child(name, true);
  if (!storage) return std::nullopt;
  return gsf_infile_num_children(GSF_INFILE(storage.get()));
}

}  // namespace plenwick::wordml::crypto
