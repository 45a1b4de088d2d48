#pragma once
#include <string>

#include "engine/core/Event.h"

namespace QOR {

// Raised by a view root when its stack changes: the root's name and how many
// views it now holds. Nothing in the program listens.
class ViewEvents {
 public:
  static engine::Event<const std::string&, int>& OnViewChanged();
  static void Raise(const std::string& viewName, int count) { OnViewChanged().Invoke(viewName, count); }
};

}  // namespace QOR
