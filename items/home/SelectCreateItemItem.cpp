/*
 * Steps through child pictures on a display node and creates the item whose kind id is the name of
 * the active picture. A tap on the display advances selectIndex, and a press on the button makes
 * the item, provided the count in createIndexs is still below the kind's limit. Each item made is
 * recorded through AddCreateItem. The selected index is what gets saved as the state, and Init
 * restores it.
 */
#include "items/home/SelectCreateItemItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/framework/CheckArea.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items {

void SelectCreateItemItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  displayer = TakeCheckAreaChild(*this, "Displayer");
  btnConfirm = TakeCheckAreaChild(*this, "BtnConfirm");
  // A saved 0 equals the initial selectIndex, so this call then returns without touching the
  // pictures.
  SetDisplayerImage(archiveData->state);
  // The model may come with any picture shown: the chosen one is the one seen.
  ShowSelected();
}

int32_t SelectCreateItemItem::PictureCount() const {
  const engine::Node* pictures = displayer.Get();
  return pictures ? pictures->GetChildCount() : 0;
}

void SelectCreateItemItem::SetDisplayerImage(int32_t index) {
  const int32_t count = PictureCount();
  if (count == 0 || index == selectIndex) return;
  // A saved index is outside data: one below the first shows the first too.
  selectIndex = index >= 0 && index < count ? index : 0;
  ShowSelected();
}

void SelectCreateItemItem::ShowSelected() {
  engine::Node* pictures = displayer.Get();
  if (!pictures) return;
  // Every child is set, not just the old and new one, so a single picture stays active whatever
  // was active before.
  for (int32_t i = 0; i < pictures->GetChildCount(); ++i) pictures->GetChild(i)->SetActive(i == selectIndex);
}

void SelectCreateItemItem::SetBtnState(engine::Node* trans, bool isDown) { items::SetBtnState(trans, isDown); }

void SelectCreateItemItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (!btnConfirm || !CheckAreaHits(touchEventData.curPos, btnConfirm.Get())) return;
  // The button goes down before the limit is tested, so a refused press still moves it.
  SetBtnState(btnConfirm.Get(), true);
  const scene::ItemData* kind = itemData();
  // With a createAmount of 3, the press is refused once three items are recorded.
  if (static_cast<int32_t>(archiveData->createIndexs.size()) >= kind->createAmount) {
    play::PlaySound(core::AudioConst::ERROR);
    return;
  }
  CreateSelected();
}

void SelectCreateItemItem::CreateSelected() {
  engine::Node* pictures = displayer.Get();
  // SetDisplayerImage never stores a negative index, so only the upper bound needs a test.
  if (!pictures || selectIndex >= pictures->GetChildCount()) return;
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  // The picture's node name is passed as the kind id, so renaming a picture node changes what is
  // made.
  BaseItem* item = scene::Scene::Instance().CreateItem(pictures->GetChild(selectIndex)->GetName(), at.x, at.y, 0);
  if (!item) return;
  AddCreateItem(item);
  // Read before DropDown, so the burst appears where the item was made even if the drop moves it.
  const engine::Vector3 made = item->GetPosition();
  item->DropDown(made, false);
  ShowNewItemBurst(made + EFFECT_OFFSET, GetPosition() + EFFECT_OFFSET, EXPLODE_TIME);
}

void SelectCreateItemItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // The button comes up on every release, wherever the press began.
  SetBtnState(btnConfirm.Get(), false);
}

void SelectCreateItemItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (!displayer || !CheckAreaHits(touchEventData.curPos, displayer.Get())) return;
  // Stepping past the end wraps through the range check: with three pictures, 2 + 1 = 3 is outside
  // and becomes 0.
  SetDisplayerImage(selectIndex + 1);
  play::PlaySound(core::AudioConst::BTN_1);
}

void SelectCreateItemItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, selectIndex);
}

}  // namespace items
