#pragma once
// The medicine conveyor: each of its three buttons makes the pill its icon names, which drops
// onto the belt and is carried one belt length along in 4 s. An icon hides once the belt holds
// as many of its pills as the kind allows.
#include <cstdint>
#include <memory>
#include <string>

#include "items/care/ConveyorBelt.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class MedicineConveyorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MedicineConveyorItem, BaseItem)

 public:
  // The belt's end for the pills it carries.
  static constexpr float MAX_CHILD_X = 3.27f;

  enum class Anim : int32_t { Static = 0, Running = 1 };

  // ---- fields ----
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> btn1;
  engine::Ref<engine::Node> btn2;
  engine::Ref<engine::Node> btn3;
  ConveyorBelt belt;
  engine::Ref<engine::Node> pill1Trans;
  engine::Ref<engine::Node> pill2Trans;
  engine::Ref<engine::Node> pill3Trans;
  std::string pill1Id;
  std::string pill2Id;
  std::string pill3Id;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void AddCreateItem(BaseItem* item) override;
  void RemoveCreateItem(BaseItem* item) override;

  // Each icon shows while the belt holds fewer of its pills than the kind allows.
  void UpdatePillState();
  // Index 3 and 2 make pills 3 and 2, any other pill 1.
  void CreatePill(int32_t index);
  int32_t GetCreateNum(const std::string& id) const;

 private:
  // The first child of the model child `name`, and its name.
  void FindPillIcon(const char* name, engine::Ref<engine::Node>& icon, std::string& id);
};

}  // namespace items::care
