/*
 * Passes H5 pages and icons to the web SDK through its Java companion object, which Init looks up
 * once and the other methods test for null before use. Instance creates the component on first use
 * and runs Init on it, so later calls find that lookup already done. A page travels as JSON
 * together with an MXTrackListener, which carries the SDK's events back. Java exceptions are
 * caught and logged here, and a page that fails to open still ends in a close event.
 */
#include "ads/h5/MXH5Controller.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ads/h5/MXTrackListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerEngine.h"
#include "engine/image/Texture2D.h"
#include "engine/vendor/MXWebSdk.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORLog.h"

namespace QOR {
namespace {

namespace names = engine::mx_web_sdk;

engine::Handle<MXH5Controller>& Stored() {
  static engine::PerEngine<engine::Handle<MXH5Controller>> stored;
  return *stored;
}

}  // namespace

// Goes by the handle itself, so an empty one leads to a new object and a fresh Init.
MXH5Controller* MXH5Controller::Instance() {
  auto& stored = Stored();
  if (!stored) {
    auto* go = engine::GameObject::Create(kObjectName);
    stored = go->AddComponent<MXH5Controller>();
    stored->Init();
    engine::DontDestroyOnLoad(go);
  }
  return stored.Get();
}

// Off Android, or when the lookup throws, companion_ stays null, and HasWebSdk, opening and the
// icons all go by that null.
void MXH5Controller::Init() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  try {
    engine::AndroidJavaClass sdk(names::kClass);
    companion_ = sdk.GetStatic<engine::AndroidJavaObject>(names::kCompanionField);
  } catch (const engine::AndroidJavaException& e) {
    QORLog::Error(std::string("[MXH5Controller] no web SDK: ") + e.what());
  }
}

void MXH5Controller::OpenH5Url(const MXH5Bean& data, std::shared_ptr<IAdInteractionListener> listener) {
  const std::string json = Json(data).dump();
  QORLog::LogWarning("[MXH5Controller] open " + json);
  if (companion_.IsNull()) {
    CloseUnopened(listener, "no web SDK");
    return;
  }
  try {
    companion_.Call(names::kOpenPage, json, std::make_shared<MXTrackListener>(listener));
  } catch (const engine::AndroidJavaException& e) {
    CloseUnopened(listener, e.what());
  }
}

void MXH5Controller::SetIconSmall(const engine::Texture2D& texture) { SetIcon(names::kSetSmallIcon, texture); }
void MXH5Controller::SetIconBig(const engine::Texture2D& texture) { SetIcon(names::kSetBigIcon, texture); }

void MXH5Controller::SetIcon(const char* method, const engine::Texture2D& texture) {
  if (companion_.IsNull()) {
    QORLog::LogWarning(std::string("[MXH5Controller] no web SDK for ") + method);
    return;
  }
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  engine::JavaByteArray bytes(png.size());
  // Java bytes are signed, so the bits stay and the reading changes: a PNG's first byte, 137,
  // becomes -119.
  std::transform(png.begin(), png.end(), bytes.begin(), [](std::uint8_t b) { return static_cast<std::int8_t>(b); });
  try {
    companion_.Call(method, std::move(bytes));
  } catch (const engine::AndroidJavaException& e) {
    QORLog::Error(std::string("[MXH5Controller] ") + method + " failed: " + e.what());
  }
}

// Takes the same dispatcher route as the SDK's own events. The lambda holds its own shared_ptr, so
// the listener lives until the queued call has run.
void MXH5Controller::CloseUnopened(const std::shared_ptr<IAdInteractionListener>& listener, const std::string& why) {
  QORLog::Error("[MXH5Controller] the page cannot open (" + why + "); it closes without reward");
  if (listener) MainThreadDispatcher::Enqueue([listener] { listener->OnPageClose(false, false); });
}

}  // namespace QOR
