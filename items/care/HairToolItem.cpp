/*
 * Passes trigger contacts and frame time to `head` and, when its Step returns a character, cuts
 * that character's hair to a style drawn from the kind's list. Lifting the finger drops the
 * contact before the base handles the release.
 */
#include "items/care/HairToolItem.h"

#include "engine/Time.h"

namespace items::care {

void HairToolItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  hairIds = HairIdList(itemData());
}

void HairToolItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (characters::CharacterItem* character = head.Step(engine::Time::GetDeltaTime())) {
    CutHair(*character, GetRandomId(character->GetHairId()));
  }
}

void HairToolItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  head.Enter(collData);
}

void HairToolItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  head.Exit(collData);
}

void HairToolItem::TouchUp(scene::TouchEventData& touchEventData) {
  head.Drop();
  BaseItem::TouchUp(touchEventData);
}

int32_t HairToolItem::GetRandomId(int32_t id) const {
  const scene::ItemData* kind = itemData();
  // Without a kind, an empty id is passed on instead of reading through null.
  return RandomHairId(hairIds, id, kind ? kind->id : std::string());
}

}  // namespace items::care
