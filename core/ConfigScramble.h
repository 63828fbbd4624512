#pragma once
// The one-byte scramble of the configuration tables, shared by the game's reader and the
// table writer of the content pipeline: the byte at POSITION is combined with VALUE by
// exclusive-or, in place. Applying it twice gives the bytes back.
//
// POSITION is the lowest byte of the row count that starts every table, so every table is
// long enough, and a table read without undoing the scramble has a wrong row count that the
// bounds checks of the parsers catch.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

struct ConfigScramble {
  static constexpr size_t POSITION = 3;
  static constexpr uint8_t VALUE = 0x5C;

  // False, with the bytes untouched, when the table is too short to hold POSITION.
  static bool Apply(std::vector<uint8_t>& bytes) {
    if (bytes.size() <= POSITION) return false;
    bytes[POSITION] ^= VALUE;
    return true;
  }
};

}  // namespace core
