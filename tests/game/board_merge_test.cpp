/*
 * Covers what one tap does to the board: finding the cluster, merging it in pairs, repeating with
 * the results, paying, saving and refilling. A table of small layouts drives most of it, and
 * separate tests cover the top level, reward tips and pooled effects. Handle runs the whole chain
 * before it returns, so most checks follow it directly; engine time is stepped only for the
 * delayed watermelon announcement and for effects to end. The trace, the tips, the saved layout
 * and the cash balance are compared as independent records of the same chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/storage/LocalData.h"
#include "engine/audio/AudioManager.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Camera.h"
#include "game/economy/CurrencyManager.h"
#include "tests/game/BoardTestSupport.h"

using zemora::CurrencyManager;
using zemora::LocalData;
using zemora::ZEMORA_Piece;
using zemora::ZEMORA_PieceSpawner;

namespace game_test {
namespace {

struct Placed {
  int level;
  float x, y;
};

// One layout, one tap and its full outcome. With five touching level 0 pieces at x 0 to 4, the
// pairs (0,1) and (2,3) give level 1 pieces at 1 and 3, and the odd one at 4 is collected. Those
// two then give one level 2 piece at 3. The trace has one 5001 for each of the three pairs, and
// the number in brackets is the step reached.
struct ChainCase {
  const char* name;
  std::vector<Placed> placed;  // in board order
  // Index into placed, not a level or a coordinate.
  int tapped;
  std::vector<std::string> trace;
  std::vector<Ball> after;  // the settled part of the board, in set order
};

// Rows: the cluster rule, the pairing walk and the combo count.
const std::vector<ChainCase> kChains = {
    {"IsolatedPiece", {{0, 0, 0}, {0, 5, 0}}, 0, {}, {{0, 0, 0}, {0, 5, 0}}},
    {"TwoTouching", {{0, 0, 0}, {0, 1, 0}}, 0, {"3001(1)", "5001", "3000(1)"}, {{1, 1, 0}}},
    {"ThreeLeaveTheOddOneCollected", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 0, {"3001(1)", "5001", "3000(1)"}, {{1, 1, 0}}},
    {"FiveGiveOneLevelTwo",
     {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}},
     0,
     {"3001(1)", "5001", "5001", "3001(2)", "5001", "3000(2)"},
     {{2, 3, 0}}},
    {"EightChainThreeSteps",
     {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}, {0, 7, 0}},
     0,
     {"3001(1)", "5001", "5001", "5001", "5001", "3001(2)", "5001", "5001", "3001(3)", "5001", "3000(3)"},
     {{3, 7, 0}}},
    // The piece before the tapped one in set order is found first, so it leads the pair.
    {"AnEarlierPieceLeadsThePair", {{0, 1, 0}, {0, 0, 0}, {0, 2, 0}}, 1, {"3001(1)", "5001", "3000(1)"}, {{1, 0, 0}}},
    // The new piece takes the most recently freed slot.
    {"OtherLevelsStayOut",
     {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}},
     0,
     {"3001(1)", "5001", "3000(1)"},
     {{1, 1, 0}, {1, 0, 1}}},
    {"JustInsideTheMargin", {{0, 0, 0}, {0, 1.19f, 0}}, 0, {"3001(1)", "5001", "3000(1)"}, {{1, 1.19f, 0}}},
    {"JustOutsideTheMargin", {{0, 0, 0}, {0, 1.21f, 0}}, 0, {}, {{0, 0, 0}, {0, 1.21f, 0}}},
    // Found from the tapped end: the middle piece first, then the tapped one, then the far end.
    {"ReachGrowsFromEveryFoundPiece",
     {{0, 0, 0}, {0, 1.1f, 0}, {0, 2.2f, 0}},
     2,
     {"3001(1)", "5001", "3000(1)"},
     {{1, 2.2f, 0}}},
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public BoardTest, public ::testing::WithParamInterface<ChainCase> {};

// A merge also refills the board, with random pieces that start above the full line. Dropping
// everything at or above that line leaves the part a table row can predict, still in set order.
std::vector<Ball> Settled(const std::vector<Ball>& balls) {
  std::vector<Ball> out;
  for (const auto& b : balls) {
    if (b.y < ZEMORA_PieceSpawner::kFullLine) out.push_back(b);
  }
  return out;
}

TEST_P(ChainTest, ATapMergesItsClusterInPairs) {
  const ChainCase& c = GetParam();
  InitBoard();
  std::vector<ZEMORA_Piece*> pieces;
  for (const auto& p : c.placed) pieces.push_back(Place(p.level, p.x, p.y));
  // Cleared after placing, so that the list compared below holds just the sounds of the tap.
  engine::AudioManager::ClearPlayed();

  board->Handle(pieces[c.tapped]);

  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(Settled(Balls()), c.after);
  // An empty trace marks a tap that merged nothing; such a tap must also make no sound, save
  // nothing and pay nothing.
  bool merged = !c.trace.empty();
  std::vector<std::string> sounds;
  for (const auto& s : engine::AudioManager::Played()) sounds.push_back(s.name);
  // The merge sound comes once for the whole chain, however many steps it has, and the falling
  // sound belongs to the refill after it.
  const std::vector<std::string> expected =
      merged ? std::vector<std::string>{"synthesis", "falling"} : std::vector<std::string>{};
  EXPECT_EQ(sounds, expected);
  // Saved after the chain and before the refill: exactly the settled part.
  std::vector<Ball> saved;
  for (const auto& s : LocalData::LoadGameLayout()) saved.push_back({s.level, s.position.x, s.position.y});
  EXPECT_EQ(saved, merged ? c.after : std::vector<Ball>{});
  // Every pair but the watermelon's pays, and the tips carry what was booked.
  double paid = 0;
  for (const auto& tip : tips) paid += tip.amount;
  // The tolerance absorbs the floating point error of adding up several tips.
  EXPECT_NEAR(CurrencyManager::GetBalance(CurrencyManager::kCash), paid, 1e-9);
  if (merged) {
    EXPECT_GT(paid, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Board, ChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, TwoLevelNinesMakeAWatermelonAnnouncedHalfASecondLater) {
  InitBoard();
  ZEMORA_Piece* first = Place(9, 0, 0);
  Place(9, 1, 0);
  std::vector<ZEMORA_Piece*> announced;
  ZEMORA_PieceSpawner::OnWatermelonAnim().Add([&](ZEMORA_Piece* p) { announced.push_back(p); });

  board->Handle(first);

  // Compared with a lower pair, the 5001 entry is missing here while the chain still opens and
  // closes as step 1.
  EXPECT_EQ(trace, (std::vector<std::string>{"3001(1)", "3000(1)"})) << "a watermelon pays no merge reward";
  EXPECT_TRUE(Settled(Balls()).empty()) << "the watermelon is no board member";
  EXPECT_TRUE(LocalData::LoadGameLayout().size() == 0) << "nor is it saved";
  // The checks at 0.45 s and 0.55 s enclose the half second delay.
  engine().StepSeconds(0.45f);
  EXPECT_TRUE(announced.empty());
  engine().StepSeconds(0.1f);
  ASSERT_EQ(announced.size(), 1u);
  ZEMORA_Piece* watermelon = announced[0];
  EXPECT_EQ(watermelon->ID, 10);
  // The result stands where the second piece of the pair stood, as in the lower merges.
  EXPECT_EQ(watermelon->transform()->position(), engine::Vector3(1, 0, 0));

  trace.clear();
  board->Handle(watermelon);
  EXPECT_TRUE(trace.empty()) << "tapping the watermelon does nothing";
  EXPECT_TRUE(watermelon->gameObject()->activeSelf());
}

// Two pairs give two level 10 pieces side by side. These do not merge again, so the trace ends
// with step 1 although a next pair would be in reach.
TEST_F(BoardTest, FourLevelNinesMakeTwoWatermelonsAndEndTheChain) {
  InitBoard();
  ZEMORA_Piece* first = Place(9, 0, 0);
  for (int x = 1; x < 4; ++x) Place(9, static_cast<float>(x), 0);
  int announced = 0;
  ZEMORA_PieceSpawner::OnWatermelonAnim().Add([&](ZEMORA_Piece*) { ++announced; });

  board->Handle(first);
  engine().StepSeconds(0.6f);

  EXPECT_EQ(trace, (std::vector<std::string>{"3001(1)", "3000(1)"}));
  EXPECT_EQ(announced, 2);
}

TEST_F(BoardTest, MergeTipsCarryTheGameUiPointOfTheNewPiece) {
  auto* camera = AddMainCamera();
  InitBoard();
  ZEMORA_Piece* first = Place(0, 1, 2);
  Place(0, 2, 2);

  board->Handle(first);

  ASSERT_EQ(tips.size(), 1u);
  // The game UI is an overlay: its world is the screen.
  EXPECT_EQ(tips[0].position, camera->WorldToScreenPoint({2, 2, 0}));
}

TEST_F(BoardTest, EffectsGoBackToTheirPoolOnceTheyHavePlayed) {
  InitBoard();
  ZEMORA_Piece* first = Place(0, 0, 0);
  Place(0, 1, 0);
  auto* fx = engine::PoolManager::Pools("FxPool");

  board->Handle(first);
  // One pair spawns two effects; both must be back in the pool 0.6 s later, or the pool would grow
  // with every merge.
  EXPECT_EQ(fx->SpawnedCount(), 2u);
  engine().StepSeconds(0.6f);
  EXPECT_EQ(fx->SpawnedCount(), 0u);
}

}  // namespace
}  // namespace game_test
