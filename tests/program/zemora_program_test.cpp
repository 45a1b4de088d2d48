#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/PeerServer.h"
#include "tools/packer/Packer.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Not the application's own identifier: bundles packed under it open only
// when the game reads the same setting.
constexpr const char* kBundleIdentifier = "com.zemora.bundles.test";
// A run that has not ended by then hangs; it is killed and fails.
constexpr auto kRunLimit = std::chrono::minutes(3);

fs::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

fs::path MakeTempDir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
  json doc = json::parse(std::ifstream(file));
  edit(doc);
  std::ofstream(file, std::ios::trunc) << doc.dump(2);
}

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program did not exit by itself
  std::string log;

  bool Has(const std::string& text) const { return log.find(text) != std::string::npos; }
  std::size_t Count(const std::string& text) const {
    std::size_t n = 0;
    for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  std::vector<std::string> Lines(const std::string& containing) const {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      if (line.find(containing) != std::string::npos) out.push_back(line);
    }
    return out;
  }
};

// The zemora program of this build, run on the game's own assets packed
// afresh with the bundle identifier set in the secrets resource and the
// service address pointing at a peer server of the test's own.
class ZemoraProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new PeerServer();
    root_ = MakeTempDir("zemora-program");
    const fs::path source = root_ / "assets";
    // The build stages the source assets with their generated sprites and font.
    fs::copy(EnvPath("ZEMORA_BUILD_DIR") / "staged-assets", source, fs::copy_options::recursive);
    EditJson(source / "Resources" / "AppSecrets.json", [](json& d) { d["bundleAppIdentifier"] = kBundleIdentifier; });
    EditJson(source / "Resources" / "QORConfig.json", [](json& d) { d["serverUrl"] = server_->url(); });
    zemora::packer::PackOptions pack{source, root_ / "data"};
    pack.cipher = "aes-256-cbc";
    packed_ = zemora::packer::Pack(pack).ok;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void SetUp() override {
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
    ASSERT_TRUE(packed_) << "the assets could not be packed";
  }

  // Runs zemora with these options on a fresh data folder; stdout and stderr together.
  static ProgramRun Zemora(std::vector<std::string> options, const fs::path& assets = root_ / "data") {
    const fs::path data = MakeTempDir("zemora-program-data");
    std::vector<std::string> args = {(EnvPath("ZEMORA_BUILD_DIR") / "zemora").string(),
                                     "--headless",
                                     "--assets",
                                     assets.string(),
                                     "--data-dir",
                                     data.string()};
    args.insert(args.end(), options.begin(), options.end());
    ProgramRun run = Spawn(args);
    std::error_code ec;
    fs::remove_all(data, ec);
    return run;
  }

  // The whole log; a program silent for the run limit is taken as hung and killed.
  static ProgramRun Spawn(std::vector<std::string>& args) {
    ProgramRun run;
    zemora_test::ChildProcess child(args);
    if (!child.started()) return run;
    while (auto line = child.ReadLine(zemora_test::ChildProcess::Clock::now() + kRunLimit)) run.log += *line + "\n";
    if (child.timedOut()) child.Kill(SIGKILL);
    run.status = child.Wait().exit_status;
    return run;
  }

  static PeerServer* server_;
  static fs::path root_;
  static bool packed_;
};

PeerServer* ZemoraProgramTest::server_ = nullptr;
fs::path ZemoraProgramTest::root_;
bool ZemoraProgramTest::packed_ = false;

TEST_F(ZemoraProgramTest, AHeadlessRunReachesTheStartScreenAndEndsWithStatusZero) {
  ProgramRun run = Zemora({"--seconds", "12", "--seed", "3"});
  EXPECT_EQ(run.status, 0) << run.log;
  // Whether the SDK made it in time depends on the machine's load, not on the program.
  for (const char* step : {"InitUI", "InitGameScene", "HapticsSupported:False"}) {
    EXPECT_TRUE(run.Has(step)) << step;
  }
  EXPECT_FALSE(run.Has("[error]")) << run.log;
  EXPECT_TRUE(run.Has("zemora stopped after 720 frames, exit status 0"));
}

