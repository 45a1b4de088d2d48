#include "tools/packer/BundleCipher.h"

#include <map>

namespace zemora::packer {
namespace {

std::map<std::string, BundleCiphers::Factory>& Table() {
  static std::map<std::string, BundleCiphers::Factory> table = {
      {"identity", [] { return std::make_unique<IdentityCipher>(); }},
  };
  return table;
}

}  // namespace

void BundleCiphers::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }

std::unique_ptr<BundleCipher> BundleCiphers::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

std::vector<std::string> BundleCiphers::Names() {
  std::vector<std::string> names;
  for (auto& [name, factory] : Table()) names.push_back(name);
  return names;
}

}  // namespace zemora::packer
