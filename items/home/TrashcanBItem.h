#pragma once
// A bin with a lid: a tap opens or closes it, with the kind's opening or closing sound.
// Open, it swallows what is dropped at or above its mouth; it does not wobble.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class TrashcanBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TrashcanBItem, BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // ---- fields ----
  State state = State::Close;
  engine::Ref<engine::Node> destoryPoint;
  // The open and closed pictures.
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool CanDestroyItem(BaseItem* item) override;
  // Entry 0 of two tap sounds when about to open, entry 1 when about to close; none with
  // any other number of entries.
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  engine::Node* GetDestroyPoint() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
};

}  // namespace items