TEST_F(ZemoraProgramTest, ATapReachesTheButtonUnderIt) {
  // By 18 s the road has finished and the loading view has closed, whatever the SDK did.
  ProgramRun run = Zemora({"--seconds", "20", "--seed", "3", "--tap", "540,400@18", "--tap", "540,400@19"});
  EXPECT_EQ(run.status, 0) << run.log;
  auto taps = run.Lines("tap at 540,400");
  ASSERT_EQ(taps.size(), 2u) << run.log;
  EXPECT_NE(taps[0].find("on Button_Play"), std::string::npos) << taps[0];
  EXPECT_NE(taps[1].find("on no UI"), std::string::npos) << "Play did not close the start screen: " << taps[1];
}

TEST_F(ZemoraProgramTest, AutoplayPressesPlayThenBallsOnTheScreen) {
  ProgramRun run = Zemora({"--seconds", "30", "--seed", "3", "--autoplay", "1"});
  EXPECT_EQ(run.status, 0) << run.log;
  auto presses = run.Lines("autoplay: press at ");
  ASSERT_GE(presses.size(), 2u) << run.log;
  EXPECT_NE(presses[0].find(" on Play"), std::string::npos) << presses[0];
  // Besides balls and the refresh prop of a crowded board, the answers to
  // the reward popups that long chains queue.
  const std::regex point(
      R"(press at (-?\d+),(-?\d+) on (a level-\d+ ball|the refresh prop|Button_Claim|Button_Close))");
  // The one look at the settings (open, flip the vibration, close) and the rate-us answer.
  const std::regex settings(R"(press at (-?\d+),(-?\d+) on (Button_Setting|Toggle_Vibrate|Button_FiveStar): )");
  // A withdraw guide's target, and the cash-out's presses once an option is met.
  const std::regex cashOut(
      R"(press at (-?\d+),(-?\d+) on (the guided \S+|the withdraw entrance|the ready option \d+|the \w+ toggle|)"
      R"(the account field|the name field|Submit on the \S+( form)?|the verification code field|Confirm|Later|)"
      R"(Close on the withdraw screen)$)");
  for (std::size_t i = 1; i < presses.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(presses[i], m, point) || std::regex_search(presses[i], m, settings) ||
                std::regex_search(presses[i], m, cashOut))
        << presses[i];
    const int x = std::stoi(m[1]), y = std::stoi(m[2]);
    // On the program's 1080x2400 screen.
    EXPECT_TRUE(x >= 0 && x < 1080 && y >= 0 && y < 2400) << presses[i];
  }
  // The first ball pressed ends the first-game guide, as a player's tap does.
  EXPECT_TRUE(run.Has(R"("eventName":"guide_tile_suc")"));
}

// Two runs side by side on one seed against one prompt peer: the stand-ins'
// delays run on the game's clock and each web answer lands in the frame after
// its request, so what the machine's speed does to either run changes nothing.
TEST_F(ZemoraProgramTest, TwoHeadlessRunsWithOneSeedPlayTheSame) {
  auto play = [] { return Zemora({"--seconds", "180", "--seed", "5", "--autoplay", "1"}); };
  auto second = std::async(std::launch::async, play);
  const ProgramRun one = play();
  const ProgramRun two = second.get();
  ASSERT_EQ(one.status, 0) << one.log;
  ASSERT_EQ(two.status, 0) << two.log;
  const auto presses = one.Lines("autoplay: press at ");
  ASSERT_GE(presses.size(), 100u) << one.log;
  EXPECT_EQ(two.Lines("autoplay: press at "), presses);
  const auto balance = one.Lines("autoplay: " + std::to_string(presses.size()) + " presses; cash balance ");
  ASSERT_EQ(balance.size(), 1u) << one.log;
  EXPECT_EQ(two.Lines("presses; cash balance "), balance);
}

