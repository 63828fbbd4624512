/*
 * Opens and closes a container on each tap. SetState keeps the platform, the front picture and the
 * collider shape in step with the state, and Init restores the saved state through it.
 */
#include "items/home/ContainerBItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"

namespace items {

void ContainerBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  open = FindModelChild("Front/Open");
  close = FindModelChild("Front/Close");
  // Only a saved 1 means closed; any other value opens the container.
  SetState(archiveData->state == 1 ? State::Close : State::Open);
}

void ContainerBItem::SetState(State val) {
  if (val == state) return;
  state = val;
  const bool isOpen = state == State::Open;
  // The platform is enabled only while the container is open.
  SetPlatformEnabled(isOpen);
  core::ZPTransform::SetObjectActive(open.Get(), isOpen);
  core::ZPTransform::SetObjectActive(close.Get(), !isOpen);
  TakeColliderShape(isOpen ? open.Get() : close.Get(), true);
}

void ContainerBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetState(state == State::Open ? State::Close : State::Open);
}

void ContainerBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
