#pragma once
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Header names compare without regard to case.
bool SameHeaderName(std::string_view a, std::string_view b);

// The outcome class of a finished transfer.
WebRequestOperation::Result ClassifyTransfer(CURLcode code, long response_code);

// Drives every web request of one engine through a libcurl multi handle,
// polled in the Deliver phase; nothing runs on a thread of ours. On the real
// clock a poll never blocks and an answer is delivered in the first frame
// after it arrived. On a manual clock an answer is delivered in the frame
// after its request, however long it took, so that a run replays: that frame
// waits for it, up to kAnswerWait of wall time in all; an answer that takes
// longer is delivered in the first frame after it arrived.
class WebRequestService : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::WebRequests;
  static constexpr std::chrono::steady_clock::duration kAnswerWait = std::chrono::seconds(1);
  WebRequestService();
  ~WebRequestService() override;
  WebRequestService(const WebRequestService&) = delete;
  WebRequestService& operator=(const WebRequestService&) = delete;

  std::shared_ptr<WebRequestOperation> Start(const WebRequest& request);
  void Abort(WebRequestOperation& op);
  void OnPhase(FramePhase phase) override;

  // For code that drives frames by hand (tests, tools): whether no transfer
  // is in flight or awaiting delivery.
  bool Idle() const { return transfers_.empty(); }
  // Blocks until a transfer in flight finishes or limit passes; returns at
  // once when none is in flight. What finished is delivered in the next frame.
  void WaitForTransfer(std::chrono::milliseconds limit);

 private:
  struct Transfer;
  std::string Configure(Transfer& t);
  void Release(Transfer& t);
  void Poll();
  // Blocks until every transfer sent before this frame has finished or has
  // been waited for kAnswerWait.
  void AwaitDueAnswers();
  void Finish(Transfer& t, CURLcode code);
  void DeliverReady();

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;  // in flight, or finished and awaiting delivery
};

}  // namespace engine
