/*
 * Tests how the board gets its pieces: the slot order of the piece set, the weighted choice of
 * levels, the size and place of a refill, and the start from a saved, missing or unreadable
 * layout. The first part works on SlotOrderedSet and SpawnConfig alone; the rest goes through the
 * spawner's Spawn and RandomSpawn. Refills depend on a stored counter and on no piece being above
 * the full line, so tests set the counter or settle the pieces first. Random results are checked
 * by range or by many draws, not by fixed values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/storage/LocalData.h"
#include "app/storage/PrefsStore.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/board/SlotOrderedSet.h"
#include "game/config/SpawnConfig.h"
#include "tests/game/BoardTestSupport.h"

using zemora::LocalData;
using zemora::PrefsStore;
using zemora::SavedPiece;
using zemora::SlotOrderedSet;
using zemora::SpawnConfig;
using zemora::ZEMORA_PieceSpawner;

namespace game_test {
namespace {

// Slots hold 1, 2, 3, 4 at first. After 2 and then 4 are removed, 5 takes the fourth slot, 6 the
// second, and 7 gets a new fifth one, so a walk over the slots gives 1, 6, 3, 5, 7.
TEST(SlotOrderedSetTest, NewMembersTakeTheMostRecentlyFreedSlotFirst) {
  SlotOrderedSet<int> set;
  for (int v : {1, 2, 3, 4}) set.Add(v);
  set.Remove(2);
  set.Remove(4);
  set.Add(5);  // takes 4's slot
  set.Add(6);  // then 2's
  set.Add(7);  // then a new one
  // A value already present is refused and leaves order and count as they were.
  EXPECT_FALSE(set.Add(1));
  EXPECT_EQ(set.ToVector(), (std::vector<int>{1, 6, 3, 5, 7}));
  EXPECT_EQ(set.Count(), 5u);
}

std::vector<int> Picks(const SpawnConfig& config, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(config.PickWeighted());
  return out;
}

TEST(SpawnConfigTest, TheWeightedPickGivesTheFirstEntryOneDrawMoreAndTheLastOneFewer) {
  engine::Random::InitState(3);
  SpawnConfig config;
  // The weights add up to 3 and the draw r is 0, 1 or 2. Level 4 wins for 0 and 1, level 5 for 2,
  // and level 6 is out of reach.
  config.levelWeights = {{4, 1}, {5, 1}, {6, 1}};
  std::set<int> seen;
  for (int level : Picks(config, 300)) seen.insert(level);
  // r = 0 and r = 1 both end at the first entry; the last, of weight 1, never wins.
  EXPECT_EQ(seen, (std::set<int>{4, 5}));

  // A sole entry still wins although it is also the last one, because r can only be 0.
  config.levelWeights = {{8, 1}};
  EXPECT_EQ(Picks(config, 5), (std::vector<int>(5, 8)));
}

TEST(SpawnConfigTest, NoWeightGivesLevelZeroWithoutADraw) {
  // Both an empty list and a list whose weights add up to 0 must take this path.
  for (auto weights : {std::vector<std::array<int, 2>>{}, std::vector<std::array<int, 2>>{{3, 0}, {4, 0}}}) {
    SpawnConfig config;
    config.levelWeights = weights;
    engine::Random::InitState(11);
    EXPECT_EQ(config.PickWeighted(), 0);
    // The first value after the pick equals the first value after seeding again only if the pick
    // drew nothing.
    float next = engine::Random::value();
    engine::Random::InitState(11);
    EXPECT_EQ(next, engine::Random::value()) << "a seeded board must not shift by a draw";
  }
}

// The bounds 500 and -3 are swapped to -3 and 500 and then limited to 0 and kMaxRefillCount.
// Levels -1 and 10 lie outside the pieces 0 to 9 and are dropped with one message each; the others
// keep their order.
TEST(SpawnConfigTest, ValidationOrdersAndCapsTheCountAndDropsLevelsWithoutAPiece) {
  SpawnConfig config;
  config.minCount = 500;
  config.maxCount = -3;
  config.levelWeights = {{-1, 5}, {3, 2}, {10, 5}, {9, 1}};
  engine::LogCapture log;
  SpawnConfig safe = config.Validated();
  EXPECT_EQ(safe.minCount, 0);
  EXPECT_EQ(safe.maxCount, SpawnConfig::kMaxRefillCount);
  EXPECT_EQ(safe.levelWeights, (std::vector<std::array<int, 2>>{{3, 2}, {9, 1}}));
  EXPECT_EQ(log.Count("has no board piece"), 2u);
  EXPECT_TRUE(log.Contains("swapped"));
}

TEST(SpawnConfigTest, TheLevelListIsReadFromItsText) {
  // weightedLevels is a string that itself contains JSON, so the list is parsed a second time from
  // that text.
  auto config =
      nlohmann::json::parse(R"({"minCount":2,"maxCount":4,"weightedLevels":"[[0,60],[1,40]]"})").get<SpawnConfig>();
  EXPECT_EQ(config.minCount, 2);
  EXPECT_EQ(config.levelWeights, (std::vector<std::array<int, 2>>{{0, 60}, {1, 40}}));
  // A text that cannot be parsed throws before anything is replaced, so the old list must still be
  // there.
  EXPECT_ANY_THROW(config.SetLevelWeightsText("[[0,60],"));
  EXPECT_EQ(config.levelWeights, (std::vector<std::array<int, 2>>{{0, 60}, {1, 40}}));
}

using RefillTest = BoardTest;

// Puts every piece back below the full line, as a settled stack would be.
void Settle(ZEMORA_PieceSpawner& board) {
  // Height 0 is below the full line, which is what lets the next RandomSpawn go ahead. The small
  // step in x keeps the pieces from sharing one point.
  float x = -1.5f;
  board.allPiece().ForEach([&](zemora::ZEMORA_Piece* p) {
    p->transform()->set_position({x, 0, 0});
    x += 0.01f;
  });
}

TEST_F(RefillTest, TheFirstTwoRefillsDropFiftyThenTheConfiguredRange) {
  InitBoard();
  const SpawnConfig& config = board->spawnConfig();
  std::vector<std::size_t> counts;
  for (int refill = 0; refill < 3; ++refill) {
    // Only the difference counts, since pieces of earlier refills stay on the board.
    std::size_t before = board->allPiece().Count();
    board->RandomSpawn();
    counts.push_back(board->allPiece().Count() - before);
    Settle(*board);
  }
  EXPECT_EQ(counts[0], 50u);
  EXPECT_EQ(counts[1], 50u);
  EXPECT_GE(counts[2], static_cast<std::size_t>(config.minCount));
  EXPECT_LE(counts[2], static_cast<std::size_t>(config.maxCount));
  // Still 2 after three refills: the counter stops once the two fixed ones are done.
  EXPECT_EQ(PrefsStore::GetEncodedInt(SpawnConfig::kSpawnTimeKey, 0), 2);

  // Both ends of the range come up.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(config.NextSpawnCount());
  // A set is sorted, so its first and last members are the smallest and largest count drawn. Both
  // limits are inclusive, and 200 draws are meant to reach them.
  EXPECT_EQ(*seen.begin(), config.minCount);
  EXPECT_EQ(*seen.rbegin(), config.maxCount);
}

TEST_F(RefillTest, RefillPiecesDropInTheBandWithConfiguredLevels) {
  InitBoard();
  board->RandomSpawn();
  std::set<int> levels;
  for (const auto& b : Balls()) {
    EXPECT_GE(b.x, ZEMORA_PieceSpawner::kSpawnMinX);
    EXPECT_LE(b.x, ZEMORA_PieceSpawner::kSpawnMaxX);
    EXPECT_GE(b.y, ZEMORA_PieceSpawner::kSpawnMinY);
    EXPECT_LE(b.y, ZEMORA_PieceSpawner::kSpawnMaxY);
    levels.insert(b.level);
  }
  std::set<int> configured;
  for (const auto& entry : board->spawnConfig().levelWeights) configured.insert(entry[0]);
  // Only a subset is required, because a level of low weight may not come up in 50 draws.
  // std::includes needs sorted ranges, which the sets provide.
  EXPECT_TRUE(std::includes(configured.begin(), configured.end(), levels.begin(), levels.end()));
}

TEST_F(RefillTest, NoRefillWhileAnyPieceIsAboveTheFullLine) {
  InitBoard();
  Place(0, 0, 0);
  // One piece just over the line is enough to refuse the refill, although the other one lies well
  // below it.
  Place(3, 2, 4.01f);
  engine::AudioManager::ClearPlayed();
  board->RandomSpawn();
  EXPECT_EQ(board->allPiece().Count(), 2u);
  EXPECT_TRUE(engine::AudioManager::Played().empty()) << "not even the falling sound";
  // A refused refill must not use up one of the two fixed ones.
  EXPECT_EQ(PrefsStore::GetEncodedInt(SpawnConfig::kSpawnTimeKey, 0), 0);
}

TEST_F(RefillTest, AnEmptyRefillStillSoundsTheFall) {
  Serve("gameCommon", R"({"spawnConfig":{"minCount":0,"maxCount":0,"weightedLevels":"[[0,1]]"}})");
  // The served values have to be loaded before InitBoard, so that the board is set up with the
  // empty range.
  zemora::GameConfigs::LoadGameConfig();
  InitBoard();
  // Skips the two fixed refills; otherwise 50 pieces would drop whatever the range says.
  PrefsStore::SetEncodedInt(SpawnConfig::kSpawnTimeKey, 2);
  engine::AudioManager::ClearPlayed();
  board->RandomSpawn();
  EXPECT_EQ(board->allPiece().Count(), 0u);
  ASSERT_EQ(engine::AudioManager::Played().size(), 1u);
  EXPECT_EQ(engine::AudioManager::Played()[0].name, "falling");
}

// A saved layout that is too small to restore. In the row with two records, the level 10 one has
// no board piece, which leaves a single usable record.
struct FreshCase {
  const char* name;
  std::vector<SavedPiece> saved;
};

class FreshBoardTest : public BoardTest, public ::testing::WithParamInterface<FreshCase> {};
void PrintTo(const FreshCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FreshBoardTest, FewerThanTwoUsableRecordsGiveTwentyLevelZeroPieces) {
  if (!GetParam().saved.empty()) LocalData::SaveGameLayout(GetParam().saved);
  InitBoard();
  engine::AudioManager::ClearPlayed();
  board->Spawn();
  auto balls = Balls();
  ASSERT_EQ(balls.size(), 20u);
  for (const auto& b : balls) {
    EXPECT_EQ(b.level, 0);
    EXPECT_TRUE(b.x >= -1.5f && b.x <= 1.5f && b.y >= 9 && b.y <= 12) << b;
  }
  EXPECT_TRUE(engine::AudioManager::Played().empty()) << "no refill";
  // The stored layout is still what the row put there, so a fresh start does not overwrite it.
  EXPECT_EQ(LocalData::LoadGameLayout(), GetParam().saved) << "no save";
}

INSTANTIATE_TEST_SUITE_P(Board, FreshBoardTest,
                         ::testing::Values(FreshCase{"NoBoard", {}}, FreshCase{"OneRecord", {{{0, 1, 0}, 3}}},
                                           FreshCase{"OneUsableRecord", {{{0, 1, 0}, 3}, {{1, 1, 0}, 10}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefillTest, ASavedBoardIsRestoredInOrderThenRefilledAndHinted) {
  std::vector<SavedPiece> saved = {{{0.5f, -1, 0}, 2}, {{-0.5f, -1, 0}, 1}, {{0, 0, 0}, 9}};
  LocalData::SaveGameLayout(saved);
  InitBoard();
  board->Spawn();
  auto balls = Balls();
  // The three restored pieces and the first fixed refill.
  ASSERT_EQ(balls.size(), 3u + 50u);
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // The restored pieces come first and in saved order, which matters because set order decides
    // who leads a pair.
    EXPECT_EQ(balls[i], (Ball{saved[i].level, saved[i].position.x, saved[i].position.y}));
  }
  ASSERT_TRUE(board->hintTimer());
  EXPECT_TRUE(board->hintTimer()->IsRunning());
}

TEST_F(RefillTest, AnUnreadableBoardIsKeptAsideAndAFreshOneStarts) {
  const std::string name = PrefsStore::EncodedName(zemora::PrefKeys::GameLayoutData);
  // Written directly under the encoded name, past the encoding of PrefsStore, so that reading it
  // back as a layout fails.
  engine::PlayerPrefs::SetString(name, "2not a record");
  InitBoard();
  engine::LogCapture log;
  board->Spawn();
  EXPECT_EQ(board->allPiece().Count(), 20u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ZEMORA_PieceSpawner::kBoardBackupKey));
  // The backup must hold the raw stored text unchanged, so nothing of the player's entry is lost
  // when a new board replaces it.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PrefsStore::EncodedName(ZEMORA_PieceSpawner::kBoardBackupKey)),
            "2not a record");
}

}  // namespace
}  // namespace game_test
