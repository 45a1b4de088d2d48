#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  speed_ = engine::FieldValue(f, "speed", speed_);
  auto it = f.find("clips");
  if (it == f.end() || !it->is_array()) return;
  for (const auto& c : *it) {
    AnimationClip clip;
    clip.trigger = engine::FieldValue(c, "trigger", std::string());
    clip.name = engine::FieldValue(c, "name", clip.trigger);
    clip.duration = engine::FieldValue(c, "duration", 0.0f);
    if (auto ev = c.find("events"); ev != c.end() && ev->is_array()) {
      for (const auto& e : *ev) {
        clip.events.push_back({engine::FieldValue(e, "time", 0.0f), engine::FieldValue(e, "component", std::string()),
                               engine::FieldValue(e, "method", std::string())});
      }
    }
    AddClip(std::move(clip));
  }
}

void Animator::AddClip(AnimationClip clip) {
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  clips_.push_back(std::move(clip));
  ++generation_;  // a playing clip's reference may have moved
}

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(const std::string& stateName) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == stateName) {
      StartClip(static_cast<int>(i));
      return;
    }
  }
  Log::Warning("Animator on " + gameObject()->name() + ": no state \"" + stateName + "\"");
}

void Animator::StartClip(int clip) {
  playing_ = clip;
  current_name_ = clips_[static_cast<std::size_t>(clip)].name;
  elapsed_ = 0;
  next_event_ = 0;
  ++generation_;
}

void Animator::Update() {
  // Triggers are consumed by the clips that listen to them, in the order set.
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.trigger == *it; });
    if (clip == clips_.end()) {
      ++it;
      continue;
    }
    it = triggers_.erase(it);
    StartClip(static_cast<int>(clip - clips_.begin()));
  }
  if (playing_ < 0) return;

  elapsed_ += Time::deltaTime() * speed_;
  const AnimationClip& clip = clips_[static_cast<std::size_t>(playing_)];
  const bool finished = elapsed_ >= clip.duration;
  const unsigned generation = generation_;
  Handle<Component> self(this);
  while (next_event_ < clip.events.size() && (finished || clip.events[next_event_].time <= elapsed_)) {
    const AnimationEvent event = clip.events[next_event_++];
    Fire(event);
    // The event may have destroyed this animator or restarted it.
    if (!self || IsDestroying() || generation != generation_) return;
  }
  if (finished) {
    playing_ = -1;
    current_name_.clear();
  }
}

void Animator::Fire(const AnimationEvent& e) {
  // Snapshot: a handler may add or remove components.
  std::vector<Handle<Component>> candidates;
  for (auto& c : gameObject()->components()) {
    if (e.component.empty() || e.component == c->TypeName()) candidates.push_back(c.get());
  }
  for (auto& h : candidates) {
    auto* target = h ? dynamic_cast<AnimationEventTarget*>(h.Get()) : nullptr;
    if (!target) continue;
    bool handled = false;
    auto where = [&] { return "animation event " + e.component + "." + e.method; };
    if (!CatchAndLog(where, [&] { handled = target->InvokeAnimationEvent(e.method); }) || handled) return;
  }
  Log::Warning("Animator on " + gameObject()->name() + ": animation event \"" + e.method + "\" has no receiver" +
               (e.component.empty() ? std::string() : " in " + e.component));
}

}  // namespace engine
