#include "tools/packer/BundleCipher.h"

#include <map>

#include "app/startup/BundleCrypto.h"

namespace zemora::packer {
namespace {

std::map<std::string, BundleCiphers::ParameterizedFactory>& Table() {
  static std::map<std::string, BundleCiphers::ParameterizedFactory> table = {
      {"identity", [](const CipherParameters&) { return std::make_unique<IdentityCipher>(); }},
      {"aes-256-cbc", [](const CipherParameters& p) { return std::make_unique<AesBundleCipher>(p.app_identifier); }},
  };
  return table;
}

}  // namespace

std::vector<std::uint8_t> AesBundleCipher::Encrypt(const std::vector<std::uint8_t>& plain) const {
  return zemora::BundleCrypto::Encrypt(plain, identifier_);
}

void BundleCiphers::Register(const std::string& name, Factory factory) {
  Table()[name] = [factory = std::move(factory)](const CipherParameters&) { return factory(); };
}

void BundleCiphers::Register(const std::string& name, ParameterizedFactory factory) {
  Table()[name] = std::move(factory);
}

std::unique_ptr<BundleCipher> BundleCiphers::Create(const std::string& name, const CipherParameters& parameters) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second(parameters);
}

std::vector<std::string> BundleCiphers::Names() {
  std::vector<std::string> names;
  for (auto& [name, factory] : Table()) names.push_back(name);
  return names;
}

}  // namespace zemora::packer
