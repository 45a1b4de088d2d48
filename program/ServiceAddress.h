#pragma once
#include <string>
#include <string_view>

namespace zemora {

// What keeps url from being the SDK's service address, or empty when nothing
// does: it is an http:// or https:// address with a host and, when it names
// one, a port from 1 to 65535, with no user or password in it and no blanks.
std::string ServiceAddressProblem(std::string_view url);

}  // namespace zemora
