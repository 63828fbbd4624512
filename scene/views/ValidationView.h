#pragma once
// The parental gate in front of the promotion list: the player types a four-digit year of
// birth on an on-screen keypad; a year that makes the player 14 to 120 years old (against the
// device's local year) opens what the gate guards, anything else shakes the picture and
// closes the gate. The year serves the check only and is not kept.
//
// Layout nodes: "TxtVerify", "TxtTips" (texts), "BtnClose", "Year" (the digit slots, texts,
// four), "Nums" (keys named "0".."9" and "X", which deletes), "Mask" (input blocker, shown
// from the fourth digit on), "Icon" (the picture that shakes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ButtonObject.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "engine/UIEvents.h"
#include "scene/views/BaseView.h"

namespace engine::ui {
class Text;
}

namespace scene {

class SceneController;

class ValidationView : public BaseView {
 public:
  // What the gate guards: the promotion list.
  static constexpr int32_t TYPE_PROMO = 3;
  static constexpr float MIN_SCALE = 1.0f;
  static constexpr float MAX_SCALE = 1.25f;
  static constexpr int32_t MIN_AGE = 14;
  static constexpr int32_t MAX_AGE = 120;
  static constexpr float PASS_DELAY = 0.5f;
  static constexpr float SHAKE_SPEED = 5.0f;
  static constexpr float SHAKE_AMPLITUDE = 10.0f;
  static constexpr float SHAKE_BUMPS = 4.0f;
  static constexpr float FAIL_PAUSE = 0.4f;

  explicit ValidationView(SceneController* clr);

  void OnLoaded() override;
  // A key of "Nums", by its node name.
  void OnKeyClick(const std::string& key);
  // The slots read as one decimal year; none when a slot holds anything but digits.
  std::optional<int32_t> GetYear() const;
  // Shows "Mask" and starts the result animation; a year that cannot be read fails.
  void ValidateAge(std::optional<int32_t> year);
  // 14 to 120 years between the two.
  static bool IsAgeAccepted(int32_t currentYear, int32_t year);
  // The result animation: the pass or the shake, then the gate goes.
  void PlayValidateResultAnim(bool val);

  // One frame of the shake: the icon's offset at shake time t (four bumps as t runs 0..4).
  static float ShakeOffset(float t);

  core::WeakRef<SceneController> clr;
  std::vector<engine::Ref<engine::ui::Text>> numTxts;
  int32_t validationType = 0;
  int32_t curNumIndex = 0;
  engine::Ref<core::ButtonObject> btnCloseObj;
  engine::Ref<engine::Node> mask;
  engine::Ref<engine::Node> icon;
  // The fourth digit was typed: the keys do nothing more.
  bool isChecking = false;
};

}  // namespace scene
