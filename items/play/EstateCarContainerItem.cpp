/*
 * Handles a row of destination buttons and the turning of two tyres. A press lights the button
 * under the finger, a release puts the lights out, and a tap passes the button's number to the
 * car's StartMove. Pressing and tapping both ask BtnAt, so they agree on which button was hit. The
 * tyres turn only while isMove is set.
 */
#include "items/play/EstateCarContainerItem.h"

#include <utility>

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/EstateCarItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

void EstateCarContainerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  leftTyre = FindModelChild("LeftTyre");
  rightTyre = FindModelChild("RightTyre");
  btns = FindModelChild("Btns");
  engine::Node* buttons = btns.Get();
  if (!buttons) return;
  const std::string here = std::to_string(scene::Scene::Instance().GetMapId());
  const std::vector<engine::Node*> list = buttons->GetChildren();
  std::vector<engine::Vector3> slots;
  for (engine::Node* button : list) {
    button->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
    // The places are read before any button moves, or a shifted button would hand on its new
    // place.
    if (slots.size() < BUTTON_SLOTS) slots.push_back(button->GetLocalPosition());
  }
  // The buttons of the other scenes close up into the first places.
  size_t next = 0;
  for (engine::Node* button : list) {
    // With buttons 1, 2 and 3 in that order and scene 2 current, 2 is hidden, 1 keeps the first
    // place and 3 takes the second, provided that many places were recorded. A button left without
    // a place stays where it is.
    if (button->GetName() == here) {
      button->SetActive(false);
    } else if (next < slots.size()) {
      button->SetLocalPosition(slots[next++]);
    }
  }
}

void EstateCarContainerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isMove) return;
  moveTimer -= engine::Time::GetDeltaTime();
  // The angle is taken straight from the running time, so both tyres stay in step.
  core::ZPTransform::SetLocalRotationZ(leftTyre.Get(), moveTimer * TYRE_SPEED);
  core::ZPTransform::SetLocalRotationZ(rightTyre.Get(), moveTimer * TYRE_SPEED);
}

// Gives nothing for a miss, for a hit outside the row and for a button whose name is no number.
std::optional<int32_t> EstateCarContainerItem::BtnAt(engine::Vector2 point) const {
  engine::Node* hit = items::CheckAreaHit(point);
  if (!hit || !btns || hit->GetParent() != btns.Get()) return std::nullopt;
  return ParseIntParam(hit->GetName());
}

void EstateCarContainerItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (std::optional<int32_t> id = BtnAt(touchEventData.curPos)) SetSelectBtn(*id);
}

void EstateCarContainerItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // A number that matches no button's name puts every light out.
  SetSelectBtn(-1);
}

void EstateCarContainerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  std::optional<int32_t> id = BtnAt(touchEventData.curPos);
  if (!id) return;
  PlaySound(core::AudioConst::BTN_1);
  if (EstateCarItem* car = GetEstateCarItem()) car->StartMove(*id);
}

void EstateCarContainerItem::SetSelectBtn(int32_t id) {
  engine::Node* buttons = btns.Get();
  if (!buttons) return;
  const std::string name = std::to_string(id);
  for (engine::Node* button : buttons->GetChildren()) {
    core::ZPTransform::SetObjectActive(button->FindChild("Selected"), button->GetName() == name);
  }
}

EstateCarItem* EstateCarContainerItem::GetEstateCarItem() {
  if (!estateCar) {
    estateCar = dynamic_cast<EstateCarItem*>(
        scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::ESTATE_CAR));
  }
  return estateCar.Get();
}

void EstateCarContainerItem::SetCollOffsetX(float x) {
  engine::BoxCollider2D* box = coll.Get();
  if (!box) return;
  // Only x changes; the box keeps its y offset.
  box->SetOffset({x, box->GetOffset().y});
}

}  // namespace play
