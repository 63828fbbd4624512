/*
 * Moves an item sideways by the change in the finger's x between touch events, so it never jumps
 * to the finger. The bounds come from the script parameters in Init, and both classes share the
 * helpers that read, restore, slide and save. In the B slider a tap also picks the next stage and
 * lets the animation run, and LateUpdate stops it on that stage's resting frame. PackData writes
 * what Init reads back: the x, a touched flag and, for B, the stage.
 */
#include "items/play/DragHorizontalMoveItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

// The slider steps both classes share.

// The bounds from the first two entries of the configuration.
void ReadBounds(const items::BaseItem& item, const std::vector<std::string>& params, float& minX, float& maxX) {
  minX = FloatParamAt(item, params, 0);
  maxX = FloatParamAt(item, params, 1);
}

// The x saved by a slider that had been touched, inside the bounds.
void RestoreX(items::BaseItem& item, float savedX, float minX, float maxX) {
  // Clamping again here puts an x saved under wider bounds on the nearest edge.
  item.SetPositionX(engine::Mathf::Clamp(savedX, minX, maxX));
}

// The item follows the finger sideways within the bounds.
void Slide(items::BaseItem& item, float touchX, float& lastTouchX, float minX, float maxX) {
  // With x at 2.0, maxX at 2.2 and the finger going from 1.0 to 1.5, the sum 2.5 is cut to 2.2.
  item.SetPositionX(engine::Mathf::Clamp(item.GetPosition().x + touchX - lastTouchX, minX, maxX));
  // Stored even when the item is stuck at a bound, so it moves back as soon as the finger turns
  // round.
  lastTouchX = touchX;
}

void PackSlider(items::BaseItem& item, nlohmann::ordered_json& obj) {
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(item.GetPosition().x);
}

}  // namespace

// ---- DragHorizontalMoveItem ----

void DragHorizontalMoveItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  const std::string& params = itemData()->scriptParams;
  if (!params.empty()) ReadBounds(*this, SplitParams(params), minX, maxX);
  // The x is written to the record whether or not there was a touch, so the flag decides if it
  // counts; without it the item stays where the base Init left it.
  if (data->state == 1) RestoreX(*this, data->floatParam1, minX, maxX);
}

void DragHorizontalMoveItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  isInited = true;
  lastTouchX = touchEventData.curPos.x;
}

void DragHorizontalMoveItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  Slide(*this, touchEventData.curPos.x, lastTouchX, minX, maxX);
}

void DragHorizontalMoveItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = isInited ? 1 : 0;
  PackSlider(*this, obj);
}

// ---- DragHorizontalMoveBItem ----

void DragHorizontalMoveBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* animNode = FindModelChild("Anim");
  anim = animNode ? animNode->GetComponent<core::FrameAnimation>() : nullptr;
  const std::string& text = itemData()->scriptParams;
  if (!text.empty()) {
    const std::vector<std::string> params = SplitParams(text);
    ReadBounds(*this, params, minX, maxX);
    if (data->intParam1 == 1) RestoreX(*this, data->floatParam1, minX, maxX);
    maxFrame = anim && anim->assets ? anim->assets->GetCount() : 0;
    if (std::optional<int32_t> stages = params.size() > 2 ? ParseIntParam(params[2]) : std::nullopt) {
      totalStage = *stages;
      // Whole division: 20 frames in 3 stages give 6 a stage, and the last two frames are no
      // stage's resting place. Zero or negative stage counts give 0 instead of dividing.
      eachFrame = totalStage > 0 ? maxFrame / totalStage : 0;
    }
  }
  // Comes last because it needs totalStage and eachFrame. Without parameters both are still 0 on a
  // new item, so any saved stage falls back to stage 0 and frame 0.
  SetStage(data->state, true);
}

// A stage rests on the last frame of the stretch before it: with eachFrame 6, stages 0, 1 and 2
// rest on frames 0, 5 and 11.
void DragHorizontalMoveBItem::SetStageFrame() {
  const int32_t product = eachFrame * curStage;
  curFrame = product > 0 ? product - 1 : product;
}

void DragHorizontalMoveBItem::SetStage(int32_t val, bool changeAnim) {
  curStage = val >= 0 && val < totalStage ? val : 0;
  SetStageFrame();
  if (changeAnim && anim) anim->JumpToFrame(curFrame);
}

void DragHorizontalMoveBItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  isInited = true;
  lastTouchX = touchEventData.curPos.x;
}

void DragHorizontalMoveBItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  Slide(*this, touchEventData.curPos.x, lastTouchX, minX, maxX);
}

void DragHorizontalMoveBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  core::FrameAnimation* frames = anim.Get();
  // A tap during a run is ignored, so the target frame can't change before LateUpdate has reached
  // it.
  if (!frames || frames->isPlaying) return;
  isPlayAnim = true;
  // Wraps after the last stage: with 3 stages the taps give 1, 2, 0.
  curStage = curStage + 1 >= totalStage ? 0 : curStage + 1;
  SetStageFrame();
  frames->Continue();
  PlaySound(core::AudioConst::BTN_1);
}

void DragHorizontalMoveBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim || !anim) return;
  // The run started by the tap goes on until the animation shows exactly the target frame.
  if (anim->curFrame != curFrame) return;
  anim->Stop();
  isPlayAnim = false;
}

void DragHorizontalMoveBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = curStage;
  PackSlider(*this, obj);
  // The touched flag sits here and not under STATE as in the first slider, because STATE holds the
  // stage.
  obj[core::AttributeName::INT_PARAM_1] = isInited ? 1 : 0;
}

}  // namespace play
