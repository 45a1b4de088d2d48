/*
 * Finishes scheduled bundle requests in the Deliver phase, at least one frame after they were
 * made, and then updates the packages. That order lets a package use a bundle in the same frame
 * its request completes.
 */
#include "engine/assets/AssetService.h"

#include <algorithm>
#include <iterator>

namespace engine {

void AssetService::Schedule(std::shared_ptr<AssetBundleCreateRequest> request, std::shared_ptr<AssetBundle> bundle,
                            std::string error) {
  scheduled_.push_back({std::move(request), std::move(bundle), std::move(error), Engine::Current().time().frame_count});
}

void AssetService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Deliver) return;
  const std::int64_t now = Engine::Current().time().frame_count;
  // Handlers may schedule more; those wait for the next frame.
  std::vector<Scheduled> due;
  // The stable partition keeps requests in the order they were scheduled.
  auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](auto& s) { return s.frame < now; });
  due.assign(std::make_move_iterator(scheduled_.begin()), std::make_move_iterator(split));
  scheduled_.erase(scheduled_.begin(), split);
  for (auto& s : due) {
    // The bundle is set before Complete so that handlers can read it.
    s.request->bundle_ = std::move(s.bundle);
    bool ok = s.request->bundle_ != nullptr;
    s.request->Complete(ok ? AsyncOperation::Status::Succeeded : AsyncOperation::Status::Failed, std::move(s.error));
  }
  // Indexed because a handler may create a package and so reallocate the vector.
  for (std::size_t i = 0; i < packages.size(); ++i) packages[i]->Update();
}

}  // namespace engine
