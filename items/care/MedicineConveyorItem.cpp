/*
 * Makes pills on demand and carries them along a belt. Each button stands for one icon node, whose
 * name doubles as the id of the item to create. A press leads through CreatePill, which attaches
 * and registers the pill and starts the run that LateUpdate advances. Registering or removing a
 * pill recounts the living ones and shows or hides the icons, and a hidden icon in turn blocks
 * CreatePill. One run has to end before the next pill can be made.
 */
#include "items/care/MedicineConveyorItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items::care {

void MedicineConveyorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btn1 = TakeCheckAreaChild(*this, "Btn1");
  btn2 = TakeCheckAreaChild(*this, "Btn2");
  btn3 = TakeCheckAreaChild(*this, "Btn3");
  belt.Init(*this);
  FindPillIcon("1", pill1Trans, pill1Id);
  FindPillIcon("2", pill2Trans, pill2Id);
  FindPillIcon("3", pill3Trans, pill3Id);
}

// If the holder or its child is missing, the icon is null and the id empty. CreatePill then
// refuses that button because of the null icon.
void MedicineConveyorItem::FindPillIcon(const char* name, engine::Ref<engine::Node>& icon, std::string& id) {
  engine::Node* holder = FindModelChild(name);
  icon = holder && holder->GetChildCount() > 0 ? holder->GetChild(0) : nullptr;
  id = icon ? icon->GetName() : std::string();
}

void MedicineConveyorItem::ResetState() {
  BaseItem::ResetState();
  UpdatePillState();
}

int32_t MedicineConveyorItem::GetCreateNum(const std::string& id) const {
  int32_t count = 0;
  // A pill on its way out of the scene (the scene asks its maker before it lets go of it)
  // no longer counts.
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (child && !child->isDestroy && child->itemData() && child->itemData()->id == id) ++count;
  }
  return count;
}

// With a createAmount of 2, an icon shows at 0 or 1 living pills and hides at 2. Without item data
// the amount is 0, no count is below it, and all three icons hide.
void MedicineConveyorItem::UpdatePillState() {
  const scene::ItemData* kind = itemData();
  const int32_t amount = kind ? kind->createAmount : 0;
  core::ZPTransform::SetObjectActive(pill1Trans.Get(), GetCreateNum(pill1Id) < amount);
  core::ZPTransform::SetObjectActive(pill2Trans.Get(), GetCreateNum(pill2Id) < amount);
  core::ZPTransform::SetObjectActive(pill3Trans.Get(), GetCreateNum(pill3Id) < amount);
}

void MedicineConveyorItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<MedicineConveyorItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self) return;
  const engine::Vector2 at = touchEventData.curPos;
  int32_t index = 0;
  engine::Node* pressed = nullptr;
  // The buttons are tried in order and the first hit wins, so one touch makes at most one pill
  // even where areas overlap.
  for (auto [n, btn] : {std::pair{1, btn1.Get()}, std::pair{2, btn2.Get()}, std::pair{3, btn3.Get()}}) {
    if (CheckAreaHits(at, btn)) {
      index = n;
      pressed = btn;
      break;
    }
  }
  if (!pressed) return;
  // The button goes down before CreatePill decides, so it also moves when the request is refused.
  SetBtnState(pressed, true);
  CreatePill(index);
}

void MedicineConveyorItem::CreatePill(int32_t index) {
  core::AudioManager& audio = core::AudioManager::Instance();
  // A press during a run gives only the error sound. A refusal further down comes after the click,
  // so both sounds are played.
  if (anim == Anim::Running) {
    audio.PlaySound(core::AudioConst::ERROR, 0);
    return;
  }
  audio.PlaySound(core::AudioConst::BTN_1, 0);
  engine::Node* icon = index == 3 ? pill3Trans.Get() : index == 2 ? pill2Trans.Get() : pill1Trans.Get();
  const std::string& id = index == 3 ? pill3Id : index == 2 ? pill2Id : pill1Id;
  const scene::ItemData* kind = itemData();
  if (!icon || !icon->IsActiveSelf() || !kind || GetCreateNum(id) >= kind->createAmount) {
    audio.PlaySound(core::AudioConst::ERROR, 0);
    return;
  }
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  BaseItem* pill = scene::Scene::Instance().CreateItem(id, at.x, at.y, 0);
  // Returning here leaves anim at Static, so the next press can try again.
  if (!pill) return;
  pill->PlayDragRotateAnim(true);
  AttachItem(pill, DepthType::Back, AttachType::Place, false);
  // This goes through the override below, so the icon hides at once if this pill was the last one
  // allowed.
  AddCreateItem(pill);
  anim = Anim::Running;
  animTimer = 0.0f;
  if (depthSystem) depthSystem->SortBaseNode();
  belt.Start();
}

void MedicineConveyorItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Running) return;
  // The timer is the share of the belt covered. From 0.98, a step of 0.05 gives 1.0 and not 1.03,
  // so the last Step sees exactly the full length.
  animTimer = std::min(1.0f, animTimer + ConveyorBelt::SPEED * engine::Time::GetDeltaTime());
  belt.Step(*this, animTimer, MAX_CHILD_X);
  if (animTimer >= 1.0f) {
    anim = Anim::Static;
    animTimer = 0.0f;
  }
}

void MedicineConveyorItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<MedicineConveyorItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  // Which button went down is not remembered, so all three are let up.
  SetBtnState(btn1.Get(), false);
  SetBtnState(btn2.Get(), false);
  SetBtnState(btn3.Get(), false);
}

void MedicineConveyorItem::AddCreateItem(BaseItem* item) {
  // The base call comes first so that the recount sees the changed child list.
  BaseItem::AddCreateItem(item);
  if (item) UpdatePillState();
}

void MedicineConveyorItem::RemoveCreateItem(BaseItem* item) {
  BaseItem::RemoveCreateItem(item);
  if (item) UpdatePillState();
}

}  // namespace items::care
