#pragma once
// OLE2 compound files (through libgsf): reading the streams and storages of a file in
// memory or on disk, and writing a file from a list of streams. The one place the program
// opens compound files.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordml/crypto/secret_bytes.h"

namespace plenwick::wordml::crypto {

// True when the bytes start with the compound file signature.
bool HasCompoundSignature(std::string_view bytes);

class CompoundFileReader {
 public:
  // Raises EncryptionError when the bytes are not a readable compound file. The bytes must
  // outlive the reader.
  explicit CompoundFileReader(std::string_view bytes);
  // Reads the file at `path` as it is needed, never all of it at once (documents can be
  // large). Raises EncryptionError when it cannot be read or is not a compound file.
  static CompoundFileReader OpenFile(const std::string& path);
  ~CompoundFileReader();
  CompoundFileReader(const CompoundFileReader&) = delete;
  CompoundFileReader& operator=(const CompoundFileReader&) = delete;

  // A name is a path from the root, storages separated by '/'. Names compare without regard
  // to case, as compound files define them.
  bool HasStream(std::string_view name) const;
  // The whole stream, or nullopt when there is none of that name. Raises EncryptionError when
  // the stream is unreadable or longer than maxSize.
  std::optional<Bytes> ReadStream(std::string_view name, std::size_t maxSize) const;
  // The first bytes of a stream (fewer when it is shorter); nullopt when missing or unreadable.
  std::optional<Bytes> ReadStreamStart(std::string_view name, std::size_t count) const;
  // How many streams and storages the storage of that name holds; nullopt when there is
  // no such storage.
  std::optional<int> StorageEntryCount(std::string_view name) const;

 private:
  struct FromFile {};
  CompoundFileReader(const std::string& path, FromFile);

  struct State;
  std::unique_ptr<State> state_;
};

struct CompoundStream {
  std::string path;  // storages separated by '/', e.g. "\x06" "DataSpaces/Version"
  Bytes data;
};

// The bytes of a compound file holding these streams (storages are made as needed).
std::string WriteCompoundFile(const std::vector<CompoundStream>& streams);

}  // namespace plenwick::wordml::crypto
