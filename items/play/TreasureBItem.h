#pragma once
// A treasure chest standing on a lift item: opened when a third key is registered with it, it
// raises the lift three units in two seconds; a tap closes it and lowers the lift. The items
// in its container stay untouchable while it is closed. The state is saved.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class TreasureBContainerItem;
class TreasureKeyItem;

class TreasureBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreasureBItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  static constexpr float ANIM_SPEED = 0.5f;
  // Keys it takes to open.
  static constexpr size_t KEYS_TO_OPEN = 3;

  // ---- fields ----
  float LIFT_Y = 3.0f;
  State state = State::Close;
  bool isPlayAnim = false;
  bool isOpenAnim = false;
  float animTimer = 0.0f;
  float originalY = 0.0f;
  engine::Ref<TreasureBContainerItem> treasureContainer;
  std::vector<engine::Ref<TreasureKeyItem>> keys;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val, bool needUpdateY);
  // The lift (the parent item) at `val` above its closed height.
  void SetLiftY(float val);
  void OpenTreasure();
  void CloseTreasure();
  void AddKey(TreasureKeyItem* key);
  void RemoveKey(TreasureKeyItem* key);
};

// The chest's container: what is inside can be touched only while it is open.
class TreasureBContainerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreasureBContainerItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  State state = State::Close;

  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;

  void SetState(State val);
};

// A box for the keys, with no behaviour of its own.
class TreasureKeyBoxItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreasureKeyBoxItem, items::BaseItem)
};

}  // namespace play
