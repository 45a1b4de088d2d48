#pragma once
#include <memory>

#include "ads/h5/IAdInteractionListener.h"
#include "ads/h5/MXH5Bean.h"
#include "engine/core/Component.h"
#include "engine/native/AndroidJava.h"

namespace engine {
class Texture2D;
}

namespace QOR {

// The bridge to the H5 web SDK, on the persistent object "MXH5Controller".
// Off Android, or on a device without the SDK, there is no companion: a page
// then closes at once without reward, so that its ad state ends.
class MXH5Controller : public engine::Component {
 public:
  static constexpr const char* kObjectName = "MXH5Controller";
  const char* TypeName() const override { return "MXH5Controller"; }
  bool WantsFrameCalls() const override { return false; }

  // Made, bound and kept across scene loads on first use; per engine.
  static MXH5Controller* Instance();

  void Init();
  bool HasWebSdk() const { return !companion_.IsNull(); }
  void OpenH5Url(const MXH5Bean& data, std::shared_ptr<IAdInteractionListener> listener);
  // The pages' icons, handed over as PNG; without the web SDK nothing happens.
  void SetIconSmall(const engine::Texture2D& texture);
  void SetIconBig(const engine::Texture2D& texture);

 private:
  void SetIcon(const char* method, const engine::Texture2D& texture);
  void CloseUnopened(const std::shared_ptr<IAdInteractionListener>& listener, const std::string& why);

  engine::AndroidJavaObject companion_;
};

}  // namespace QOR
