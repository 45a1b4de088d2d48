/*
 * Builds the message for an unreadable JSON member from its key, found type and wanted type.
 */
#include "engine/text/JsonRead.h"

namespace engine::json_read {

std::string UnreadableMessage(std::string_view key, std::string_view json_type, std::string_view wanted) {
  std::string out = "the member \"";
  out.append(key).append("\" (").append(json_type).append(") cannot be read as ").append(wanted);
  return out;
}

}  // namespace engine::json_read