// A peer whose first cash-out option costs one cash, so that a short
// autoplay reaches it after a few merges; every run shares one data folder.
class CashOutProgramTest : public ZemoraProgramTest {
 protected:
  void SetUp() override {
    ZemoraProgramTest::SetUp();
    peerData_ = MakeTempDir("zemora-cash-out-peer");
    fs::copy(EnvPath("ZEMORA_SOURCE_DIR") / "tools" / "peer-server" / "data", peerData_);
    EditJson(peerData_ / "modules.json", [](json& d) {
      for (json& module : d["moduleConfigs"]) {
        if (module["name"] == "withdraw") module["extraJson"]["levels"][0]["conditions"] = "[[1,1]]";
      }
    });
    peer_ = std::make_unique<PeerServer>(std::vector<std::string>{"--data", peerData_.string()});
    ASSERT_TRUE(peer_->started());
    data_ = MakeTempDir("zemora-cash-out-data");
  }
  void TearDown() override {
    peer_.reset();
    std::error_code ec;
    fs::remove_all(peerData_, ec);
    fs::remove_all(data_, ec);
  }
  std::vector<std::string> Args(std::vector<std::string> options) const {
    std::vector<std::string> args = {(EnvPath("ZEMORA_BUILD_DIR") / "zemora").string(),
                                     "--headless",
                                     "--assets",
                                     (root_ / "data").string(),
                                     "--data-dir",
                                     data_.string(),
                                     "--server-url",
                                     peer_->url()};
    args.insert(args.end(), options.begin(), options.end());
    return args;
  }
  // The log up to the first line holding text, when the program is killed;
  // the whole log if no line does.
  static ProgramRun RunUntil(std::vector<std::string> args, const std::string& text) {
    ProgramRun run;
    zemora_test::ChildProcess child(args);
    if (!child.started()) return run;
    while (auto line = child.ReadLine(zemora_test::ChildProcess::Clock::now() + kRunLimit)) {
      run.log += *line + "\n";
      if (line->find(text) == std::string::npos) continue;
      child.Kill(SIGKILL);
      break;
    }
    if (child.timedOut()) child.Kill(SIGKILL);
    run.status = child.Wait().exit_status;
    return run;
  }
  json PeerState() const { return json::parse(peer_->State()); }
  // The first run cashes out and is killed the moment the payout is sent, or,
  // when the peer pays and drops its answer, the moment the program sees no
  // answer; the second only starts.
  void KillAtThePayoutAndStartAgain(bool after_peer_paid);

  std::unique_ptr<PeerServer> peer_;
  fs::path peerData_;
  fs::path data_;
};

