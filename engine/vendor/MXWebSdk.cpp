#include "engine/vendor/MXWebSdk.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/JavaObjectState.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/VendorThread.h"

namespace engine {
namespace {

namespace names = mx_web_sdk;
using Outcome = MXWebSdkScript::Outcome;

struct WebSdkState : EngineService {
  MXWebSdkScript script;
  CallRecorder recorder;
  std::mutex mutex;
  std::vector<std::string> pages;
  JavaProxyRef last;
  // Last, so that it stops before the rest goes.
  VendorThread thread;
};

WebSdkState& State() { return Engine::Current().Service<WebSdkState>(); }

std::string ArgsText(const JavaArgs& args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + JavaValueText(args[i]);
  return out;
}

// One listener call on the SDK's thread, recorded as it is made.
void Call(WebSdkState& state, const JavaProxyRef& listener, int delayMs, std::string method, JavaArgs args = {}) {
  state.thread.Post(delayMs, [&state, listener, method = std::move(method), args = std::move(args)] {
    std::vector<std::string> texts;
    for (const JavaValue& a : args) texts.push_back(JavaValueText(a));
    state.recorder.Record(method, texts);
    if (!listener) return;
    try {
      listener->Invoke(method, args);
    } catch (const std::exception& e) {
      Log::Error(std::string("MXWebSDK: the listener threw from ") + method + ": " + e.what());
    }
  });
}

void Close(WebSdkState& state, const JavaProxyRef& listener, int delayMs, bool rewarded, bool doubled) {
  Call(state, listener, delayMs, names::kOnPageClose, {rewarded, rewarded && doubled});
  if (state.script.duplicateClose) Call(state, listener, delayMs, names::kOnPageClose, {rewarded, rewarded && doubled});
}

// What the page does once its address answered (or did not).
void Play(WebSdkState& state, const JavaProxyRef& listener, const std::string& url, bool loaded, int watchMs) {
  const MXWebSdkScript& script = state.script;
  Call(state, listener, 0, names::kOnPageStart);
  if (!loaded || script.outcome == Outcome::Error) {
    Call(state, listener, 0, names::kOnPageError, {url, loaded ? url + "#error" : url});
    Close(state, listener, 0, false, false);
    return;
  }
  Call(state, listener, 0, names::kOnPageLoad);
  switch (script.outcome) {
    case Outcome::Reward:
      if (script.doubled) Call(state, listener, watchMs, names::kOnDoubleShow);
      if (script.doubled) Call(state, listener, watchMs, names::kOnDoubleGoClick);
      Close(state, listener, watchMs, true, script.doubled);
      return;
    case Outcome::NoReward:
      Call(state, listener, watchMs, names::kOnStayShow);
      Call(state, listener, watchMs, names::kOnStayDismiss);
      Close(state, listener, watchMs, false, false);
      return;
    case Outcome::CloseAtOnce:
      Close(state, listener, 0, false, false);
      return;
    case Outcome::Error:
    case Outcome::NoClose:
      return;
  }
}

JavaValue OpenPage(JavaObjectState&, const JavaArgs& args) {
  const std::string json = JavaArg<std::string>(args, 0);
  const JavaProxyRef listener = JavaArg<JavaProxyRef>(args, 1);
  WebSdkState& state = State();
  state.recorder.Record(names::kOpenPage, {json});
  {
    std::lock_guard lock(state.mutex);
    state.pages.push_back(json);
    state.last = listener;
  }
  auto bean = nlohmann::json::parse(json, nullptr, false);
  const std::string url = bean.is_object() ? bean.value("webUrl", "") : "";
  const long long rewardMs = bean.is_object() ? bean.value("rewardTime", 0LL) : 0;
  const int watchMs = state.script.watchMs >= 0 ? state.script.watchMs : static_cast<int>(std::max(0LL, rewardMs));
  auto request = WebRequest::Get(url).Send();
  request->OnCompleted([&state, listener, url, watchMs](AsyncOperation& op) {
    auto& web = static_cast<WebRequestOperation&>(op);
    const bool loaded = web.result() == WebRequestOperation::Result::Success;
    state.recorder.Record("fetched", {url, std::to_string(web.responseCode())});
    Log::Info("MXWebSDK: page " + url + (loaded ? " loaded (" : " did not load (") +
              std::to_string(web.responseCode()) + ")");
    Play(state, listener, url, loaded, watchMs);
  });
  return {};
}

void Install() {
  if (!State().script.present) return;
  auto companion = std::make_shared<JavaObjectState>();
  companion->className = names::kCompanionClass;
  AndroidJavaRuntime::Simulate(names::kCompanionClass)
      .Method(names::kOpenPage, OpenPage)
      .Method(names::kSetSmallIcon,
              [](JavaObjectState&, const JavaArgs& args) -> JavaValue {
                State().recorder.Record(names::kSetSmallIcon, {ArgsText(args)});
                return {};
              })
      .Method(names::kSetBigIcon, [](JavaObjectState&, const JavaArgs& args) -> JavaValue {
        State().recorder.Record(names::kSetBigIcon, {ArgsText(args)});
        return {};
      });
  AndroidJavaRuntime::Simulate(names::kClass).StaticField(names::kCompanionField, JavaValue{companion});
}

}  // namespace

void MXWebSdkSimulator::Register() {
  static std::once_flag once;
  std::call_once(once, [] { AndroidJavaRuntime::AddInstaller(Install); });
}

MXWebSdkScript& MXWebSdkSimulator::Script() { return State().script; }
CallRecorder& MXWebSdkSimulator::Recorder() { return State().recorder; }

std::vector<std::string> MXWebSdkSimulator::OpenedPages() {
  std::lock_guard lock(State().mutex);
  return State().pages;
}

bool MXWebSdkSimulator::Emit(const std::string& method, JavaArgs args) {
  WebSdkState& state = State();
  JavaProxyRef last;
  {
    std::lock_guard lock(state.mutex);
    last = state.last;
  }
  if (!last) return false;
  Call(state, last, 0, method, std::move(args));
  return true;
}

bool MXWebSdkSimulator::EmitNow(const std::string& method, const JavaArgs& args) {
  WebSdkState& state = State();
  JavaProxyRef last;
  {
    std::lock_guard lock(state.mutex);
    last = state.last;
  }
  if (!last) return false;
  std::vector<std::string> texts;
  for (const JavaValue& a : args) texts.push_back(JavaValueText(a));
  state.recorder.Record(method, texts);
  last->Invoke(method, args);
  return true;
}

bool MXWebSdkSimulator::WaitIdle(std::chrono::milliseconds timeout) { return State().thread.WaitIdle(timeout); }

}  // namespace engine
