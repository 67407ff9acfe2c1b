#include "wordml/crypto/agile_descriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "wordml/crypto/crypto_messages.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/xml/xml_tree.h"

namespace plenwick::wordml::crypto {

namespace {

constexpr char kPasswordKeyEncryptorUri[] =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";

[[noreturn]] void Broken(const std::string& what) {
  throw EncryptionError(messages::Damaged("its encryption descriptor " + what));
}

// Element names compare without their namespace prefix: writers choose prefixes freely.
bool IsNamed(const pugi::xml_node& node, const char* localName) {
  const char* name = node.name();
  const char* colon = std::strchr(name, ':');
  return std::strcmp(colon ? colon + 1 : name, localName) == 0;
}

pugi::xml_node ChildNamed(const pugi::xml_node& parent, const char* localName) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && IsNamed(child, localName)) return child;
  }
  return {};
}

std::uint32_t Number(const pugi::xml_node& node, const char* attribute) {
  const pugi::xml_attribute a = node.attribute(attribute);
  if (!a) Broken(std::string("lacks ") + attribute);
  const char* text = a.value();
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value > 0xFFFFFFFFul || text[0] == '-') {
    Broken(std::string("has a bad ") + attribute);
  }
  return static_cast<std::uint32_t>(value);
}

Bytes Binary(const pugi::xml_node& node, const char* attribute) {
  const pugi::xml_attribute a = node.attribute(attribute);
  Bytes out;
  if (!a || !Base64Decode(a.value(), out)) Broken(std::string("has a bad ") + attribute);
  return out;
}

AgileParameters Parameters(const pugi::xml_node& node) {
  AgileParameters p;
  p.saltSize = Number(node, "saltSize");
  p.blockSize = Number(node, "blockSize");
  p.keyBits = Number(node, "keyBits");
  p.hashSize = Number(node, "hashSize");
  p.cipherAlgorithm = node.attribute("cipherAlgorithm").value();
  p.cipherChaining = node.attribute("cipherChaining").value();
  p.hashAlgorithm = node.attribute("hashAlgorithm").value();
  p.salt = Binary(node, "saltValue");
  return p;
}

void AppendParameters(std::string& xml, const AgileParameters& p) {
  xml += " saltSize=\"" + std::to_string(p.saltSize) + "\" blockSize=\"" +
         std::to_string(p.blockSize) + "\" keyBits=\"" + std::to_string(p.keyBits) +
         "\" hashSize=\"" + std::to_string(p.hashSize) + "\" cipherAlgorithm=\"" +
         p.cipherAlgorithm + "\" cipherChaining=\"" + p.cipherChaining + "\" hashAlgorithm=\"" +
         p.hashAlgorithm + "\" saltValue=\"" + Base64Encode(p.salt) + "\"";
}

}  // namespace

AgileDescriptor ParseAgileDescriptor(ByteSpan xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data, xml.size)) Broken("is not well-formed XML");
  const pugi::xml_node encryption = document.document_element();
  if (!IsNamed(encryption, "encryption")) Broken("has no encryption element");

  AgileDescriptor descriptor;
  const pugi::xml_node keyData = ChildNamed(encryption, "keyData");
  if (!keyData) Broken("has no keyData element");
  descriptor.keyData = Parameters(keyData);

  if (const pugi::xml_node integrity = ChildNamed(encryption, "dataIntegrity")) {
    descriptor.dataIntegrity = AgileDataIntegrity{Binary(integrity, "encryptedHmacKey"),
                                                  Binary(integrity, "encryptedHmacValue")};
  }

  for (pugi::xml_node encryptor : ChildNamed(encryption, "keyEncryptors").children()) {
    if (encryptor.type() != pugi::node_element || !IsNamed(encryptor, "keyEncryptor") ||
        std::strcmp(encryptor.attribute("uri").value(), kPasswordKeyEncryptorUri) != 0) {
      continue;
    }
    const pugi::xml_node key = ChildNamed(encryptor, "encryptedKey");
    if (!key) Broken("has an empty password key encryptor");
    AgilePasswordKey passwordKey;
    passwordKey.params = Parameters(key);
    passwordKey.spinCount = Number(key, "spinCount");
    passwordKey.encryptedVerifierHashInput = Binary(key, "encryptedVerifierHashInput");
    passwordKey.encryptedVerifierHashValue = Binary(key, "encryptedVerifierHashValue");
    passwordKey.encryptedKeyValue = Binary(key, "encryptedKeyValue");
    descriptor.passwordKey = std::move(passwordKey);
    break;
  }
  return descriptor;
}

std::string WriteAgileDescriptor(const AgileDescriptor& d) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\""
      " xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\""
      " xmlns:c=\"http://schemas.microsoft.com/office/2006/keyEncryptor/certificate\">"
      "<keyData";
  AppendParameters(xml, d.keyData);
  xml += "/>";
  if (d.dataIntegrity) {
    xml += "<dataIntegrity encryptedHmacKey=\"" + Base64Encode(d.dataIntegrity->encryptedHmacKey) +
           "\" encryptedHmacValue=\"" + Base64Encode(d.dataIntegrity->encryptedHmacValue) + "\"/>";
  }
  xml += "<keyEncryptors>";
  if (d.passwordKey) {
    const AgilePasswordKey& k = *d.passwordKey;
    xml += std::string("<keyEncryptor uri=\"") + kPasswordKeyEncryptorUri +
           "\"><p:encryptedKey spinCount=\"" + std::to_string(k.spinCount) + "\"";
    AppendParameters(xml, k.params);
    xml += " encryptedVerifierHashInput=\"" + Base64Encode(k.encryptedVerifierHashInput) +
           "\" encryptedVerifierHashValue=\"" + Base64Encode(k.encryptedVerifierHashValue) +
           "\" encryptedKeyValue=\"" + Base64Encode(k.encryptedKeyValue) + "\"/></keyEncryptor>";
  }
  xml += "</keyEncryptors></encryption>";
  return xml;
}

}  // namespace plenwick::wordml::crypto
