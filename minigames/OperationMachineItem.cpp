/*
 * Turns drags on the item into movement of a nested stand: the sideways part of each step goes to
 * the outer pole, the vertical part to the machine head. Init has to run first, because it finds
 * the nodes that the setters, the drag and the save work on. Restored and dragged positions pass
 * through the same two clamping setters, so neither path can leave the limits. PackData writes the
 * positions in the form Init reads back.
 */
#include "minigames/OperationMachineItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/LayerConst.h"
#include "core/consts/ZAxisConst.h"
#include "scene/TouchEventData.h"

namespace minigames {

void OperationMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  core::ZPTransform::SetLocalZ(FindModelChild("Mask"), -core::ZAxisConst::ITEM_INSIDE_GAP);
  pole1 = FindModelChild("Pole1");
  pole2 = FindModelChild("Pole1/Pole2");
  core::ZPTransform::SetLocalZ(pole2.Get(), -core::ZAxisConst::ITEM_INSIDE_GAP);
  machine = FindModelChild("Pole1/Pole2/Machine");
  core::ZPTransform::SetLocalZ(machine.Get(), -core::ZAxisConst::ITEM_INSIDE_GAP);
  if (engine::Node* head = machine.Get()) head->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
  // A new machine keeps the authored stand; a saved one is restored.
  if (data && data->state != 0) {
    SetPole1Position(data->modelX);
    SetMachinePosition(data->modelY);
  }
}

void OperationMachineItem::SetPole1Position(float val) {
  core::ZPTransform::SetLocalX(pole1.Get(), engine::Mathf::Clamp(val, MIN_POLE_X, MAX_POLE_X));
}

void OperationMachineItem::SetMachinePosition(float val) {
  core::ZPTransform::SetLocalY(machine.Get(), engine::Mathf::Clamp(val, MIN_MACHINE_Y, MAX_MACHINE_Y));
}

void OperationMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  // self turns empty if the base handler destroys this item; members must not be touched after
  // that.
  engine::Ref<OperationMachineItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self) return;
  lastTouchPoint = touchEventData.curPos;
}

void OperationMachineItem::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Ref<OperationMachineItem> self(this);
  BaseItem::TouchMove(touchEventData);
  if (!self) return;
  // The step is relative to the last event, and lastTouchPoint advances even when a setter clamps.
  // With the head at -0.7, a step of 0.1 asks for -0.6 and stops at -0.67; the next downward step
  // moves it at once.
  const engine::Vector2 step = touchEventData.curPos - lastTouchPoint;
  if (engine::Node* head = machine.Get()) SetMachinePosition(head->GetLocalPosition().y + step.y);
  if (engine::Node* arm = pole1.Get()) SetPole1Position(arm->GetLocalPosition().x + step.x);
  lastTouchPoint = touchEventData.curPos;
}

void OperationMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The state marks that the stand's positions are stored.
  obj[core::AttributeName::STATE] = 1;
  obj[core::AttributeName::MODEL_X] =
      scene::ItemArchiveData::FloatNumber(pole1 ? pole1->GetLocalPosition().x : 0.0f);
  obj[core::AttributeName::MODEL_Y] =
      scene::ItemArchiveData::FloatNumber(machine ? machine->GetLocalPosition().y : 0.0f);
}

}  // namespace minigames
