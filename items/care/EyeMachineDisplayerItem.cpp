/*
 * SetImageId picks the picture and gives each knob a hidden target away from where it stands;
 * dragging a knob then changes its distance to that target, and CheckBlurImage turns the sum of
 * both distances into the material's blur. Touch down decides which knob the finger holds, and
 * touch move feeds the finger's steps into that knob's setter. The setters are the only way a knob
 * moves, so limits, node position and blur stay in step.
 */
#include "items/care/EyeMachineDisplayerItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "items/framework/CheckArea.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {

void SetLocalY(engine::Node* node, float y) {
  if (!node) return;
  const engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({p.x, y, p.z});
}

}  // namespace

void EyeMachineDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btnLeft = TakeCheckAreaChild(*this, "BtnLeft");
  btnRight = TakeCheckAreaChild(*this, "BtnRight");
  if (engine::Node* b = btnLeft.Get()) leftScale = b->FindChild("Scale");
  if (engine::Node* b = btnRight.Get()) rightScale = b->FindChild("Scale");
  displayer = FindModelChild("Displayer");
  if (engine::Node* d = displayer.Get()) {
    // The screen starts dark and shows once SetDisplayerActive(true) is called.
    d->SetActive(false);
    if (engine::Node* image = d->FindChild("BlurImage")) {
      const engine::Vector3 p = image->GetLocalPosition();
      image->SetLocalPosition({p.x, p.y, -core::ZAxisConst::ITEM_INSIDE_GAP});
      blurImage = image->GetComponent<engine::SpriteRenderer>();
    }
  }
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  // The setters move the knob nodes and refresh the blur, so this comes after those nodes and the
  // picture have been found.
  if (archiveData) {
    SetLeftScaleY(archiveData->floatParam1);
    SetRightScaleY(archiveData->floatParam2);
  }
}

void EyeMachineDisplayerItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // Clearing the old choice keeps a touch beside the buttons from dragging the knob held last
  // time.
  touchType = TouchType::Static;
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  // Without the test of hit, a touch on nothing would match a button that was not found, as both
  // are null.
  if (hit && hit == btnLeft.Get()) {
    touchType = TouchType::LeftTouch;
  } else if (hit && hit == btnRight.Get()) {
    touchType = TouchType::RightTouch;
  }
  if (touchType != TouchType::Static) core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  lastTouchY = touchEventData.curPos.y;
}

void EyeMachineDisplayerItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  const float dy = touchEventData.curPos.y - lastTouchY;
  if (touchType == TouchType::LeftTouch) {
    // The step is added to the limited position, so overshoot is not stored: with the knob at 0.8,
    // a finger going 0.3 further up and then 0.1 down brings it to 0.7 at once.
    SetLeftScaleY(leftScaleY + dy);
  } else if (touchType == TouchType::RightTouch) {
    SetRightScaleY(rightScaleY + dy);
  }
  lastTouchY = touchEventData.curPos.y;
}

void EyeMachineDisplayerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The hidden targets are not saved; the next SetImageId with a picture draws new ones.
  obj[core::AttributeName::FLOAT_PARAM_1] = leftScaleY;
  obj[core::AttributeName::FLOAT_PARAM_2] = rightScaleY;
}

void EyeMachineDisplayerItem::SetLeftScaleY(float y) {
  // A saved position that is no number reads as the middle.
  leftScaleY = std::isfinite(y) ? std::clamp(y, SCALE_MIN_Y, SCALE_MAX_Y) : 0.0f;
  SetLocalY(leftScale.Get(), leftScaleY);
  CheckBlurImage();
}

void EyeMachineDisplayerItem::SetRightScaleY(float y) {
  // std::clamp alone would let NaN through, because its comparisons with NaN are false.
  rightScaleY = std::isfinite(y) ? std::clamp(y, SCALE_MIN_Y, SCALE_MAX_Y) : 0.0f;
  SetLocalY(rightScale.Get(), rightScaleY);
  CheckBlurImage();
}

void EyeMachineDisplayerItem::SetDisplayerActive(bool on) {
  if (engine::Node* d = displayer.Get()) d->SetActive(on);
}

// The limits span 1.6, twice SCALE_Y, so one side fits wherever the knob stands. From 0 both sides
// do; from 0.3 the upper one would be 1.1, so either flip gives -0.5.
float EyeMachineDisplayerItem::NewTarget(float y) const {
  const bool preferDown = engine::Random::Range(0, 2) == 0;
  if (preferDown) return y - SCALE_Y >= SCALE_MIN_Y ? y - SCALE_Y : y + SCALE_Y;
  return y + SCALE_Y <= SCALE_MAX_Y ? y + SCALE_Y : y - SCALE_Y;
}

void EyeMachineDisplayerItem::SetImageId(int32_t id) {
  engine::SpriteRenderer* image = blurImage.Get();
  // Only the picture is hidden here; the screen node and the old targets stay as they are.
  if (id == 0) {
    if (image) image->GetNode()->SetActive(false);
    return;
  }
  if (image) {
    core::SpriteAssets* assets = spriteAssets.Get();
    image->SetSprite(assets ? assets->GetSprite(std::to_string(id)) : nullptr);
  }
  // Both targets start 0.8 away, so a new picture opens with a blur of 1.6 * 0.006 = 0.0096, just
  // under MAX_BLUR.
  targetLeftY = NewTarget(leftScaleY);
  targetRightY = NewTarget(rightScaleY);
  if (image) image->GetNode()->SetActive(true);
  CheckBlurImage();
}

void EyeMachineDisplayerItem::CheckBlurImage() {
  engine::SpriteRenderer* image = blurImage.Get();
  if (!image) return;
  // The picture is sharp only with both knobs on their targets. Two knobs 1.6 away would give
  // 0.0192, which is cut to 0.01.
  const float offset = (std::fabs(targetLeftY - leftScaleY) + std::fabs(targetRightY - rightScaleY)) * BLUR_PER_UNIT;
  if (const std::shared_ptr<engine::Material>& material = image->GetMaterial()) {
    material->SetFloat("_Offset", std::clamp(offset, 0.0f, MAX_BLUR));
  }
}

}  // namespace items::care
