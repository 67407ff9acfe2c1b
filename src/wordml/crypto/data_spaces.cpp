#include "wordml/crypto/data_spaces.h"

#include <string_view>

#include "wordml/crypto/byte_span.h"

namespace plenwick::wordml::crypto {

namespace {

const char kStorage[] =
    "\x06"
    "DataSpaces/";
const char kDataSpaceName[] = "StrongEncryptionDataSpace";
const char kTransformName[] = "StrongEncryptionTransform";

// A length-prefixed UTF-16LE string (ASCII here), padded to a multiple of 4 bytes.
void AppendString(Bytes& out, std::string_view text) {
  AppendLe32(out, static_cast<std::uint32_t>(text.size() * 2));
  for (char c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  while (out.size() % 4 != 0) out.push_back(0);
}

// Reader, updater and writer versions, each 1.0.
void AppendVersions(Bytes& out) {
  for (int i = 0; i < 3; ++i) AppendLe32(out, 1);
}

Bytes VersionStream() {
  Bytes out;
  AppendString(out, "Microsoft.Container.DataSpaces");
  AppendVersions(out);
  return out;
}

Bytes DataSpaceMapStream() {
  Bytes entry;
  AppendLe32(entry, 1);  // one reference component
  AppendLe32(entry, 0);  // ... which is a stream
  AppendString(entry, "EncryptedPackage");
  AppendString(entry, kDataSpaceName);
  Bytes out;
  AppendLe32(out, 8);  // header length
  AppendLe32(out, 1);  // one map entry
  AppendLe32(out, static_cast<std::uint32_t>(entry.size() + 4));
  out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

Bytes DataSpaceDefinitionStream() {
  Bytes out;
  AppendLe32(out, 8);  // header length
  AppendLe32(out, 1);  // one transform
  AppendString(out, kTransformName);
  return out;
}

Bytes PrimaryTransformStream() {
  Bytes id;
  AppendLe32(id, 1);  // transform type
  AppendString(id, "{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}");
  Bytes out;
  AppendLe32(out, static_cast<std::uint32_t>(id.size() + 4));
  out.insert(out.end(), id.begin(), id.end());
  AppendString(out, "Microsoft.Container.EncryptionTransform");
  AppendVersions(out);
  AppendLe32(out, 0);  // encryption name: empty
  AppendLe32(out, 0);  // block size
  AppendLe32(out, 0);  // cipher mode
  AppendLe32(out, 4);  // reserved, always 4
  return out;
}

}  // namespace

std::vector<CompoundStream> DataSpacesStreams() {
  const std::string storage = kStorage;
  return {
      {storage + "Version", VersionStream()},
      {storage + "DataSpaceMap", DataSpaceMapStream()},
      {storage + "DataSpaceInfo/" + kDataSpaceName, DataSpaceDefinitionStream()},
      {storage + "TransformInfo/" + kTransformName + "/\x06Primary", PrimaryTransformStream()},
  };
}

}  // namespace plenwick::wordml::crypto
