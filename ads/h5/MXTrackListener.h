#pragma once
#include <memory>

#include "ads/h5/IAdInteractionListener.h"
#include "engine/native/AndroidJava.h"

namespace QOR {

// The web SDK's listener interface, implemented over an
// IAdInteractionListener. The SDK calls it on its own thread; each call is
// handed whole to the main thread, in arrival order, and reaches the
// listener there. Without a listener the calls do nothing.
class MXTrackListener : public engine::AndroidJavaProxy {
 public:
  explicit MXTrackListener(std::shared_ptr<IAdInteractionListener> listener);

 private:
  std::shared_ptr<IAdInteractionListener> listener_;
};

}  // namespace QOR
