/*
 * Hands out tissues from two kinds of box. One adds a sound to the release handling it inherits;
 * the other creates a tissue on each tap while its recorded count is below the kind's limit. That
 * same test decides whether the tissue in the slot is visible, so it is repeated after each
 * creation and removal.
 */
#include "items/home/TissueBoxItem.h"

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace items {

namespace {
// Fewer of the box's tissues exist than its kind allows.
bool BelowLimit(const BaseItem& box) {
  const scene::ItemData* kind = box.itemData();
  // A box without a kind counts as full. With a createAmount of 3, two recorded tissues leave room
  // and three do not.
  return kind && static_cast<int32_t>(box.archiveData->createIndexs.size()) < kind->createAmount;
}
}  // namespace

void TissueBoxItem::ReleaseAttachItem(BaseItem* item) {
  CreateItemBoxItem::ReleaseAttachItem(item);
  play::PlaySound("sound_paper");
}

void TissueBoxBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  tissue = FindModelChild("Tissue");
  // A loaded box may already have tissues recorded, so the slot is set from the count straight
  // away.
  CheckState();
}

void TissueBoxBItem::CheckState() { core::ZPTransform::SetObjectActive(tissue.Get(), BelowLimit(*this)); }

void TissueBoxBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty() || !BelowLimit(*this)) return;
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  BaseItem* item = scene::Scene::Instance().CreateItem(play::RandomId(kind->createIds), at.x, at.y, 0);
  if (!item) return;
  AddCreateItem(item);
  item->DropDown(at, true);
  // Runs after AddCreateItem, so the tissue that reaches the limit also hides the one in the slot.
  CheckState();
  play::PlaySound(core::AudioConst::EXPLODE);
  // The burst takes the tissue's position after the drop, not the creation point.
  play::ShowEffect(core::EffectConst::EXPLODE_1, item->GetPosition() + engine::Vector3(0.0f, EXPLODE_Y, EXPLODE_Z),
                   EXPLODE_TIME);
}

void TissueBoxBItem::RemoveCreateItem(BaseItem* item) {
  // The base goes first, so that CheckState no longer counts the tissue removed.
  BaseItem::RemoveCreateItem(item);
  CheckState();
}

}  // namespace items
