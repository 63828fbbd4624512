/*
 * Turns the model through a list of angles, one step a tap. Init reads the list and restores index
 * and direction; QuicklyTouch picks the next index and starts a turn, which LateUpdate carries
 * out. The index changes at the tap, so a save in mid-turn already holds the new place.
 */
#include "items/play/RotateItem.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void RotateItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // The list has to be read first, since SetState checks the saved index against its length.
  ReadAngles(itemData()->scriptParams);
  turnLeft = data->intParam1 == 1;
  SetState(data->intParam2);
}

void RotateItem::ReadAngles(const std::string& text) {
  angles.clear();
  if (text.empty()) {
    core::Trace::LogError(itemData()->id + " 未配置旋转参数");
    return;
  }
  for (const std::string& entry : SplitParams(text)) {
    std::optional<int32_t> angle = ParseIntParam(entry);
    if (!angle) {
      core::Trace::LogError(itemData()->id + " 旋转参数" + text + "不是整数列表");
      // One bad entry drops the angles read so far too, so the item never runs on half a list.
      angles.clear();
      return;
    }
    angles.push_back(*angle);
  }
}

void RotateItem::SetState(int32_t val) {
  const int32_t count = static_cast<int32_t>(angles.size());
  state = val >= 0 && val < count ? val : 0;
  if (count == 0) return;
  core::ZPTransform::SetLocalRotationZ(model.Get(), static_cast<float>(angles[static_cast<size_t>(state)]));
}

// Needs at least two angles, which QuicklyTouch makes sure of. With three, a step up from index 2
// reaches 3, so the direction turns and the index becomes 1; a step down from 0 also gives 1.
void RotateItem::StepState() {
  const int32_t count = static_cast<int32_t>(angles.size());
  if (turnLeft) {
    if (--state < 0) {
      turnLeft = false;
      state = 1;
    }
  } else if (++state >= count) {
    turnLeft = true;
    state = count - 2;
  }
}

void RotateItem::PlayClickSound() {}

void RotateItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim || angles.size() < 2 || !model) return;
  originalVal = model->GetLocalEulerAngles().z;
  StepState();
  targetVal = static_cast<float>(angles[static_cast<size_t>(state)]);
  timer = 0.0f;
  isPlayAnim = true;
  BaseItem::PlayClickSound();
}

void RotateItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  timer += TURN_SPEED * engine::Time::GetDeltaTime();
  curVal = engine::Mathf::LerpAngle(originalVal, targetVal, timer);
  core::ZPTransform::SetLocalRotationZ(model.Get(), curVal);
  if (timer < 1.0f) return;
  isPlayAnim = false;
  originalVal = 0.0f;
  targetVal = 0.0f;
}

void RotateItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_PARAM_1] = turnLeft ? 1 : 0;
  obj[core::AttributeName::INT_PARAM_2] = state;
}

}  // namespace play
