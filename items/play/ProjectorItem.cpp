/*
 * Two projectors share a switch button: touching down presses it, a quick touch toggles the
 * projector and lifting the finger releases it. The first shows one sprite of a list, stepped by
 * taps or chosen by an attached slide. The second carries attached items round its centre while
 * open and drops them when closed. In both, IsClose applies the whole open or closed look, so Init
 * and taps go through it. The second also keeps one orbit record per attached item, added on
 * attach and erased on release.
 */
#include "items/play/ProjectorItem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/BlinkObject.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemTypeConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

constexpr float DEG_PER_RAD = 57.29578f;

// The model's box collider at `position` (0 the first); null when it has fewer.
engine::BoxCollider2D* ModelBox(const BaseItem& item, size_t position) {
  if (!item.model) return nullptr;
  std::vector<engine::BoxCollider2D*> boxes = item.model->GetComponents<engine::BoxCollider2D>();
  return position < boxes.size() ? boxes[position] : nullptr;
}

void SetCollEnabled(engine::BoxCollider2D* coll, bool value) {
  if (coll) coll->SetEnabled(value);
}

// The slide's picture number: its whole text as a decimal integer.
std::optional<int32_t> SlideNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t pos = 0;
  try {
    const long value = std::stol(text, &pos, 10);
    // The position check refuses trailing text: "12a" stops at 2 of 3 characters. The range check
    // matters where long is wider than 32 bits.
    if (pos != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
  } catch (const std::exception&) {
    // std::stol throws both for text without digits and for numbers too large for long; either way
    // there is no number.
    return std::nullopt;
  }
}

}  // namespace

// ---- ProjectorItem ----

void ProjectorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  displayer = TakeCheckAreaChild(*this, "Displayer");
  btn = TakeCheckAreaChild(*this, "Btn");
  openTrans = FindModelChild("Open");
  closeTrans = FindModelChild("Close");
  displayerColl = ModelBox(*this, 0);
  if (displayer) {
    spriteAssets = displayer->GetComponent<core::SpriteAssets>();
    displayerSprite = displayer->GetComponent<engine::SpriteRenderer>();
  }
  // The parts must be found before these two calls, which switch them and read the sprite count.
  // Without a record the projector starts open on picture 0.
  IsClose(archiveData && archiveData->state == 1);
  SetDisplayerIndex(archiveData ? archiveData->intParam1 : 0);
}

void ProjectorItem::IsClose(bool value) {
  isClose = value;
  SetCollEnabled(displayerColl.Get(), !isClose);
  core::ZPTransform::SetObjectActive(displayer.Get(), !isClose);
  core::ZPTransform::SetObjectActive(openTrans.Get(), !isClose);
  core::ZPTransform::SetObjectActive(closeTrans.Get(), isClose);
}

void ProjectorItem::SetDisplayerIndex(int32_t value) {
  const int32_t count = spriteAssets ? spriteAssets->GetSpriteCount() : 0;
  // Any index outside the list becomes 0, which also makes taps go round: with 4 sprites, a tap on
  // picture 3 asks for 4 and shows 0. An empty list keeps index 0 and sets no sprite.
  displayerIndex = value >= 0 && value < count ? value : 0;
  if (count > 0 && displayerSprite) displayerSprite->SetSprite(spriteAssets->GetSprite(displayerIndex));
}

void ProjectorItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  // The null check on hit is needed, because a miss would otherwise equal a missing button.
  if (hit && hit == btn.Get()) {
    SetBtnState(btn.Get(), true);
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  }
}

void ProjectorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  if (!hit) return;
  if (hit == btn.Get()) {
    IsClose(!isClose);
  } else if (hit == displayer.Get()) {
    SetDisplayerIndex(displayerIndex + 1);
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  }
}

void ProjectorItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // The button is released wherever the finger ends up, so a press that slides off it does not
  // stay down.
  SetBtnState(btn.Get(), false);
}

bool ProjectorItem::CanPlaceItem(BaseItem* item) {
  return item && item->itemData() && item->itemData()->type == core::ItemTypeConst::PROJECTOR_TILE;
}

bool ProjectorItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  if (item->itemData()) {
    // A slide whose text is not a number leaves the current picture; a number outside the list
    // shows picture 0.
    if (std::optional<int32_t> number = SlideNumber(item->itemData()->scriptParams)) SetDisplayerIndex(*number);
  }
  return true;
}

void ProjectorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = isClose ? 1 : 0;
  obj[core::AttributeName::INT_PARAM_1] = displayerIndex;
}

// ---- ProjectorBItemData ----

float ProjectorBItemData::RingFor(float distance) {
  // Each limit belongs to the next ring out: 0.9 goes to 0.827, but exactly 1.0 goes to 1.212.
  // From 2.1 on, the outermost ring is used.
  if (distance < 1.0f) return 0.827f;
  if (distance < 1.35f) return 1.212f;
  if (distance < 1.7f) return 1.525f;
  if (distance < 2.1f) return 1.966f;
  return 2.359f;
}

