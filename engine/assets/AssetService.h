#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPackage.h"
#include "engine/core/Engine.h"

namespace engine {

// The asset system's per-engine state. In the Deliver phase it completes the
// bundle requests of earlier frames, then each package's loads.
class AssetService : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Assets;
  void OnPhase(FramePhase phase) override;
  void Schedule(std::shared_ptr<AssetBundleCreateRequest> request, std::shared_ptr<AssetBundle> bundle,
                std::string error);

  bool initialized = false;
  std::vector<std::unique_ptr<AssetPackage>> packages;
  AssetPackage* default_package = nullptr;

 private:
  struct Scheduled {
    std::shared_ptr<AssetBundleCreateRequest> request;
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
    std::int64_t frame;
  };
  std::vector<Scheduled> scheduled_;
};

}  // namespace engine
