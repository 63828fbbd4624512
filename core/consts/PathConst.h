/*
 * Each prefix ends in a slash, so a name is appended directly: EFFECT with EffectConst::BLINK_1
 * gives "assets/effect/efc_blink_1".
 */
#pragma once
// Prefixes of bundle paths.
#include <string>

namespace core {

struct PathConst {
  static inline const std::string UI = "assets/ui/";
  static inline const std::string EFFECT = "assets/effect/";
  static inline const std::string MODEL = "prefabs/model/";
  static inline const std::string AUDIO = "prefabs/audio/";
  static inline const std::string CONFIG = "prefabs/config/";
  static inline const std::string ORIGAMI = "prefabs/origami/";
  static inline const std::string PUZZLE = "prefabs/puzzle/";
};

}  // namespace core