// Turns the item's local position into an angle and a distance from the parent's origin, so that
// the orbit starts where the item was put. The item must not be null and must already be attached,
// as the position is read relative to its parent.
void ProjectorBItemData::Init(BaseItem* attached) {
  item = attached;
  moveSpeed = 0.5f;
  rotateSpeed = 0.2f;
  // The point that circles lies half the item's height above its position. UpdatePosition takes
  // the same amount off again.
  difY = attached->GetHeight() * 0.5f;
  const engine::Vector3 local = attached->GetLocalPosition();
  const engine::Vector2 p(local.x, local.y + difY);
  dist = std::sqrt(p.x * p.x + p.y * p.y);
  float angle = 0.0f;
  // Points on the axes are handled apart. This also covers the origin, where dist is 0 and the
  // division below would fail.
  if (p.x == 0.0f) {
    angle = p.y == 0.0f ? 0.0f : (p.y > 0.0f ? 90.0f : 270.0f);
  } else if (p.y != 0.0f) {
    // acos only gives 0 to 180 degrees, so points below the centre are mirrored: (1, -1) gives 45,
    // then 360 - 45 = 315.
    angle = std::acos(std::clamp(p.x / dist, -1.0f, 1.0f)) * DEG_PER_RAD;
    if (p.y < 0.0f) angle = 360.0f - angle;
  } else {
    angle = p.x > 0.0f ? 0.0f : 180.0f;
  }
  // Despite its name, timer holds the orbit angle in radians, as cos and sin need it: 315 degrees
  // becomes about 5.5.
  timer = angle / DEG_PER_RAD;
  targetDist = RingFor(dist);
  isInit = true;
}

void ProjectorBItemData::UpdatePosition(float deltaTime) {
  BaseItem* target = item.Get();
  if (!isInit || !target) return;
  const float step = moveSpeed * deltaTime;
  // The item drifts to its ring from either side and the clamp stops it there. From 1.2 towards
  // 1.212 with steps of 0.01 it goes to 1.21, then 1.212.
  if (dist < targetDist) {
    dist = std::min(dist + step, targetDist);
  } else {
    dist = std::max(dist - step, targetDist);
  }
  // At 0.2 radians per second a full turn takes about 31 seconds.
  timer += deltaTime * rotateSpeed;
  target->SetLocalPosition(std::cos(timer) * dist, std::sin(timer) * dist - difY);
}

// ---- ProjectorBItem ----

void ProjectorBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  displayer = FindModelChild("Displayer");
  btn = TakeCheckAreaChild(*this, "Btn");
  centerPoint = FindModelChild("CenterPoint");
  eye = FindModelChild("Eye");
  // Added only when the model has none, so the eye does not get a second one.
  if (eye && !eye->GetComponent<core::BlinkObject>()) eye->AddComponent<core::BlinkObject>();
  // This model's display area is its second box collider, where the other projector uses the
  // first.
  displayerColl = ModelBox(*this, 1);
  IsClose(archiveData && archiveData->state == 1);
}

void ProjectorBItem::IsClose(bool value) {
  isClose = value;
  core::ZPTransform::SetObjectActive(displayer.Get(), !isClose);
  SetCollEnabled(displayerColl.Get(), !isClose);
  SetPlatformColliderEnable(!isClose);
  core::ZPTransform::SetObjectActive(eye.Get(), !isClose);
  if (!isClose) return;
  // The loop walks a copy, because releasing a child can change childItems and would upset the
  // iteration.
  const std::vector<engine::Ref<BaseItem>> children = childItems;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    BaseItem* child = it->Get();
    if (!child) continue;
    // This call also erases the child's orbit record, so LateUpdate no longer moves it once it
    // drops.
    ReleaseAttachItem(child);
    child->DropDown(child->GetPosition(), false);
  }
}

void ProjectorBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (isClose) return;
  const float deltaTime = engine::Time::GetDeltaTime();
  for (ProjectorBItemData& record : items) record.UpdatePosition(deltaTime);
}

void ProjectorBItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  if (hit && hit == btn.Get()) SetBtnState(btn.Get(), true);
}

void ProjectorBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  if (hit && hit == btn.Get()) {
    IsClose(!isClose);
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  }
}

void ProjectorBItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  SetBtnState(btn.Get(), false);
}

bool ProjectorBItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // The record is made only after the base has accepted the item, since its Init reads the
  // position under the new parent.
  ProjectorBItemData record;
  record.Init(item);
  items.push_back(record);
  return true;
}

void ProjectorBItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // The base has already released the item; an item without a record is simply passed over.
  auto found = std::find_if(items.begin(), items.end(),
                            [item](const ProjectorBItemData& record) { return record.item.Get() == item; });
  if (found != items.end()) items.erase(found);
}

void ProjectorBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Orbit angles and distances are not written here, as a record derives them from the item's
  // local position on attaching.
  obj[core::AttributeName::STATE] = isClose ? 1 : 0;
}

}  // namespace items
