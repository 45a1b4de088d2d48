#pragma once
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

// Independent answers from the openssl command line, for tests that check
// the client's payloads without its own crypto.
namespace openssl_cli {

// Every payload key of a loopback address: its domain is "" (no suffix
// matches "127.0.0.1:PORT"), and MD5("") = d41d8cd98f00b204e9800998ecf8427e
// gives the key text (first half) and the IV text (second half).
inline constexpr const char* kLoopbackKeyText = "d41d8cd98f00b204";
inline constexpr const char* kLoopbackIvText = "e9800998ecf8427e";

// The hex of a key text's characters: the key bytes are the text's bytes.
inline std::string HexOfText(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Runs "openssl ARGS <file_flag>FILE" on input, giving its stdout.
inline std::string Run(const std::string& args, const std::string& input, const std::string& file_flag = "-in ") {
  char path[] = "/tmp/zemora-openssl-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "<mkstemp failed>";
  bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  close(fd);
  if (!written) {
    unlink(path);
    return "<write failed>";
  }
  std::string command = "openssl " + args + " " + file_flag + "'" + path + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  unlink(path);
  return out;
}

inline std::string Cipher(const char* direction) {
  return std::string("enc -aes-128-cbc ") + direction + " -K " + HexOfText(kLoopbackKeyText) + " -iv " +
         HexOfText(kLoopbackIvText) + " -base64 -A";
}

// AES-128-CBC with PKCS#7 padding under the loopback key, as standard Base64.
inline std::string EncryptForLoopback(const std::string& plain) { return Run(Cipher("-e"), plain); }
inline std::string DecryptFromLoopback(const std::string& base64) { return Run(Cipher("-d"), base64); }

// 32 lowercase hex digits.
inline std::string Md5(const std::string& text) { return Run("dgst -md5 -r", text, "").substr(0, 32); }

}  // namespace openssl_cli
