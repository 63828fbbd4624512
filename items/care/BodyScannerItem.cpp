/*
 * Decides what a separate screen item shows, from the selected game and whether a child is
 * attached. Button presses, attaching and releasing all lead to CheckScannerState, which sets the
 * screen's type. Eating takes another path: OnChildDoThing starts a round directly on the screen.
 * Only the selected game is added to the saved data.
 */
#include "items/care/BodyScannerItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/PathConst.h"
#include "items/care/BodyScannerDisplayerItem.h"
#include "items/care/MachineSteps.h"
#include "items/framework/CheckArea.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {
void TakeButton(engine::Ref<engine::Node>& btn, BaseItem& item, const char* name) {
  btn = TakeCheckAreaChild(item, name);
  if (engine::Node* node = btn.Get()) {
    const engine::Vector3 at = node->GetLocalPosition();
    node->SetLocalPosition({at.x, at.y, BodyScannerItem::BTN_Z});
  }
}
}  // namespace

void BodyScannerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  TakeButton(btnGame1, *this, "BtnGame1");
  TakeButton(btnGame2, *this, "BtnGame2");
  // Must follow the button lookups, since it switches a child of each button.
  SetState(SavedEnum(data ? data->state : 0, State::Game2));
}

void BodyScannerItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // The first button wins where the two areas overlap. Pressing the selected button again still
  // resets the screen, because SetState does not compare with the old value.
  if (CheckAreaHits(touchEventData.curPos, btnGame1.Get())) {
    SetState(State::Game1);
  } else if (CheckAreaHits(touchEventData.curPos, btnGame2.Get())) {
    SetState(State::Game2);
  } else {
    return;
  }
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
}

bool BodyScannerItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Checked after the base call, so that the new occupant counts; a refused item leaves the screen
  // alone.
  if (attached) CheckScannerState();
  return attached;
}

void BodyScannerItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  CheckScannerState();
}

void BodyScannerItem::OnChildDoThing(BaseItem* item, ChildDoThingType type, const core::EventValue& parms) {
  if (type != ChildDoThingType::Eat) return;
  const engine::Ref<BaseItem> eaten = parms.AsRef<BaseItem>();
  if (!eaten) return;
  BodyScannerDisplayerItem* screen = KeepPartner(displayer, core::ItemScriptTypeConst::BODY_SCANNER_DISPLAYER);
  if (!screen) return;
  // Game 2 launches a marker for any eaten item; game 1 goes on only for a pill.
  if (state == State::Game2) {
    screen->PlayGame2Anim();
    return;
  }
  const scene::ItemData* kind = eaten->itemData();
  if (!kind || kind->type != core::ItemTypeConst::PILL) return;
  engine::Node* eatenModel = eaten->model.Get();
  screen->PlayGame1Anim(eatenModel ? eatenModel->GetComponent<engine::SpriteRenderer>() : nullptr);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK);
  // Without `item` the round still plays, just with no sparkle. With it at y 1.0, the sparkle
  // appears at y 1.7.
  if (item) {
    const engine::Vector3 at = item->GetPosition();
    core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + "efc_blink_1",
                                               {at.x, at.y + EFFECT_UP, at.z + EFFECT_Z}, EFFECT_TIME);
  }
}

void BodyScannerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void BodyScannerItem::SetState(State val) {
  state = val;
  if (engine::Node* btn = btnGame1.Get()) core::ZPTransform::SetObjectActive(btn->FindChild("Sprite"), val == State::Game1);
  if (engine::Node* btn = btnGame2.Get()) core::ZPTransform::SetObjectActive(btn->FindChild("Sprite"), val == State::Game2);
  CheckScannerState();
}

void BodyScannerItem::CheckScannerState() {
  BodyScannerDisplayerItem* screen = KeepPartner(displayer, core::ItemScriptTypeConst::BODY_SCANNER_DISPLAYER);
  if (!screen) return;
  if (!HoldsChild(*this)) {
    screen->SetDisplayerType(0);
  } else {
    // Type 0 is taken by the empty scanner, so types run one above the State values: Game1 (0)
    // gives 1, Game2 (1) gives 2. Each call clears the round in progress.
    screen->SetDisplayerType(state == State::Game1 ? 1 : 2);
  }
}

}  // namespace items::care
