/*
 * Keeps one open or shut state, restored from the record and saved back to it, and mirrors it onto
 * the platform and child colliders.
 */
#include "items/care/CatMachineBoxItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"

namespace items::care {

void CatMachineBoxItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // No record, or a stored value other than 1, gives a shut box.
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close);
}

void CatMachineBoxItem::SetState(State val) {
  state = val;
  SetPlatformColliderEnable(val == State::Open);
  SetChildsColliderEnabled(val == State::Open);
}

bool CatMachineBoxItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // SetState has already run for this item's neighbours, so a late arrival is switched off here.
  if (item && state == State::Close) item->SetAllCollidersEnabled(false);
  return BaseItem::AttachItem(item, depthType, attachType, updatePosition);
}

void CatMachineBoxItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items::care
