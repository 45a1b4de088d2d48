/*
 * Adds the user interface to the withdrawal fixture: templates, roots and English terms, all read
 * from the shipped assets. SetUp does everything, so a test begins logged in with the roots in
 * place, opens a view, gets hold of it with WaitFor and moves on with Step.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/startup/SystemTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/text/LocalizationManager.h"
#include "tests/app/views/test_package.h"
#include "tests/features/WithdrawTestSupport.h"

namespace withdraw_test {

inline nlohmann::json AssetJson(const std::string& path) {
  std::ifstream in(game_test::SourceDir() / "assets" / path);
  return nlohmann::json::parse(in);
}

// The cash-out templates of assets/ in a package of the test's own, and the
// game, reward and toast roots, on a logged-in SDK.
class WithdrawUiTest : public WithdrawTest {
 protected:
  void SetUp() override {
    WithdrawTest::SetUp();
    StartServer();
    ASSERT_TRUE(LogIn());
    // The component types must be known before a template that names them is instantiated.
    zemora::RegisterSystemTypes();
    zemora::testing::TestPackage package;
    for (const char* name :
         {"WithdrawView", "WithdrawItemTemplate", "WithdrawItemTemplate_1", "WithdrawEntrance", "FillAccountView",
          "FillAccountViewTypeToggle", "ConfirmAccountView", "VerificationCodeView", "ToastView", "Guide"}) {
      package.Add(name, AssetJson(std::string("templates/") + name + ".json"));
    }
    package.Install(engine());
    for (const char* root : {"GameUIRoot", "RewardUIRoot", "ToastUIRoot"}) {
      engine::Instantiate(*engine::Template::FromJson(root, AssetJson(std::string("uiroots/") + root + ".json")));
    }
    std::ifstream terms(game_test::SourceDir() / "assets" / "terms" / "Terms_English.json");
    // The empty braces make a default stream iterator, which marks the end, so the whole file is
    // read.
    ASSERT_TRUE(engine::LocalizationManager::AddLanguage(std::string(std::istreambuf_iterator<char>(terms), {})));
    engine::LocalizationManager::SetCurrentLanguage("English");
    engine().StepFrames(1);
  }
  // Steps until a T is open (and started).
  template <class T>
  T* WaitFor() {
    // Set inside the condition, so the pointer returned is the one that ended the wait. It stays
    // null if no T opens in time, and callers need to check it.
    T* found = nullptr;
    engine::testing::PumpUntil(engine(), [&] { return (found = engine::FindObjectOfType<T>()) != nullptr; });
    engine().StepFrames(1);
    return found;
  }
  void Step(int frames = 3) { engine().StepFrames(frames); }
};

}  // namespace withdraw_test