// The text after the last blank: a balance ("... cash balance now 0.4") or an order id.
std::string LastWord(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

TEST_F(CashOutProgramTest, AutoplayCashesOutTheFirstOptionOnce) {
  auto args = Args({"--seconds", "150", "--seed", "3", "--autoplay", "1"});
  ProgramRun run = Spawn(args);
  EXPECT_EQ(run.status, 0) << run.log;
  for (const char* press : {"on the withdraw entrance", "on the ready option 1", "on the account field",
                            "on Submit on the account form", "on the verification code field", "on Confirm",
                            "on Submit on the confirmation", "on Close on the withdraw screen"}) {
    EXPECT_TRUE(run.Has(press)) << press << "\n" << run.log;
  }
  auto completed = run.Lines("WithdrawManager: option 1 completed");
  ASSERT_EQ(completed.size(), 1u) << run.log;
  auto paid = run.Lines("paid; cash balance");
  ASSERT_EQ(paid.size(), 1u) << run.log;
  EXPECT_EQ(LastWord(paid[0]), LastWord(completed[0]));
  json payouts = PeerState()["withdraws"];
  ASSERT_EQ(payouts.size(), 1u);
  EXPECT_EQ(payouts[0]["account"], "autoplay.player@example.com");
  EXPECT_EQ(payouts[0]["paymentType"], "Paypal");
  EXPECT_EQ(payouts[0]["orderId"], LastWord(run.Lines("WithdrawManager: payout of option 1")[0]));
  // Views of other parts still missing from the package may log their own.
  for (const auto& line : run.Lines("[error]")) {
    for (const char* ours : {"Withdraw", "guide", "Account", "Verification"}) {
      EXPECT_EQ(line.find(ours), std::string::npos) << line;
    }
  }
}

void CashOutProgramTest::KillAtThePayoutAndStartAgain(bool after_peer_paid) {
  if (after_peer_paid) peer_->Control(R"({"withdrawFaults": ["drop"]})");
  ProgramRun first = RunUntil(Args({"--seconds", "150", "--seed", "3", "--autoplay", "1"}),
                              after_peer_paid ? "has no answer yet" : "WithdrawManager: payout of option 1");
  auto sent = first.Lines("WithdrawManager: payout of option 1");
  auto completed = first.Lines("WithdrawManager: option 1 completed");
  ASSERT_EQ(sent.size(), 1u) << "the payout never went out\n" << first.log;
  ASSERT_EQ(completed.size(), 1u) << first.log;
  EXPECT_EQ(first.status, -1) << "the first run was not killed";
  const std::string order = LastWord(sent[0]);

  ProgramRun again = RunUntil(Args({"--seconds", "120", "--seed", "4"}), "WithdrawManager: order " + order + " paid");
  auto resent = again.Lines("payout of option 1, ");
  ASSERT_EQ(resent.size(), 1u) << again.log;
  EXPECT_EQ(LastWord(resent[0]), order) << "sent again under a new order id";
  auto paid = again.Lines("WithdrawManager: order " + order + " paid");
  ASSERT_EQ(paid.size(), 1u) << again.log;
  EXPECT_EQ(LastWord(paid[0]), LastWord(completed[0])) << "the cash moved between the runs";
  EXPECT_FALSE(again.Has("completed;")) << "the option was paid for again";
  json state = PeerState();
  ASSERT_EQ(state["withdraws"].size(), 1u) << state.dump();
  EXPECT_EQ(state["withdraws"][0]["orderId"], order);
  if (after_peer_paid) {
    EXPECT_EQ(state["withdrawRequests"], 2) << "the paid order was not asked again";
  }
}

TEST_F(CashOutProgramTest, AKillAsThePayoutGoesOutPaysOnceAfterTheRestart) { KillAtThePayoutAndStartAgain(false); }

// Paid, its answer lost, then killed: the next start asks again under the
// same order and is told it is paid, not paid twice.
TEST_F(CashOutProgramTest, AKillAfterThePeerPaidPaysOnceAfterTheRestart) { KillAtThePayoutAndStartAgain(true); }

// The first run cashes out while the statistics service takes nothing, so
// that every line it tracked is cached, the payout's among them; the second
// sends them first thing. Neither log shows an id, a token or the account.
TEST_F(CashOutProgramTest, ARestartedRunSendingCachedLinesLogsNoIdAndNoAccount) {
  const std::string typed = "autoplay player@example.com";
  ASSERT_EQ(peer_->Control(R"({"statFault": {"absent": true}})"), R"({"ok":true})");
  auto args = Args({"--seconds", "150", "--seed", "3", "--autoplay", "1", "--payout-account", "PayPal:" + typed});
  ProgramRun first = Spawn(args);
  ASSERT_EQ(first.Lines(" paid; cash balance").size(), 1u) << first.log;
  ASSERT_EQ(peer_->Control(R"({"statFault": {}})"), R"({"ok":true})");
  args = Args({"--seconds", "60", "--seed", "4"});
  ProgramRun again = Spawn(args);
  EXPECT_EQ(again.status, 0) << again.log;

  json state = PeerState();
  std::size_t payoutLines = 0;
  for (const json& line : state["statLines"])
    payoutLines += line["line"].get<std::string>().find("paypal_ID") != std::string::npos;
  ASSERT_EQ(payoutLines, 1u) << "the cached payout line did not go out";
  std::vector<std::string> secrets = {typed, "autoplayplayer@example.com"};
  for (const json& login : state["logins"]) {
    for (const char* id : {"androidID", "batId", "googleAdvertisingId", "oaid", "deviceNumber", "idfa", "idfv"}) {
      if (!login[id].get<std::string>().empty()) secrets.push_back(login[id]);
    }
  }
  for (const json& token : state["tokens"]) secrets.push_back(token);
  for (const json& token : state["fbTokens"]) secrets.push_back(token["fbToken"]);
  for (const ProgramRun* run : {&first, &again}) {
    std::istringstream in(run->log);
    for (std::string line; std::getline(in, line);) {
      for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

struct BadOption {
  const char* name;
  std::vector<std::string> options;  // "{file}" stands for a regular file
  const char* message;
};

void PrintTo(const BadOption& c, std::ostream* os) { *os << c.name; }

class BadOptionTest : public ZemoraProgramTest, public ::testing::WithParamInterface<BadOption> {};

// Each is refused before anything starts: what is wrong and the usage text,
// status 2.
TEST_P(BadOptionTest, IsNamedWithTheUsageAndEndsWithStatusTwo) {
  const fs::path folder = MakeTempDir("zemora-program-bad-option");
  const fs::path file = folder / "a-file";
  std::ofstream(file) << "x";
  std::vector<std::string> options = GetParam().options;
  for (auto& o : options) {
    if (auto at = o.find("{file}"); at != std::string::npos) o.replace(at, 6, file.string());
  }
  ProgramRun run = Zemora(options);
  fs::remove_all(folder);

  EXPECT_EQ(run.status, 2) << run.log;
  EXPECT_EQ(run.Lines("zemora: ").size(), 1u) << run.log;
  EXPECT_TRUE(run.Has(GetParam().message)) << run.log;
  EXPECT_TRUE(run.Has("usage: zemora")) << run.log;
  EXPECT_FALSE(run.Has("zemora starting")) << run.log;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionTest,
    ::testing::Values(BadOption{"SecondsNotANumber", {"--seconds", "nan"}, "bad --seconds \"nan\""},
                      BadOption{"SecondsInfinite", {"--seconds", "inf"}, "bad --seconds \"inf\""},
                      BadOption{"AutoplayInfinite", {"--autoplay", "inf"}, "bad --autoplay \"inf\""},
                      BadOption{"TapOffTheScreen", {"--tap", "1080,10@1"}, "bad --tap \"1080,10@1\""},
                      BadOption{"AddressWithoutAScheme",
                                {"--server-url", "garbage"},
                                "bad --server-url: the address does not start with http:// or https://"},
                      BadOption{"AddressOfAnotherScheme",
                                {"--server-url", "ftp://x"},
                                "bad --server-url: the address does not start with http:// or https://"},
                      BadOption{"AddressWithoutAHost",
                                {"--server-url", "https://:8080/api"},
                                "bad --server-url: the address has no host"},
                      BadOption{"DataFolderIsAFile", {"--data-dir", "{file}"}, " is not a folder"},
                      BadOption{"DataFolderCannotBeMade", {"--data-dir", "{file}/data"}, "/data cannot be made: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The run's data lives in a temporary folder that the log names and that is
// gone once the run ends.
TEST_F(ZemoraProgramTest, ARunWithoutADataFolderLeavesNothingBehind) {
  const fs::path temp = MakeTempDir("zemora-program-tmpdir");
  std::vector<std::string> args = {"env",
                                   "TMPDIR=" + temp.string(),
                                   (EnvPath("ZEMORA_BUILD_DIR") / "zemora").string(),
                                   "--headless",
                                   "--assets",
                                   (root_ / "data").string(),
                                   "--seconds",
                                   "3"};
  ProgramRun run = Spawn(args);
  const bool empty = fs::is_empty(temp);
  fs::remove_all(temp);

  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_TRUE(run.Has("data in the temporary folder " + (temp / "zemora-data-").string())) << run.log;
  EXPECT_TRUE(run.Has(".sqlite")) << "nothing was kept there while the game ran\n" << run.log;
  EXPECT_TRUE(empty) << "left behind in " << temp;
}

// The configuration resource's address is another spelling of the peer's:
// only the address in use is warned of.
TEST_F(ZemoraProgramTest, ThePlainHttpWarningNamesTheAddressInUse) {
  const std::string given = "http://localhost:" + server_->url().substr(server_->url().rfind(':') + 1);
  ProgramRun run = Zemora({"--seconds", "2", "--server-url", given});
  auto warnings = run.Lines("is plain HTTP");
  ASSERT_EQ(warnings.size(), 1u) << run.log;
  EXPECT_NE(warnings[0].find("serverUrl " + given + " is plain HTTP"), std::string::npos) << warnings[0];
}

struct DamagedBundle {
  const char* bundle;
  void (*damage)(const fs::path& file);
};

void PrintTo(const DamagedBundle& c, std::ostream* os) { *os << c.bundle; }

// Not a whole number of cipher blocks; a byte changed (the CRC catches it); not there.
void CutShort(const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 5); }
void ChangeAByte(const fs::path& file) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
  f.put('\x5a');
}
void Remove(const fs::path& file) { fs::remove(file); }

class DamagedBundleTest : public ZemoraProgramTest, public ::testing::WithParamInterface<DamagedBundle> {};

// The game plays on without the bundle, as a phone would, says so once, and
// ends with status 1.
TEST_P(DamagedBundleTest, IsReportedOnceAndTheRunEndsWithStatusOne) {
  const fs::path assets = MakeTempDir("zemora-program-damaged");
  fs::copy(root_ / "data", assets, fs::copy_options::recursive);
  const std::string bundle = GetParam().bundle;
  GetParam().damage(assets / "DefaultPackage" / (bundle + ".bundle"));
  ProgramRun run = Zemora({"--seconds", "20", "--seed", "3", "--autoplay", "1"}, assets);
  fs::remove_all(assets);

  EXPECT_EQ(run.status, 1) << run.log;
  auto errors = run.Lines("[error]");
  ASSERT_EQ(errors.size(), 1u) << run.log;
  EXPECT_NE(errors[0].find("bundle \"" + bundle + "\" cannot be read: "), std::string::npos) << errors[0];
  EXPECT_TRUE(run.Has("HapticsSupported:")) << "start-up did not go on\n" << run.log;
  EXPECT_TRUE(
      run.Has("zemora stopped after 1200 frames, exit status 1 (bundles that could not be read: " + bundle + ")"))
      << run.log;
}

INSTANTIATE_TEST_SUITE_P(Bundles, DamagedBundleTest,
                         ::testing::Values(DamagedBundle{"sprites", CutShort}, DamagedBundle{"audio", ChangeAByte},
                                           DamagedBundle{"terms", Remove}),
                         [](const auto& info) { return std::string(info.param.bundle); });

TEST_F(ZemoraProgramTest, AStartUpThatCannotGoOnEndsWithStatusOne) {
  const fs::path empty = MakeTempDir("zemora-program-empty");
  ProgramRun run = Zemora({"--seconds", "60"}, empty);
  fs::remove_all(empty);
  EXPECT_EQ(run.status, 1) << run.log;
  EXPECT_EQ(run.Count("start-up cannot go on"), 1u) << run.log;
  EXPECT_TRUE(run.Has("[error] start-up cannot go on: the asset package DefaultPackage failed to initialise"));
  EXPECT_FALSE(run.Has("InitUI"));
  EXPECT_FALSE(run.Has("after 3600 frames")) << "the run went on to its end";
}

}  // namespace
