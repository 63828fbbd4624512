/*
 * Turns vertical finger movement into a clamped pole height and a reading derived from it. Init
 * and TouchMove both go through SetPoleY, which keeps ploeY, the pole node and the number in step,
 * and PackData writes ploeY out.
 */
#include "items/care/HeightMachineItem.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "scene/ItemArchiveData.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {
// Float rounding must not cost the top of the scale its last unit.
constexpr float READING_SLACK = 1e-3f;
}  // namespace

void HeightMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
  numTrans = FindModelChild("Num");
  nums.Init(*this);
  float y = archiveData ? archiveData->modelY : 0.0f;
  if (!std::isfinite(y)) {
    core::Trace::LogWarning("height machine: saved pole height is not a number; the model's");
    y = 0.0f;
  }
  // Zero means no saved height: it lies below MIN_PLOE_Y, so SetPoleY cannot have stored it.
  if (y == 0.0f && pole) y = pole->GetLocalPosition().y;
  SetPoleY(y);
}

void HeightMachineItem::SetPoleY(float val) {
  ploeY = engine::Mathf::Clamp(val, MIN_PLOE_Y, MAX_PLOE_Y);
  core::ZPTransform::SetLocalY(pole.Get(), ploeY);
  const float share = (ploeY - MIN_PLOE_Y) / (MAX_PLOE_Y - MIN_PLOE_Y);
  // At ploeY 2.55 the share is 0.5 and the reading 100; at the top, a product rounded to 199.9999
  // still floors to 200.
  num = static_cast<int32_t>(std::floor(share * static_cast<float>(MAX_NUM) + READING_SLACK));
  InitNumber(num);
}

void HeightMachineItem::InitNumber(int32_t val) {
  num = engine::Mathf::Clamp(val, 0, MAX_NUM);
  nums.SetNumber(num, numTrans.Get(), 3);
}

void HeightMachineItem::TouchDown(scene::TouchEventData& touchEventData) { lastTouchY = touchEventData.curPos.y; }

void HeightMachineItem::TouchMove(scene::TouchEventData& touchEventData) {
  SetPoleY(ploeY + touchEventData.curPos.y - lastTouchY);
  // Updated even when the pole is clamped, so it moves again as soon as the finger turns back.
  lastTouchY = touchEventData.curPos.y;
}

void HeightMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(ploeY, 3);
}

}  // namespace items::care
