#pragma once
// The umbrella is open exactly while a character holds it in a hand.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class UmberllaItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(UmberllaItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  State state = State::Close;
  engine::Ref<engine::Node> openTrans;
  engine::Ref<engine::Node> closeTrans;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void OnAttachItemComplete(bool updatePosition) override;
  void OnReleaseAttachItem(BaseItem* oldParent) override;

  void CheckState();
  void SetState(State val);
};

}  // namespace play
