#pragma once
// An alcohol burner whose flame a tap lights and puts out; while it burns, every test tube
// standing in a holder above the flame smokes. The flame's state is saved.
#include <cstdint>

#include "engine/Collider2D.h"
#include "items/framework/BaseItem.h"

namespace play {

class AlcoholBurnerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(AlcoholBurnerItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // Seconds between two looks above the flame.
  static constexpr float CHECK_INTERVAL = 1.0f;

  // ---- fields ----
  State state = State::Close;
  engine::Ref<engine::Node> fire;
  engine::Ref<engine::Node> checkCollTrans;
  engine::Ref<engine::BoxCollider2D> checkColl;
  float checkTimer = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // The flame switches; the base tap is not run.
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  // Smokes the tubes in a holder over the flame.
  void CheckHitItem();
};

}  // namespace play
