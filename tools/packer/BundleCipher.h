#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zemora::packer {

// Encrypts one whole bundle file. The game's decryption service undoes it.
class BundleCipher {
 public:
  virtual ~BundleCipher() = default;
  virtual std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain) const = 0;
};

// Leaves bundles plain.
class IdentityCipher : public BundleCipher {
 public:
  std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain) const override { return plain; }
};

// The game's bundle cipher (AES-256-CBC, key from an application identifier).
class AesBundleCipher : public BundleCipher {
 public:
  explicit AesBundleCipher(std::string applicationIdentifier) : identifier_(std::move(applicationIdentifier)) {}
  std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain) const override;

 private:
  std::string identifier_;
};

// What a cipher may take from the packing run.
struct CipherParameters {
  std::string app_identifier;
};

// Ciphers by the name the packer's --cipher flag takes. The built-in ones are
// listed in BundleCipher.cpp; a new cipher is one entry there.
class BundleCiphers {
 public:
  using Factory = std::function<std::unique_ptr<BundleCipher>()>;
  using ParameterizedFactory = std::function<std::unique_ptr<BundleCipher>(const CipherParameters&)>;
  static constexpr const char* kDefault = "identity";

  static void Register(const std::string& name, Factory factory);
  static void Register(const std::string& name, ParameterizedFactory factory);
  // Null when no cipher has that name.
  static std::unique_ptr<BundleCipher> Create(const std::string& name, const CipherParameters& parameters = {});
  static std::vector<std::string> Names();
};

}  // namespace zemora::packer
