/*
 * Creates a random item of its kind's list on a quick touch, up to a limit, and shows whether more
 * can come. AtLimit compares the created items recorded in the archive data with the kind's
 * amount, and CheckState turns the answer into the look after loading, a creation or a removal.
 */
#include "items/home/ATMItem.h"

#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace items {

namespace {
const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -0.0004f};

bool AtLimit(const BaseItem& machine) {
  const scene::ItemData* kind = machine.itemData();
  const size_t alive = machine.archiveData ? machine.archiveData->createIndexs.size() : 0;
  // A machine without a kind counts as at its limit. With an amount of 3, two recorded items allow
  // one more and three do not.
  return !kind || static_cast<int64_t>(alive) >= kind->createAmount;
}
}  // namespace

void ATMItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  CheckState();
}

void ATMItem::CheckState() {
  const State next = AtLimit(*this) ? State::Empty : State::Full;
  // The nodes are touched only when the state changes.
  if (next == state) return;
  state = next;
  if (engine::SpriteRenderer* own = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr) {
    // Only the renderer is switched, since deactivating the whole node would hide its children
    // too.
    own->SetEnabled(next == State::Full);
  }
  if (engine::Node* empty = model ? FindModelChild("Empty") : nullptr) empty->SetActive(next == State::Empty);
}

void ATMItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  PlayQuicklyClickSound();
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty() || AtLimit(*this)) {
    play::PlaySound("sound_atm_error");
    return;
  }
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 from = point ? point->GetPosition() : GetPosition();
  const std::string id = play::RandomId(kind->createIds);
  if (BaseItem* money = scene::Scene::Instance().CreateItem(id, from.x, from.y, 0)) {
    // Recorded before CheckState, which counts the recorded items to see whether this was the last
    // one.
    AddCreateItem(money);
    money->DropDown(GetPosition(), false);
    CheckState();
    play::ShowEffect("efc_explode_1", money->GetPosition() + EFFECT_OFFSET, EFFECT_TIME);
  }
  play::PlaySound("sound_atm");
}

void ATMItem::RemoveCreateItem(BaseItem* item) {
  // The base goes first so that the count below is taken after its removal.
  BaseItem::RemoveCreateItem(item);
  CheckState();
}

}  // namespace items
