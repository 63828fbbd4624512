/*
 * These copiers answer a tap with a new item of the same kind as one of their children. CopyFirst
 * searches the children for a kind listed in the copier's createIds, and Copy creates the item,
 * hands it to AddCreateItem and drops it. BelowLimit decides both whether a tap may copy and which
 * of two model children CheckState shows, so the look is refreshed after each added or removed
 * item. CopyingMachineItem needs a tap on its button and searches from the last child, while
 * CopyingMachineBItem searches from the first.
 */
#include "items/play/CopyingMachineItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/PathConst.h"
#include "items/framework/CheckArea.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

constexpr float EFFECT_LIFE = 2.0f;
const engine::Vector3 EFFECT_OFFSET{0.0f, 0.5f, -0.0004f};
// The copy lands just in front of the copier's base line.
constexpr float DROP_BELOW = 0.00001f;

bool BelowLimit(const BaseItem& copier) {
  const scene::ItemData* data = copier.itemData();
  if (!data || !copier.archiveData) return false;
  // With a createAmount of 3, two recorded items allow one more and three do not; an amount of 0
  // allows none.
  return static_cast<int32_t>(copier.archiveData->createIndexs.size()) < data->createAmount;
}

bool CanCopy(const BaseItem& copier, const BaseItem* item) {
  const scene::ItemData* data = copier.itemData();
  // An empty createIds list means nothing can be copied, and a null child is passed over.
  if (!data || data->createIds.empty() || !item || !item->itemData()) return false;
  return std::find(data->createIds.begin(), data->createIds.end(), item->itemData()->id) != data->createIds.end();
}

// Makes a fresh item of the child's kind at "CreatePoint" and drops it in front of the copier.
void Copy(BaseItem& copier, const BaseItem& child) {
  engine::Node* point = copier.model ? copier.model->Find("CreatePoint") : nullptr;
  const engine::Vector3 at = point ? point->GetPosition() : copier.GetPosition();
  BaseItem* copy = scene::Scene::Instance().CreateItem(child.itemData()->id, at.x, at.y, 0);
  if (!copy) return;
  // Comes after the null check, so a failed creation adds nothing to the copier.
  copier.AddCreateItem(copy);
  const engine::Vector3 copyAt = copy->GetPosition();
  copy->DropDown({copyAt.x, copier.GetPosition().y - DROP_BELOW, copyAt.z}, true);
  core::AudioManager::Instance().PlaySound(core::AudioConst::TAKE_PHOTO, 0);
  core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::EXPLODE_1,
                                             copy->GetPosition() + EFFECT_OFFSET, EFFECT_LIFE);
}

// Copies the first copyable child in the given order; false when none can be copied.
template <class It>
bool CopyFirst(BaseItem& copier, It begin, It end) {
  for (It it = begin; it != end; ++it) {
    BaseItem* child = it->Get();
    if (!CanCopy(copier, child)) continue;
    Copy(copier, *child);
    // Stops at the first match, so a tap copies one child at most.
    return true;
  }
  return false;
}

void PlayError() { core::AudioManager::Instance().PlaySound(core::AudioConst::ERROR, 0); }

}  // namespace

// ---- CopierItem ----

void CopierItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

void CopierItem::CheckState() {
  if (!model) return;
  const bool canCopy = BelowLimit(*this);
  core::ZPTransform::SetObjectActive(model->Find(BelowLimitName()), canCopy);
  // The two children get opposite values, so they are not shown together.
  core::ZPTransform::SetObjectActive(model->Find(AtLimitName()), !canCopy);
}

void CopierItem::AddCreateItem(BaseItem* item) {
  BaseItem::AddCreateItem(item);
  // Has to follow the base call, so that the limit is judged with the new item taken into account.
  CheckState();
}

void CopierItem::RemoveCreateItem(BaseItem* item) {
  BaseItem::RemoveCreateItem(item);
  CheckState();
}

// ---- CopyingMachineItem ----

void CopyingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  btnConfrim = TakeCheckAreaChild(*this, "BtnConfirm");
}

void CopyingMachineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (BelowLimit(*this) && !childItems.empty()) {
    // A tap beside the button ends silently. At the limit or without children the button is not
    // checked, and the tap gives the error sound.
    if (!CheckAreaHits(touchEventData.curPos, btnConfrim.Get())) return;
    // Searching a copy keeps the iterators valid should childItems change while the new item is
    // created and dropped.
    const std::vector<engine::Ref<BaseItem>> children = childItems;
    if (CopyFirst(*this, children.rbegin(), children.rend())) return;
  }
  PlayError();
}

// ---- CopyingMachineBItem ----

void CopyingMachineBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (BelowLimit(*this)) {
    const std::vector<engine::Ref<BaseItem>> children = childItems;
    // Without children the search returns false, so the error sound follows here too.
    if (CopyFirst(*this, children.begin(), children.end())) return;
  }
  PlayError();
}

}  // namespace items
