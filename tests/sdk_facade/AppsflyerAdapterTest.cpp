#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FacadeTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"

namespace QOR::testing {
namespace {

using engine::AttributionSdk;

struct ConversionCase {
  const char* name;
  const char* data;
  AFConversionInfo expected;
};

AFConversionInfo Record(std::string source, std::string detail = "", std::string extra = "", std::string special = "") {
  AFConversionInfo r;
  r.received = true;
  r.source = std::move(source);
  r.sourceDetail = std::move(detail);
  r.extraValue = std::move(extra);
  r.specialSourceValue = std::move(special);
  return r;
}

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionDataTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionDataTest, ReadsTheRecordLeniently) {
  AFConversionInfo got = QORAppsflyerAdapter::ReadConversionData(GetParam().data);
  AFConversionInfo want = GetParam().expected;
  want.rawData = GetParam().data;
  EXPECT_EQ(Json(got), Json(want));
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, ConversionDataTest,
    ::testing::Values(
        ConversionCase{"SourcePresent", R"({"media_source":"tiktok_int","campaign":"spring","af_adset":"a1"})",
                       Record("tiktok_int", "spring", "a1")},
        ConversionCase{"EmptySourceOrganicStatus", R"({"media_source":"","af_status":"Organic"})",
                       Record("Organic", "none")},
        ConversionCase{"EmptySourceOtherStatus", R"({"media_source":"","af_status":"Non-organic"})",
                       Record("unknown", "none")},
        ConversionCase{"EmptySourceNoStatus", R"({"media_source":null})", Record("unknown", "none")},
        ConversionCase{"OnlyTheAlternativeKey", R"({"af_status":"Organic","af_message":"organic install"})",
                       Record("Organic")},
        ConversionCase{"SpecialSourceKeepsItsValue", R"({"media_source":"restricted","af_sub1":"x9"})",
                       Record("restricted", "none", "", "x9")},
        ConversionCase{"SpecialValueIgnoredElsewhere", R"({"media_source":"ads","af_sub1":"x9"})",
                       Record("ads", "none")},
        ConversionCase{"ScalarsAsTheirJsonText", R"({"media_source":"ads","campaign":12,"af_adset":true})",
                       Record("ads", "12", "true")},
        ConversionCase{"NestedValuesSkipped", R"({"media_source":{"x":1},"af_status":"Organic"})", Record("Organic")},
        ConversionCase{"NotJson", "organic?", Record("")},
        ConversionCase{"NotAnObject", R"(["media_source","ads"])", Record("")}),
    [](const auto& info) { return std::string(info.param.name); });

// The adapter on its object, with the profile upload captured.
class AppsflyerAdapterTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    Prepare();
  }
  void Restart() {
    StartEngine();
    Prepare();
  }
  void Prepare() {
    profiles = 0;
    announced.clear();
    BigDataManager::options().send = [this](BigData& data, std::function<void(StatOutcome)> complete) {
      if (data.tableName == BigDataManager::kProfileTable) ++profiles;
      complete(StatOutcome::Accepted);
    };
    Events::_onConversionDataFinish().Add([this](const AFConversionInfo& info) { announced.push_back(info); });
    adapter = engine::GameObject::Create(QORAppsflyerAdapter::kObjectName)->AddComponent<QORAppsflyerAdapter>();
  }
  static bool Stored() { return engine::PlayerPrefs::HasKey(std::string(QORAppsflyerAdapter::kRecordKey)); }

  QORAppsflyerAdapter* adapter = nullptr;
  int profiles = 0;
  std::vector<AFConversionInfo> announced;
};

TEST_F(AppsflyerAdapterTest, TheFirstAttributedRecordIsStoredForGood) {
  adapter->onConversionDataSuccess(R"({"media_source":"tiktok_int","campaign":"spring"})");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].source, "tiktok_int");
  EXPECT_EQ(profiles, 1);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionEvent)), 1u);
  EXPECT_EQ(PendingWith("tiktok_int"), 2u);  // the raw data and the conversion event

  Restart();
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "tiktok_int");
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().sourceDetail, "spring");
  EXPECT_TRUE(QORAppsflyerAdapter::conversionInfo().received);

  // Later data is tracked as it comes, and changes nothing else.
  adapter->onConversionDataSuccess(R"({"media_source":"unity_int"})");
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(profiles, 0);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionDataEvent)), 1u);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionEvent)), 0u);
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "tiktok_int");
}

TEST_F(AppsflyerAdapterTest, AnOrganicRecordIsReplacedByTheNextData) {
  adapter->onConversionDataSuccess(R"({"af_status":"Organic"})");
  adapter->onConversionDataSuccess(R"({"media_source":"ads"})");
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "ads");
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(QORAppsflyerAdapter::kSourceKey)), "ads");
}

TEST_F(AppsflyerAdapterTest, AFailureIsAnnouncedButNotStored) {
  adapter->onConversionDataFail("timeout");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].received);
  EXPECT_EQ(announced[0].error, "timeout");
  EXPECT_FALSE(Stored());
  EXPECT_EQ(profiles, 1);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionFailEvent)), 1u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "conversion data failed: timeout"));
}

TEST_F(AppsflyerAdapterTest, AFailureAfterAnAttributedRecordOnlyLogs) {
  adapter->onConversionDataSuccess(R"({"media_source":"ads"})");
  announced.clear();
  profiles = 0;
  adapter->onConversionDataFail("timeout");
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(profiles, 0);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionFailEvent)), 0u);
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "ads");
}

