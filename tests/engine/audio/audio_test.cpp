#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  Engine engine_;
};

TEST_F(AudioTest, MusicPlaysSilentWhileItsSwitchIsOff) {
  AudioManager::set_musicOn(false);
  AudioManager::PlayMusic("bgmMusic");
  EXPECT_EQ(AudioManager::currentMusic(), "bgmMusic");
  EXPECT_FALSE(AudioManager::musicAudible());
  ASSERT_EQ(AudioManager::Played().size(), 1u);
  EXPECT_TRUE(AudioManager::Played()[0].loop);
  EXPECT_FALSE(AudioManager::Played()[0].audible);

  AudioManager::set_musicOn(true);
  EXPECT_TRUE(AudioManager::musicAudible());
}

TEST_F(AudioTest, SoundsFollowTheirSwitch) {
  AudioManager::PlaySound("click");
  AudioManager::set_soundOn(false);
  AudioManager::PlaySound("popup");
  ASSERT_EQ(AudioManager::Played().size(), 2u);
  EXPECT_TRUE(AudioManager::Played()[0].audible);
  EXPECT_FALSE(AudioManager::Played()[1].audible);
}

TEST_F(AudioTest, MissingClipIsWarnedOnceAndNotPlayed) {
  std::set<std::string> clips = {"click"};
  AudioManager::SetClipLoader([&](const std::string& name) { return clips.count(name) > 0; });
  LogCapture log;
  AudioManager::PlaySound("nope");
  AudioManager::PlaySound("nope");
  AudioManager::PlaySound("click");
  EXPECT_EQ(log.Count("audio clip not found: nope"), 1u);
  ASSERT_EQ(AudioManager::Played().size(), 1u);
  EXPECT_EQ(AudioManager::Played()[0].name, "click");
}

TEST_F(AudioTest, HapticsRecordOnlyWhileActiveAndAreNeverSupportedHere) {
  EXPECT_FALSE(Haptics::DeviceSupportsHaptics());
  Haptics::Haptic(HapticTypes::MediumImpact);
  Haptics::SetHapticsActive(true);
  Haptics::Haptic(HapticTypes::LightImpact);
  EXPECT_EQ(Haptics::Played(), (std::vector<HapticTypes>{HapticTypes::LightImpact}));
}

TEST(AudioResetTest, EachEngineStartsWithBothSwitchesOn) {
  {
    Engine e;
    AudioManager::set_musicOn(false);
  }
  Engine e;
  EXPECT_TRUE(AudioManager::musicOn());
  EXPECT_TRUE(AudioManager::Played().empty());
}

}  // namespace
