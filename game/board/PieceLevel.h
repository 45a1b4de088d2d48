#pragma once
#include <cstdint>
#include <string>

namespace zemora {

// A ball's level. The member name is the template name in the pieces pool.
enum class PieceLevel : std::int32_t {
  Piece_1 = 0,
  Piece_2,
  Piece_3,
  Piece_4,
  Piece_5,
  Piece_6,
  Piece_7,
  Piece_8,
  Piece_9,
  Piece_10,
  Piece_11,  // the watermelon
};

inline constexpr int kMaxPieceLevel = static_cast<int>(PieceLevel::Piece_11);
// Levels a board may hold, be saved with or be configured to drop.
inline constexpr int kMaxBoardLevel = kMaxPieceLevel - 1;

inline bool IsBoardLevel(int level) { return level >= 0 && level <= kMaxBoardLevel; }

// "Piece_1" for level 0 ... "Piece_11" for level 10; "" outside.
inline std::string PieceLevelName(int level) {
  if (level < 0 || level > kMaxPieceLevel) return {};
  return "Piece_" + std::to_string(level + 1);
}

}  // namespace zemora
