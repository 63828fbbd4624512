/*
 * Turns a dial between angles parsed once from the kind's parameters. A tap only records the start
 * and target angles and sets isPlayAnim; LateUpdate then does the turning and clears the flag.
 * SetState is the direct way used on loading, without animation.
 */
#include "items/home/CountdownTimerItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void CountdownTimerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const scene::ItemData* kind = itemData();
  const std::string params = kind ? kind->scriptParams : std::string();
  const std::string id = kind ? kind->id : std::string();
  if (params.empty()) {
    core::Trace::LogError(id + " 未配置旋转参数");
  } else {
    for (const std::string& text : play::SplitParams(params)) {
      const std::optional<int32_t> angle = play::ParseIntParam(text);
      if (!angle) {
        // A dial with a faulty stop has none: it keeps its rotation and ignores taps.
        core::Trace::LogError(id + " 旋转参数" + text + "不是整数");
        angles.clear();
        break;
      }
      angles.push_back(*angle);
    }
  }
  SetState(archiveData->state);
}

void CountdownTimerItem::SetState(int32_t val) {
  // With four stops, 3 is kept while 4 or -1 becomes 0. Without stops any value becomes 0, so the
  // lookup below must come after the empty check.
  state = val < 0 || val >= static_cast<int32_t>(angles.size()) ? 0 : val;
  if (angles.empty()) return;
  core::ZPTransform::SetLocalRotationZ(model.Get(), static_cast<float>(angles[static_cast<size_t>(state)]));
}

void CountdownTimerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // A turn needs a second stop to go to, and a tap during a turn is dropped, not queued.
  if (isPlayAnim || angles.size() < 2 || !model) return;
  originalVal = model->GetLocalEulerAngles().z;
  // The state moves on at the tap, so saving in mid-turn stores the stop being turned to.
  state = (state + 1) % static_cast<int32_t>(angles.size());
  targetVal = static_cast<float>(angles[static_cast<size_t>(state)]);
  play::PlaySound("sound_btn_1");
  isPlayAnim = true;
  timer = 0.0f;
}

void CountdownTimerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  timer += TURN_SPEED * engine::Time::GetDeltaTime();
  // Interpolating as an angle crosses the full circle: from 350 to 10 the dial turns 20 degrees,
  // not 340 back.
  curVal = engine::Mathf::LerpAngle(originalVal, targetVal, timer);
  core::ZPTransform::SetLocalRotationZ(model.Get(), curVal);
  if (timer >= 1.0f) isPlayAnim = false;
}

void CountdownTimerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = state;
}

}  // namespace items
