#pragma once
// The body scanner: a platform a child is put on, with two buttons that pick the little game
// its screen plays each time the child on it eats something.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items::care {

class BodyScannerDisplayerItem;

class BodyScannerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BodyScannerItem, BaseItem)

 public:
  enum class State : int32_t { Game1 = 0, Game2 = 1 };
  // The buttons sit just in front of the model.
  static constexpr float BTN_Z = -0.00001f;
  // The pill's sparkle: above the child, in front of it, for 3 s.
  static constexpr float EFFECT_UP = 0.7f;
  static constexpr float EFFECT_Z = -0.003f;
  static constexpr float EFFECT_TIME = 3.0f;

  State state = State::Game1;
  engine::Ref<engine::Node> btnGame1;
  engine::Ref<engine::Node> btnGame2;
  engine::Ref<BodyScannerDisplayerItem> displayer;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void OnChildDoThing(BaseItem* item, ChildDoThingType type, const core::EventValue& parms) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Selects a game, shows it on its button and refreshes the screen.
  void SetState(State val);
  // The screen: dark while the scanner is empty, else the selected game.
  void CheckScannerState();
};

}  // namespace items::care
