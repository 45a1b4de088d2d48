#include "engine/native/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

namespace engine {
namespace {

struct Facts {
  std::string model;
  std::string name;
  std::string os;
  std::string release;
  std::string major;
};

std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trimmed(line);
}

Facts Read() {
  Facts f;
  utsname u{};
  if (uname(&u) == 0) {
    f.release = u.release;
    f.os = std::string(u.sysname) + " " + u.release;
    f.model = ReadFirstLine("/sys/class/dmi/id/product_name");
    if (f.model.empty()) f.model = std::string(u.sysname) + " " + u.machine;
    f.name = u.nodename;
  }
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) f.name = host;
  for (char c : f.release) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    f.major += c;
  }
  return f;
}

const Facts& Get() {
  static const Facts facts = Read();
  return facts;
}

}  // namespace

const std::string& SystemInfo::deviceModel() { return Get().model; }
const std::string& SystemInfo::deviceName() { return Get().name; }
const std::string& SystemInfo::operatingSystem() { return Get().os; }
const std::string& SystemInfo::osRelease() { return Get().release; }
const std::string& SystemInfo::osMajorVersion() { return Get().major; }

}  // namespace engine
