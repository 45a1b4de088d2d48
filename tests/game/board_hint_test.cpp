/*
 * Checks when the idle hint appears, which piece it points at and what happens on a board with no
 * pair left. The tests place pieces by hand, start the countdown through Handle or CheckPlayableC,
 * and then step engine time to just before and just after a deadline. Results are read from the
 * finger object, from the board's timer and from the recorded trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/framework/Timer.h"
#include "app/storage/LocalData.h"
#include "app/storage/PrefsStore.h"
#include "tests/game/BoardTestSupport.h"

using zemora::LocalData;
using zemora::PrefsStore;
using zemora::ZEMORA_Piece;
using zemora::ZEMORA_PieceSpawner;

namespace game_test {
namespace {

using HintTest = BoardTest;

TEST_F(HintTest, NoHintTimerWhileTheFirstGameGuideRuns) {
  LocalData::SetGuideGame(true);
  InitBoard();
  board->CheckPlayableC();
  EXPECT_FALSE(board->hintTimer());
}

TEST_F(HintTest, TheFingerShowsFiveSecondsAfterTheLastMerge) {
  InitBoard();
  ZEMORA_Piece* a = Place(0, -3, 0);
  Place(0, -2, 0);
  ZEMORA_Piece* b = Place(2, 3, 0);
  Place(2, 4, 0);
  Place(1, 0, -3);
  Place(1, 1, -3);

  board->Handle(a);
  engine().StepSeconds(3);
  // This tap falls 3 s after the first. The check below is 7.9 s after the first tap but only 4.9
  // s after this one, so a countdown that was not restarted would already show the finger.
  board->Handle(b);  // postpones the hint
  engine().StepSeconds(4.9f);
  EXPECT_FALSE(finger->gameObject()->activeSelf());
  engine().StepSeconds(0.2f);
  ASSERT_TRUE(finger->gameObject()->activeSelf());
  ZEMORA_Piece* expected = board->FindMergeablePiece();
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(finger->position(), expected->transform()->position() + ZEMORA_PieceSpawner::kFingerOffset);

  board->Handle(nullptr);
  EXPECT_FALSE(finger->gameObject()->activeSelf()) << "any tap hides it";
}

TEST_F(HintTest, TheHintLooksCloserThanATap) {
  InitBoard();
  Place(0, 0, 0);
  Place(0, 1.15f, 0);  // a tap would merge these (margin 0.2), the hint does not (0.1)
  EXPECT_EQ(board->FindMergeablePiece(), nullptr);
  // At 1.05 apart this pair exceeds the touching distance of 1 by 0.05, inside the hint's 0.1; the
  // pair above exceeds it by 0.15.
  ZEMORA_Piece* near = Place(0, 5, 0);
  Place(0, 6.05f, 0);
  EXPECT_EQ(board->FindMergeablePiece(), near);
}

std::vector<engine::Vector3> Positions(const ZEMORA_PieceSpawner& board) {
  std::vector<engine::Vector3> out;
  board.allPiece().ForEach([&](ZEMORA_Piece* p) { out.push_back(p->transform()->position()); });
  return out;
}

TEST_F(HintTest, AStuckBoardIsShuffledOnceForFree) {
  InitBoard();
  Place(0, -3, 0);
  Place(1, -1, 0);
  Place(2, 1, 0);
  Place(3, 3, 0);
  auto before = Positions(*board);

  board->CheckPlayableC();
  // The steps add up to 5.05, 7.95 and 8.15 s, so the second entry has to arrive about 3 s after
  // the first.
  engine().StepSeconds(5.05f);
  EXPECT_EQ(trace, (std::vector<std::string>{"7"}));
  engine().StepSeconds(2.9f);
  EXPECT_EQ(trace, (std::vector<std::string>{"7"}));
  engine().StepSeconds(0.2f);
  EXPECT_EQ(trace, (std::vector<std::string>{"7", "8"}));
  EXPECT_FALSE(PrefsStore::GetEncodedBool(ZEMORA_PieceSpawner::kGuidePropKey, true));
  auto after = Positions(*board);
  // A shuffle may swap the balls' places, so the lift is taken off and both lists are sorted by x,
  // which differs for all four.
  for (auto& p : after) p = p - zemora::ZEMORA_GameScene::kShuffleLift;
  auto key = [](engine::Vector3 a, engine::Vector3 b) { return a.x < b.x; };
  std::sort(before.begin(), before.end(), key);
  std::sort(after.begin(), after.end(), key);
  EXPECT_EQ(after, before) << "every ball lifted above one of the old places";

  trace.clear();
  board->CheckPlayableC();
  engine().StepSeconds(9);
  EXPECT_EQ(trace, (std::vector<std::string>{"7"})) << "the free rescue is given once";
}

}  // namespace
}  // namespace game_test
