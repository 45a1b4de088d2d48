/*
 * Gives the reward layer a sound whenever a view is requested.
 */
#include "app/startup/ZEMORA_UIRoots.h"

#include "engine/audio/AudioManager.h"

namespace QOR {

void ZEMORA_RewardUIRoot::OnAddRequested() { engine::AudioManager::PlaySound("popup"); }

}  // namespace QOR
