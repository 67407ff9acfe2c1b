// Costs of password protection: the 100000-round key derivation (paid once per document on
// open and once on save), whole encrypt/decrypt of a typical package, and bulk cipher speed.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "wordml/crypto/agile_encryption.h"
#include "wordml/crypto/crypto_primitives.h"
#include "wordml/crypto/encrypted_package.h"
#include "wordml/crypto/password_hash.h"

namespace {

using namespace plenwick::wordml::crypto;

// About the 90th percentile of the corpus .docx sizes (45 KB; the median is 15 KB).
std::string TypicalPackage() {
  std::ifstream in(std::string(PLENWICK_CORPUS_DIR) +
                       "/docx/docx2python__tests__resources__240-DOP-1013A_Lay_Down_Tubulars.docx",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_AgileKeyDerivation_Sha512_100000(benchmark::State& state) {
  const Bytes salt = RandomBytes(16);
  const SecretBytes password = PasswordUtf16("Secret-1");
  for (auto _ : state) {
    benchmark::DoNotOptimize(IteratedPasswordHash(EVP_sha512(), salt, password, 100000));
  }
}
BENCHMARK(BM_AgileKeyDerivation_Sha512_100000)->Unit(benchmark::kMillisecond);

void BM_StandardKeyDerivation_Sha1_50000(benchmark::State& state) {
  const Bytes salt = RandomBytes(16);
  const SecretBytes password = PasswordUtf16("Secret-1");
  for (auto _ : state) {
    benchmark::DoNotOptimize(IteratedPasswordHash(EVP_sha1(), salt, password, 50000));
  }
}
BENCHMARK(BM_StandardKeyDerivation_Sha1_50000)->Unit(benchmark::kMillisecond);

void BM_EncryptTypicalPackage(benchmark::State& state) {
  const std::string package = TypicalPackage();
  for (auto _ : state) benchmark::DoNotOptimize(EncryptPackage(package, "Secret-1"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
}
BENCHMARK(BM_EncryptTypicalPackage)->Unit(benchmark::kMillisecond);

void BM_DecryptTypicalPackage(benchmark::State& state) {
  const std::string encrypted = EncryptPackage(TypicalPackage(), "Secret-1");
  for (auto _ : state) benchmark::DoNotOptimize(DecryptPackage(encrypted, "Secret-1"));
}
BENCHMARK(BM_DecryptTypicalPackage)->Unit(benchmark::kMillisecond);

// The part that grows with the package: segments, HMAC and compound file, without the spins.
void BM_EncryptBulk_SpinCount1(benchmark::State& state) {
  const std::string package(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(EncryptAgile(package, "Secret-1", 1));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
}
BENCHMARK(BM_EncryptBulk_SpinCount1)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void BM_DecryptBulk_SpinCount1(benchmark::State& state) {
  const AgileOutput out =
      EncryptAgile(std::string(static_cast<std::size_t>(state.range(0)), 'x'), "Secret-1", 1);
  const ByteSpan descriptor = ByteSpan(out.encryptionInfo).From(8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecryptAgile(descriptor, out.encryptedPackage, "Secret-1"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_DecryptBulk_SpinCount1)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
