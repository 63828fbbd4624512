#pragma once
// The archive format version, compared with the stored preference "gameVersion".
#include <string>

namespace core {

struct GameConfig {
  static inline const std::string GAME_VERSION = "1.0";
};

}  // namespace core
