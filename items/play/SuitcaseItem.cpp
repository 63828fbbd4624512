/*
 * Keeps a two-state case whose look, platforms and touch area change together in SetState. Init
 * restores the state from the saved record, a quick touch flips it and PackData writes it back.
 */
#include "items/play/SuitcaseItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/ZPTransform.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void SuitcaseItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  open = FindModelChild("Open");
  close = FindModelChild("Close");
  engine::Node* collNode = FindModelChild("Coll");
  otherColl = collNode ? collNode->GetComponent<engine::BoxCollider2D>() : nullptr;
  // The model is built closed: only an open record changes its look.
  SetState(archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close);
}

void SuitcaseItem::SetState(State val) {
  // The collider swap below is its own inverse, so it must run once per real change: repeating it
  // for the same state would put the closed touch area under the open look.
  if (state == val) return;
  state = val;
  const bool isOpen = state == State::Open;
  core::ZPTransform::SetObjectActive(open.Get(), isOpen);
  core::ZPTransform::SetObjectActive(frontMask.Get(), isOpen);
  core::ZPTransform::SetObjectActive(close.Get(), !isOpen);
  SetPlatformEnabled(isOpen);
  ChangeBoxColl(coll.Get(), otherColl.Get());
}

void SuitcaseItem::ChangeBoxColl(engine::BoxCollider2D* coll, engine::BoxCollider2D* target) {
  // With either collider missing, both looks share the touch area the item already has.
  if (!coll || !target) return;
  const engine::Vector2 offset = coll->GetOffset();
  const engine::Vector2 size = coll->GetSize();
  coll->SetOffset(target->GetOffset());
  coll->SetSize(target->GetSize());
  target->SetOffset(offset);
  target->SetSize(size);
}

void SuitcaseItem::PlayClickSound() {}

void SuitcaseItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const std::vector<std::string>& sounds = itemData()->clickSound;
  if (state == State::Open) {
    // The second sound is for closing and the first for opening, so a case with a single sound
    // closes silently.
    if (sounds.size() >= 2) PlaySound(sounds[1]);
    SetState(State::Close);
  } else {
    if (!sounds.empty()) PlaySound(sounds[0]);
    SetState(State::Open);
  }
}

void SuitcaseItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
