/*
 * Answers the Java calls openH5Page, setSmallIcon and setBigIcon and plays a scripted run of
 * listener events for an opened page. OpenPage records the call, remembers the listener and
 * fetches the address; the answer leads to Play, which queues the listener calls through Call on
 * the vendor thread. Script, recorder, pages, icons and the last listener live in one service of
 * the current engine. Set the script before opening a page: the watch time is read at opening, the
 * outcome only once the fetch has answered.
 */
#include "engine/vendor/MXWebSdk.h"

#include <map>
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

// The mutex guards pages, icons and last. It is not recursive, so no listener is called while it
// is held.
struct WebSdkState : EngineService {
  MXWebSdkScript script;
  CallRecorder recorder;
  std::mutex mutex;
  std::vector<std::string> pages;
  std::map<std::string, JavaByteArray> icons;  // by the method that set them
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
  // The task owns its listener, name and arguments, since it runs after the caller has returned.
  // The call is recorded even when the listener is null.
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

// Doubling counts only with a reward: rewarded false with doubled true still sends (false, false).
// The scripted duplicate follows with the same delay and arguments.
void Close(WebSdkState& state, const JavaProxyRef& listener, int delayMs, bool rewarded, bool doubled) {
  Call(state, listener, delayMs, names::kOnPageClose, {rewarded, rewarded && doubled});
  if (state.script.duplicateClose) Call(state, listener, delayMs, names::kOnPageClose, {rewarded, rewarded && doubled});
}

// What the bean asks of one page.
struct Page {
  std::string url;
  int watchMs = 0;
  bool offersDouble = false;
};

// What the page does once its address answered (or did not).
void Play(WebSdkState& state, const JavaProxyRef& listener, const Page& page, bool loaded) {
  const MXWebSdkScript& script = state.script;
  const std::string& url = page.url;
  const int watchMs = page.watchMs;
  // The player takes the doubling only where the page offers it.
  const bool doubled = script.doubled && page.offersDouble;
  Call(state, listener, 0, names::kOnPageStart);
  if (!loaded || script.outcome == Outcome::Error) {
    // A page that did not load passes its own address twice; a scripted error on a loaded page
    // passes url and then url#error.
    Call(state, listener, 0, names::kOnPageError, {url, loaded ? url + "#error" : url});
    Close(state, listener, 0, false, false);
    return;
  }
  Call(state, listener, 0, names::kOnPageLoad);
  switch (script.outcome) {
    case Outcome::Reward:
      // The calls of one outcome share a delay, so showing the dialog before the close relies on
      // equally due tasks running in the order posted.
      if (doubled) Call(state, listener, watchMs, names::kOnDoubleShow);
      if (doubled) Call(state, listener, watchMs, names::kOnDoubleGoClick);
      Close(state, listener, watchMs, true, doubled);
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
    // Error has already returned above. NoClose stops after the load event, so Play sends this
    // listener no close.
    case Outcome::NoClose:
      return;
  }
}

// Text that is not a JSON object is treated as an empty one, which gives an empty address, no
// watch time and no doubling, instead of an exception.
Page ReadPage(const MXWebSdkScript& script, const std::string& json) {
  auto bean = nlohmann::json::parse(json, nullptr, false);
  if (!bean.is_object()) bean = nlohmann::json::object();
  const long long rewardMs = bean.value("rewardTime", 0LL);
  Page page;
  page.url = bean.value("webUrl", "");
  // A script value of 0 or more wins over the bean. With watchMs -1, a rewardTime of 5000 gives
  // 5000 and one of -3 gives 0.
  page.watchMs = script.watchMs >= 0 ? script.watchMs : static_cast<int>(std::max(0LL, rewardMs));
  page.offersDouble = bean.value("showDoubleDialog", 0) != 0;
  return page;
}

JavaValue OpenPage(JavaObjectState&, const JavaArgs& args) {
  const std::string json = JavaArg<std::string>(args, 0);
  const JavaProxyRef listener = JavaArg<JavaProxyRef>(args, 1);
  WebSdkState& state = State();
  state.recorder.Record(names::kOpenPage, {json});
  {
    // Stored before the fetch starts, so Emit and EmitNow can reach this listener while the
    // address is still loading.
    std::lock_guard lock(state.mutex);
    state.pages.push_back(json);
    state.last = listener;
  }
  const Page page = ReadPage(state.script, json);
  auto request = WebRequest::Get(page.url).Send();
  request->OnCompleted([&state, listener, page](AsyncOperation& op) {
    auto& web = static_cast<WebRequestOperation&>(op);
    const bool loaded = web.result() == WebRequestOperation::Result::Success;
    state.recorder.Record("fetched", {page.url, std::to_string(web.responseCode())});
    Log::Info("MXWebSDK: page " + page.url + (loaded ? " loaded (" : " did not load (") +
              std::to_string(web.responseCode()) + ")");
    Play(state, listener, page, loaded);
  });
  return {};
}

// (byte[] png) -> void; the bytes are kept as the page's icon.
JavaValue SetIcon(const std::string& method, const JavaArgs& args) {
  WebSdkState& state = State();
  JavaByteArray png = JavaArg<JavaByteArray>(args, 0);
  state.recorder.Record(method, {ArgsText(args)});
  std::lock_guard lock(state.mutex);
  state.icons[method] = std::move(png);
  return {};
}

// With present off neither class is defined. Otherwise the methods belong to the companion class,
// and callers reach its object through the static field of the main class.
void Install() {
  if (!State().script.present) return;
  auto companion = std::make_shared<JavaObjectState>();
  companion->className = names::kCompanionClass;
  AndroidJavaRuntime::Simulate(names::kCompanionClass)
      .Method(names::kOpenPage, OpenPage)
      .Method(names::kSetSmallIcon,
              [](JavaObjectState&, const JavaArgs& args) { return SetIcon(names::kSetSmallIcon, args); })
      .Method(names::kSetBigIcon,
              [](JavaObjectState&, const JavaArgs& args) { return SetIcon(names::kSetBigIcon, args); });
  AndroidJavaRuntime::Simulate(names::kClass).StaticField(names::kCompanionField, JavaValue{companion});
}

}  // namespace

// The installer list outlives single engines, so a second registration would install the classes
// twice in each; the once flag prevents that.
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

JavaByteArray MXWebSdkSimulator::Icon(const std::string& method) {
  std::lock_guard lock(State().mutex);
  auto it = State().icons.find(method);
  return it == State().icons.end() ? JavaByteArray{} : it->second;
}

// Queues the call behind the vendor thread, so a listener's exception is logged there and true
// means only that the call was posted.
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

// The listener is copied out and the lock released before the call, so a listener that opens
// another page does not deadlock. Its exception reaches the caller.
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

// Covers the vendor thread only: a page whose fetch has not answered has posted nothing yet and
// does not hold this up.
bool MXWebSdkSimulator::WaitIdle(std::chrono::milliseconds timeout) { return State().thread.WaitIdle(timeout); }

}  // namespace engine
