#pragma once
#include <string_view>
#include <utility>

#include "app/framework/EnumNames.h"

namespace zemora {

// The kinds of board prop.
enum class PropType { Refresh = 0 };

template <>
struct EnumNames<PropType> {
  static constexpr std::pair<PropType, std::string_view> kMembers[] = {{PropType::Refresh, "Refresh"}};
};

}  // namespace zemora
