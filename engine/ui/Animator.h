#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A component that animation events can call by method name. Returns true
// when it knows the method (and has called it).
class AnimationEventTarget {
 public:
  virtual ~AnimationEventTarget() = default;
  virtual bool InvokeAnimationEvent(const std::string& method) = 0;
};

struct AnimationEvent {
  float time = 0;
  std::string component;  // type name of the target component; empty: any target
  std::string method;
};

struct AnimationClip {
  std::string name;     // the state Play() names; the trigger when absent
  std::string trigger;  // the trigger that starts it; may be empty
  float duration = 0;
  std::vector<AnimationEvent> events;  // kept in time order
};

// Plays timed clips on scaled time. A clip starts from its trigger (on the
// next Update) or from Play(state); its events call methods of components on
// the same object as their times pass. Only timing and events are modelled:
// the clips move nothing themselves.
//   {"type":"Animator","clips":[{"trigger":"close","duration":0.25,
//     "events":[{"time":0.25,"component":"ZEMORA_RewardView","method":"Close"}]}]}
class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void Update() override;

  void AddClip(AnimationClip clip);
  const std::vector<AnimationClip>& clips() const { return clips_; }

  // A trigger no clip listens to stays set and does nothing.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // Starts the clip of that state from its beginning; a warning if there is none.
  void Play(const std::string& stateName);

  // The clip playing, or empty.
  const std::string& currentState() const { return current_name_; }
  bool isPlaying() const { return playing_ >= 0; }
  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s; }

 private:
  void StartClip(int clip);
  void Fire(const AnimationEvent& e);

  std::vector<AnimationClip> clips_;
  std::vector<std::string> triggers_;
  int playing_ = -1;
  std::string current_name_;
  float elapsed_ = 0;
  std::size_t next_event_ = 0;
  // Bumped by each start, so a restart from inside an event is noticed.
  unsigned generation_ = 0;
  float speed_ = 1;
};

}  // namespace engine
