/*
 * Turns calls from the web SDK into closures that MainThreadDispatcher runs on an
 * IAdInteractionListener. The wiring is done once, in the constructor: each SDK method name is
 * bound to a maker that reads the Java arguments and returns the call to make later. Methods with
 * arguments have a maker of their own, while those without share one loop over a table of member
 * pointers.
 */
#include "ads/h5/MXTrackListener.h"

#include "engine/vendor/MXWebSdk.h"
#include "sdk/MainThreadDispatcher.h"

namespace QOR {
namespace {

namespace names = engine::mx_web_sdk;
using engine::JavaArg;
using engine::JavaArgs;
using engine::JavaValue;
using Listener = std::shared_ptr<IAdInteractionListener>;

}  // namespace

MXTrackListener::MXTrackListener(Listener listener)
    : AndroidJavaProxy(names::kListenerInterface), listener_(std::move(listener)) {
  // Each handler reads its arguments on the SDK's thread, so a wrong
  // signature fails there as Java's would.
  auto on = [this](const char* method,
                   std::function<std::function<void(IAdInteractionListener&)>(const JavaArgs&)> make) {
    // The handler captures the listener itself and not this, so a queued call keeps the listener
    // alive without needing the proxy.
    Implement(method, [listener = listener_, make = std::move(make)](const JavaArgs& args) -> JavaValue {
      // Runs before the listener test, so unreadable arguments fail even when there is no
      // listener. The makers copy the values into the closure, which may outlive args.
      auto call = make(args);
      if (listener) MainThreadDispatcher::Enqueue([listener, call = std::move(call)] { call(*listener); });
      return {};
    });
  };
  on(names::kOnPageClick, [](const JavaArgs& a) {
    int count = JavaArg<int>(a, 0);
    return [count](IAdInteractionListener& l) { l.OnPageClick(count); };
  });
  on(names::kOnPageError, [](const JavaArgs& a) {
    std::string original = JavaArg<std::string>(a, 0), error = JavaArg<std::string>(a, 1);
    return [original, error](IAdInteractionListener& l) { l.OnPageError(original, error); };
  });
  on(names::kOnPageJump, [](const JavaArgs& a) {
    std::string url = JavaArg<std::string>(a, 0);
    return [url](IAdInteractionListener& l) { l.OnPageJump(url); };
  });
  on(names::kOnPageGooglePlayJump, [](const JavaArgs& a) {
    std::string url = JavaArg<std::string>(a, 0);
    return [url](IAdInteractionListener& l) { l.OnPageGooglePlayJump(url); };
  });
  on(names::kOnPageRefresh, [](const JavaArgs& a) {
    std::string url = JavaArg<std::string>(a, 0);
    return [url](IAdInteractionListener& l) { l.OnPageRefresh(url); };
  });
  on(names::kOnPageClose, [](const JavaArgs& a) {
    // The order matters, as both are bools: (true, false) is a plain reward, (true, true) a
    // doubled one.
    bool isReward = JavaArg<bool>(a, 0), isDouble = JavaArg<bool>(a, 1);
    return [isReward, isDouble](IAdInteractionListener& l) { l.OnPageClose(isReward, isDouble); };
  });
  using Plain = void (IAdInteractionListener::*)();
  // A further event without arguments needs just a row here. One with arguments needs its own
  // on(...) call above, since the loop below ignores whatever Java passes.
  const std::pair<const char*, Plain> plain[] = {
      {names::kOnPageStart, &IAdInteractionListener::OnPageStart},
      {names::kOnPageLoad, &IAdInteractionListener::OnPageLoad},
      {names::kOnStayShow, &IAdInteractionListener::OnStayShow},
      {names::kOnStayClick, &IAdInteractionListener::OnStayClick},
      {names::kOnStayDismiss, &IAdInteractionListener::OnStayDismiss},
      {names::kOnDoubleShow, &IAdInteractionListener::OnDoubleShow},
      {names::kOnDoubleGoClick, &IAdInteractionListener::OnDoubleGoClick},
      {names::kOnDoubleGiveUpClick, &IAdInteractionListener::OnDoubleGiveUpClick},
  };
  for (const auto& entry : plain) {
    auto member = entry.second;  // named: clang captures no structured binding
    on(entry.first, [member](const JavaArgs&) { return [member](IAdInteractionListener& l) { (l.*member)(); }; });
  }
}

}  // namespace QOR
