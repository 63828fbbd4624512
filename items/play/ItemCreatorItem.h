#pragma once
// Items that make new items of the kinds their configuration names, through the scene:
// - ItemCreatorItem drops one below its child "CreatePoint" on a tap;
// - ItemCreatorBItem hands the finger a new one at touch down, and shows how full it is on
//   the children of "State" (named 0, step, 2·step, ...; one of them shown);
// - ItemCreatorCItem refills after a load with the kind last put on it;
// - ItemCreatorDItem furnishes itself once in its life.
// A and B make items only while fewer than `createAmount` of theirs are in the scene.
#include <cstdint>
#include <string>

#include "items/framework/BaseItem.h"

namespace play {

class ItemCreatorItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ItemCreatorItem, items::BaseItem)

 public:
  // How far below "CreatePoint" a new item is dropped from.
  static constexpr float DROP_GAP = 0.2f;
  static constexpr float EFFECT_Y = 0.4f;
  static constexpr float EFFECT_Z = -0.0004f;
  static constexpr float EFFECT_TIME = 1.0f;
  static constexpr float BLINK_TIME = 3.0f;

  // The tap plays the creator's own sounds, so the base tap is silent.
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

class ItemCreatorBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ItemCreatorBItem, items::BaseItem)

 public:
  engine::Ref<engine::Node> stateTrans;
  int32_t stateNum = 0;
  int32_t step = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void RemoveCreateItem(items::BaseItem* item) override;

  // Shows the fill level of the items not yet taken.
  void UpdateState();
};

class ItemCreatorCItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ItemCreatorCItem, items::BaseItem)

 public:
  std::string createId;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  // Whatever is put on the holder becomes the kind it refills with.
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void CheckState();
};

class ItemCreatorDItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ItemCreatorDItem, items::BaseItem)

 public:
  enum class State : int32_t { State1 = 0, State2 = 1 };

  State state = State::State1;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void CheckState();
};

}  // namespace play