TEST_F(AppsflyerAdapterTest, WithoutAnAppKeyNeitherConversionEventNorProfile) {
  Configure([](QORConfig& c) { c.appKey = ""; });
  adapter->onConversionDataSuccess(R"({"media_source":"ads"})");
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(profiles, 0);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionDataEvent)), 1u);
  EXPECT_EQ(PendingWith(std::string(QORAppsflyerAdapter::kConversionEvent)), 0u);
}

TEST_F(AppsflyerAdapterTest, AnswersFromTheSdkThreadRunOnTheMainThreadInTheNextFrame) {
  auto receiver = adapter->Receiver();
  std::thread sdk([&] { receiver->onConversionDataSuccess(R"({"media_source":"ads"})"); });
  sdk.join();
  EXPECT_TRUE(announced.empty());
  engine_->StepFrames(1);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].source, "ads");
}

class CorruptRecordTest : public AppsflyerAdapterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptRecordTest, IsLoggedAndTheDefaultUsed) {
  engine::PlayerPrefs::SetString(std::string(QORAppsflyerAdapter::kRecordKey), GetParam());
  AFConversionInfo& info = QORAppsflyerAdapter::conversionInfo();
  EXPECT_EQ(info.source, "Organic");
  EXPECT_FALSE(info.received);
  EXPECT_TRUE(info.IsOrganic());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored conversion record unreadable"));
}

INSTANTIATE_TEST_SUITE_P(Stored, CorruptRecordTest,
                         ::testing::Values("{\"source\":", "[1,2]", R"({"source":5})", R"({"received":"yes"})"));

TEST_F(AppsflyerAdapterTest, NothingStoredGivesAnOrganicDefault) {
  EXPECT_TRUE(QORAppsflyerAdapter::conversionInfo().IsOrganic());
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unreadable"));
}

// Invite links, answered by the attribution stand-in on its own thread.
class InviteLinkTest : public AppsflyerAdapterTest {
 protected:
  // Each request's answers, in the order they came.
  std::vector<std::string>& Ask(const engine::VendorDictionary& params, const std::string& oneLinkId = "Ab12") {
    answers.emplace_back();
    std::size_t slot = answers.size() - 1;
    QORAppsflyerAdapter::GenerateInviteLink(oneLinkId, params,
                                            [this, slot](const std::string& link) { answers[slot].push_back(link); });
    return answers[slot];
  }
  static std::size_t SdkRequests() {
    std::size_t n = 0;
    for (const auto& c : AttributionSdk::Recorder().Calls()) n += c.method == "generateUserInviteLink";
    return n;
  }
  std::deque<std::vector<std::string>> answers;  // stable references as requests are added
};

TEST_F(InviteLinkTest, TheSameLinkIsAnsweredFromTheStoreTheSecondTime) {
  Ask({{"channel", "share"}});
  DeliverVendorAnswers();
  ASSERT_EQ(answers[0], std::vector<std::string>{"https://zemora.onelink.me/Ab12/1"});

  Ask({{"channel", "share"}});
  EXPECT_EQ(answers[1], answers[0]);  // at once
  EXPECT_EQ(SdkRequests(), 1u);
}

TEST_F(InviteLinkTest, OverlappingRequestsAreAnsweredInOrderEachWithItsOwnKey) {
  Ask({{"channel", "a"}});
  Ask({{"channel", "b"}});
  DeliverVendorAnswers();
  EXPECT_EQ(answers[0], std::vector<std::string>{"https://zemora.onelink.me/Ab12/1"});
  EXPECT_EQ(answers[1], std::vector<std::string>{"https://zemora.onelink.me/Ab12/2"});

  Ask({{"channel", "b"}});
  Ask({{"channel", "a"}});
  EXPECT_EQ(answers[2], answers[1]);
  EXPECT_EQ(answers[3], answers[0]);
  EXPECT_EQ(SdkRequests(), 2u);
}

TEST_F(InviteLinkTest, ACacheHitWhileARequestWaitsTouchesNothingPending) {
  Ask({{"channel", "a"}});
  DeliverVendorAnswers();
  AttributionSdk::Script().inviteLinkDelayMs = 50;
  Ask({{"channel", "b"}});
  Ask({{"channel", "a"}});  // from the store, while b waits
  engine_->StepSeconds(0.05f);
  DeliverVendorAnswers();

  EXPECT_EQ(answers[1], std::vector<std::string>{"https://zemora.onelink.me/Ab12/2"});
  EXPECT_EQ(answers[2], std::vector<std::string>{"https://zemora.onelink.me/Ab12/1"});
  Ask({{"channel", "a"}});
  EXPECT_EQ(answers[3], answers[0]);
}

TEST_F(InviteLinkTest, AFailedLinkAnswersEmptyAndIsNotStored) {
  AttributionSdk::Script().inviteLinkError = "link service down";
  Ask({{"channel", "a"}});
  DeliverVendorAnswers();
  EXPECT_EQ(answers[0], std::vector<std::string>{""});

  AttributionSdk::Script().inviteLinkError.clear();
  Ask({{"channel", "a"}});
  DeliverVendorAnswers();
  EXPECT_EQ(answers[1], std::vector<std::string>{"https://zemora.onelink.me/Ab12/1"});
  EXPECT_EQ(SdkRequests(), 2u);
}

TEST_F(InviteLinkTest, AnEmptyOneLinkIdAnswersEmptyAtOnce) {
  Ask({{"channel", "a"}}, "");
  EXPECT_EQ(answers[0], std::vector<std::string>{""});
  EXPECT_EQ(SdkRequests(), 0u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OneLink id is empty"));
}

}  // namespace
}  // namespace QOR::testing
