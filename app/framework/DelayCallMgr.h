#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace Sundry {

// Delayed calls as routines on a persistent "DelayCallMgr" object; a keyed
// call replaces the pending one of the same key. Main thread only.
class DelayCallMgr : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  const char* TypeName() const override { return "DelayCallMgr"; }

  // Creates the object when it is missing or destroyed.
  static DelayCallMgr* Instance();

  // Runs callback after delay seconds of game time. A key's entry stays after
  // the call has run, until the key is reused, cancelled or cleared.
  void Call(const std::string& key, float delay, Action callback);
  void Call(float delay, Action callback);
  void Cancel(const std::string& key);
  // Stops every call, keyed or not.
  void Clear();
  // Runs callback once routine has finished; with no running routine, a frame later.
  void WaitCoroutine(const engine::Coroutine& routine, Action callback);

  bool Has(const std::string& key) const { return calls_.count(key) != 0; }

 private:
  std::map<std::string, engine::Coroutine> calls_;
};

}  // namespace Sundry
