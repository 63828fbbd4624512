#pragma once
// The pet dryer's mode button: each tap steps the mode (off, then three colours) and lights
// the mode's lamp.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class PetDryerItem;

class PetDryerBtnItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PetDryerBtnItem, BaseItem)

 public:
  enum class State : int32_t { None = 0, ModelA = 1, ModelB = 2, ModelC = 3 };

  // ---- fields, in order ----
  State state = State::None;
  engine::Ref<PetDryerItem> petDryer;
  engine::Ref<engine::Node> btnLight1;
  engine::Ref<engine::Node> btnLight2;
  engine::Ref<engine::Node> btnLight3;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetBtnState(State val);
  // The scene's dryer, sought again while there is none.
  void InitPetDryer();
};

}  // namespace items::care
