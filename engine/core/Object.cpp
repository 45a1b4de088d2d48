/*
 * Creates the token whose expiry makes handles read as missing.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : token_(std::make_shared<char>(0)) {}
Object::~Object() = default;

}  // namespace engine
