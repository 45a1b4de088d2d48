#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/storage/LocalizedTerms.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationManager.h"

using engine::LocalizationManager;
using zemora::LocalizedTerms;

namespace {

struct TermCase {
  std::string (*accessor)();
  const char* path;
};

const TermCase kTerms[] = {
    {LocalizedTerms::LoadingUI::LoadingTip1, "Script/LoadingUI/LoadingTip1"},
    {LocalizedTerms::LoadingUI::LoadingTip2, "Script/LoadingUI/LoadingTip2"},
    {LocalizedTerms::LoadingUI::LoadingTip3, "Script/LoadingUI/LoadingTip3"},
    {LocalizedTerms::LoadingUI::LoadingTip4, "Script/LoadingUI/LoadingTip4"},
    {LocalizedTerms::LoadingUI::LoadingTip5, "Script/LoadingUI/LoadingTip5"},
    {LocalizedTerms::LoadingUI::LoadingTip6, "Script/LoadingUI/LoadingTip6"},
    {LocalizedTerms::LoadingUI::LoadingTip7, "Script/LoadingUI/LoadingTip7"},
    {LocalizedTerms::LoadingUI::LoadingTip8, "Script/LoadingUI/LoadingTip8"},
    {LocalizedTerms::Toast::LoadAdFail, "Script/Toast/LoadAdFail"},
    {LocalizedTerms::Toast::IncorrectAccountFormat, "Script/Toast/IncorrectAccountFormat"},
    {LocalizedTerms::Toast::VerificationCodeError, "Script/Toast/VerificationCodeError"},
    {LocalizedTerms::Toast::WithdrawalTaskNotCompleted, "Script/Toast/WithdrawalTaskNotCompleted"},
    {LocalizedTerms::Script::WithdrawGuideTips, "Script/WithdrawGuideTips"},
    {LocalizedTerms::WithdrawCondition::Collect, "Script/WithdrawView/Conditon/Collect"},
    {LocalizedTerms::WithdrawCondition::Login, "Script/WithdrawView/Conditon/Login"},
    {LocalizedTerms::WithdrawCondition::Watch, "Script/WithdrawView/Conditon/Watch"},
    {LocalizedTerms::WithdrawView::ApprovingTips, "Script/WithdrawView/ApprovingTips"},
    {LocalizedTerms::WithdrawMulConfirmView::Tips, "Script/WithdrawMulConfirmView/Tips"},
    {LocalizedTerms::TopToast::WithdrawlTips, "Script/TopToast/WithdrawlTips"},
    {LocalizedTerms::CollectView::H5BtnMin, "Script/CollectView/H5BtnMin"},
    {LocalizedTerms::SlotIllustrateView::Tips, "Script/SlotIllustrateView/Tips"},
    {LocalizedTerms::GuideMoreView::Tips0, "Script/GuideMoreView/Tips0"},
};

// A table whose every term reads "<prefix><term path>".
std::string TableNamingEachPath(const std::string& language, const std::string& prefix) {
  nlohmann::json doc = {{"language", language}, {"terms", nlohmann::json::object()}};
  for (const auto& term : kTerms) doc["terms"][term.path] = prefix + term.path;
  return doc.dump();
}

class LocalizedTermsTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

TEST_F(LocalizedTermsTest, EachAccessorLooksUpItsOwnPath) {
  ASSERT_TRUE(LocalizationManager::AddLanguage(TableNamingEachPath("English", "en:")));
  for (const auto& term : kTerms) EXPECT_EQ(term.accessor(), std::string("en:") + term.path);
}

TEST_F(LocalizedTermsTest, ALanguageChangeShowsInTheNextCall) {
  ASSERT_TRUE(LocalizationManager::AddLanguage(TableNamingEachPath("English", "en:")));
  ASSERT_TRUE(LocalizationManager::AddLanguage(TableNamingEachPath("Portuguese", "pt:")));
  EXPECT_EQ(LocalizedTerms::Toast::LoadAdFail(), "en:Script/Toast/LoadAdFail");
  LocalizationManager::SetCurrentLanguage("Portuguese");
  EXPECT_EQ(LocalizedTerms::Toast::LoadAdFail(), "pt:Script/Toast/LoadAdFail");
}

TEST_F(LocalizedTermsTest, AMissingTermIsEmptyWithAWarning) {
  ASSERT_TRUE(LocalizationManager::AddLanguage(R"({"language":"English","terms":{}})"));
  engine::LogCapture log;
  EXPECT_EQ(LocalizedTerms::GuideMoreView::Tips0(), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Script/GuideMoreView/Tips0"));
}

TEST_F(LocalizedTermsTest, TheShippedEnglishTableHasEveryTerm) {
  const char* source = std::getenv("ZEMORA_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(LocalizationManager::LoadLanguageFile(
      (std::filesystem::path(source) / "assets" / "terms" / "Terms_English.json").string()));
  engine::LogCapture log;
  std::set<std::string> tips;
  for (const auto& term : kTerms) {
    EXPECT_FALSE(term.accessor().empty()) << term.path;
    if (std::string(term.path).find("LoadingTip") != std::string::npos) tips.insert(term.accessor());
  }
  EXPECT_EQ(tips.size(), 8u);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_NE(LocalizedTerms::WithdrawCondition::Collect().find("sprite=0"), std::string::npos);
  EXPECT_EQ(LocalizationManager::GetTranslation("Script/WithdrawView/Conditon/Watch", 20), "Watch 20 videos");
}

}  // namespace
