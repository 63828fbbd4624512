#pragma once
// A suitcase a tap opens and closes: open, it shows its inside and its platforms for items
// and takes the touch area of the open look.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Collider2D.h"
#include "items/framework/BaseItem.h"

namespace play {

class SuitcaseItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SuitcaseItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  State state = State::Close;
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;
  // Holds the touch area of the look not shown.
  engine::Ref<engine::BoxCollider2D> otherColl;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The click sounds are the opening and closing sounds: a touch alone plays none.
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  // Swaps offset and size between the two box colliders.
  static void ChangeBoxColl(engine::BoxCollider2D* coll, engine::BoxCollider2D* target);
};

}  // namespace play
