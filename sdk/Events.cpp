/*
 * Keeps one set of SDK event lists per engine and hands out references to them. Each accessor goes
 * through F(), so those who subscribe and those who raise meet in the same SdkEvent while the same
 * engine is current.
 */
#include "sdk/Events.h"

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"

namespace QOR {
namespace {

struct Fields {
  SdkEvent<bool> adShow;
  SdkEvent<double> revenuePaid;
  SdkEvent<const AFConversionInfo&> conversionDataFinish;
  SdkEvent<const std::string&> firebaseTokenReceived;
  SdkEvent<const std::pair<std::string, std::string>&> firebaseReceivedKV;
  SdkEvent<const std::string&, const std::string&> firebaseMessageReceived;
  SdkEvent<> loginCompleted;

  // A new event needs its line here too, or its handlers stay when the others are dropped. The id
  // counters run on, so an id from before a Clear matches no later handler.
  void Clear() {
    adShow.Clear();
    revenuePaid.Clear();
    conversionDataFinish.Clear();
    firebaseTokenReceived.Clear();
    firebaseReceivedKV.Clear();
    firebaseMessageReceived.Clear();
    loginCompleted.Clear();
  }
};

Fields& F() {
  static engine::PerEngine<Fields> fields([](Fields& f) { f.Clear(); });
  return *fields;
}

}  // namespace

SdkEvent<bool>& Events::_onAdShowEvent() { return F().adShow; }
SdkEvent<double>& Events::_onRevenuePaid() { return F().revenuePaid; }
SdkEvent<const AFConversionInfo&>& Events::_onConversionDataFinish() { return F().conversionDataFinish; }
SdkEvent<const std::string&>& Events::_onFirebaseTokenReceived() { return F().firebaseTokenReceived; }
SdkEvent<const std::pair<std::string, std::string>&>& Events::_onFirebaseReceivedKV() { return F().firebaseReceivedKV; }
SdkEvent<const std::string&, const std::string&>& Events::_onFirebaseMessageReceived() {
  return F().firebaseMessageReceived;
}
SdkEvent<>& Events::_onLoginCompleted() { return F().loginCompleted; }

}  // namespace QOR
