#pragma once
// The hair salon's machines: a small display picks a hairstyle with its arrows, and a hood
// comes down over the seated character and gives it that style. The one-item machine has both
// on one model; the two-part machine has a console (arrows and three colour buttons) and a
// hood item that applies the console's style and colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace items::care {

class HairMachineBBItem;

// The hood's phases, the same on both machines.
enum class HairMachineState : int32_t { Static = 0, MoveDown = 1, StayDown1 = 2, StayDown2 = 3, MoveUp = 4, Error = 5 };

class HairMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairMachineItem, BaseItem)

 public:
  using State = HairMachineState;

  static constexpr float UP_POSITION = 5.0f;
  static constexpr float DOWN_POSITION = 3.28f;
  static constexpr float BACK_UP_POSITION = 2.6f;
  static constexpr float BACK_DOWN_POSITION = 2.14f;

  // ---- fields, in order ----
  int32_t hairIndex = 0;
  State state = State::Static;
  engine::Ref<engine::Node> display;
  engine::Ref<engine::Node> headCover;
  engine::Ref<engine::SpriteRenderer> frontHair;
  engine::Ref<engine::SpriteRenderer> backHair;
  engine::Ref<characters::CharacterItem> selectCharacter;
  float stateTime = 0.0f;
  std::vector<int32_t> hairIds;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Replaces the item base's touch-down: only the panel answers.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // ---- own operations ----
  // Chooses the style at `index` (below 0 the last, past the last the first) and draws it;
  // without styles the index stays 0 and the preview is empty.
  void SetHair(int32_t index);
  void SetBtnConfirmState(bool isDown);
  void SetBtnLeftState(bool isDown);
  void SetBtnRightState(bool isDown);
};

class HairMachineBAItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairMachineBAItem, BaseItem)

 public:
  // ---- fields, in order ----
  int32_t hairIndex = 0;
  std::vector<int32_t> hairIds;
  std::string compBId;
  engine::Ref<engine::Node> display;
  engine::Ref<engine::SpriteRenderer> frontHair;
  engine::Ref<engine::SpriteRenderer> backHair;
  engine::Ref<HairMachineBBItem> compB;
  engine::Ref<engine::Node> btnLeft;
  engine::Ref<engine::Node> btnRight;
  engine::Ref<engine::Node> btnColor1;
  engine::Ref<engine::Node> btnColor2;
  engine::Ref<engine::Node> btnColor3;
  engine::Color32 hairColor{0, 0, 0, 255};
  std::vector<engine::Color32> colors{{33, 36, 45, 255}, {100, 106, 116, 255}, {101, 58, 46, 255}};

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's touch-down: only the panel answers, in any phase of the hood.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // Links the hood once the scene has made its items.
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // ---- own operations ----
  void SetHair(int32_t index);
  static void SetBtnState(engine::Node* button, bool isDown);
  // The chosen style id; 0 when the console offers none.
  int32_t GetHairId() const;
  bool HasHairIds() const { return !hairIds.empty(); }
  void SetHairColor(engine::Color32 color);
};

class HairMachineBBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairMachineBBItem, BaseItem)

 public:
  using State = HairMachineState;

  static constexpr float UP_POSITION = 7.5f;
  static constexpr float DOWN_POSITION = 4.84f;
  static constexpr float BACK_UP_POSITION = 2.6f;
  static constexpr float BACK_DOWN_POSITION = 2.14f;

  // ---- fields, in order ----
  engine::Ref<HairMachineBAItem> compA;
  State state = State::Static;
  engine::Ref<engine::Node> headCover;
  engine::Ref<characters::CharacterItem> selectCharacter;
  float stateTime = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Replaces the item base's touch-down: any touch on the hood is a confirm.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // ---- own operations ----
  void SetBtnConfirmState(bool isDown);
  // Shown on the linked console; nothing without one.
  void SetHairColor(engine::Color32 color);
  void SetCompA(HairMachineBAItem* console);
};

}  // namespace items::care
