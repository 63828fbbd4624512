/*
 * Moves the model, not the item, by the finger's vertical steps. TouchDown stores the starting
 * height, each TouchMove applies the difference and stores the new one, and SetCurY keeps the
 * result between the markers.
 */
#include "items/home/CurtainBItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "scene/TouchEventData.h"

namespace items {

void CurtainBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // The markers hang under the item itself, not under the model.
  if (engine::Node* min = GetNode()->FindChild("MinY")) minY = min->GetLocalPosition().y;
  if (engine::Node* max = GetNode()->FindChild("MaxY")) maxY = max->GetLocalPosition().y;
  core::ZPTransform::SetLocalZ(GetNode()->FindChild("Mask"), -0.00001f);
  curY = archiveData ? archiveData->modelY : 0.0f;
  // A blind never moved keeps its authored height.
  if (curY != 0.0f) SetCurY(curY);
}

void CurtainBItem::SetCurY(float y) {
  // With travel from 0 to 3, a request for 3.4 stops at 3. The clamped value is also the one
  // saved.
  curY = engine::Mathf::Clamp(y, minY, maxY);
  core::ZPTransform::SetLocalY(model.Get(), curY);
}

void CurtainBItem::TouchDown(scene::TouchEventData& touchEventData) { lastTouchY = touchEventData.curPos.y; }

void CurtainBItem::TouchMove(scene::TouchEventData& touchEventData) {
  const float y = touchEventData.curPos.y;
  SetCurY((model ? model->GetLocalPosition().y : 0.0f) + (y - lastTouchY));
  // The finger's height is stored even when the blind is at its limit, so turning back moves the
  // blind at once, without first making up the extra distance.
  lastTouchY = y;
}

void CurtainBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(curY, 3);
}

}  // namespace items
