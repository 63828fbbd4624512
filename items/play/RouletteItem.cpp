/*
 * Runs a light round a ring of points and hands out the gift shown where it stops. Init collects
 * the points and deals the icons, and TouchDown draws the stopping point and starts the run.
 * LateUpdate then drives StepStage through speeding up, full speed, slowing down and a blinking
 * stop, where StopOnPoint may call CreateGiftBox. These steps share curPointIndex, moveTimer and
 * pointMoveSpeed; the last is the seconds between steps, so a smaller value is faster.
 */
#include "items/play/RouletteItem.h"

#include <algorithm>
#include <numeric>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {

// A blank: no icon, or one of the model's own "roulette…" pictures.
const std::string BLANK_PREFIX = "roulette";
// Larger z lies further back, so the small negative z puts the effect in front of the point where
// the box is made.
const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.4f, -0.0004f};
const engine::Vector3 BLINK_OFFSET{0.0f, 0.2f, -0.0004f};

}  // namespace

RoulettePointData::RoulettePointData(float alpha, engine::SpriteRenderer* spriteRender,
                                     engine::SpriteRenderer* iconRender)
    : alpha(alpha), spriteRender(spriteRender), iconRender(iconRender) {}

void RoulettePointData::SetAlpha(float val) {
  alpha = val;
  core::ZPTransform::SetSpriteAlpha(spriteRender.Get(), val);
}

void RouletteItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btns = FindModelChild("Btns");
  giftSprites = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  if (engine::Node* ring = FindModelChild("Points")) {
    for (engine::Node* point : ring->GetChildren()) {
      // points and pointSprites grow together, so one index fits both.
      points.emplace_back(point);
      engine::Node* icon = point->Find("Sprite");
      pointSprites.emplace_back(0.0f, point->GetComponent<engine::SpriteRenderer>(),
                                icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr);
    }
  }
  engine::Node* lamp = FindModelChild("Lamp");
  lampAnim = lamp ? lamp->GetComponent<core::FrameAnimation>() : nullptr;
  ResetGiftIcon();
}

void RouletteItem::ResetGiftIcon() {
  const core::SpriteAssets* sprites = giftSprites.Get();
  const int32_t count = sprites ? sprites->GetSpriteCount() : 0;
  // A partial shuffle: the first draws of a random order, never repeating.
  std::vector<int32_t> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  const int32_t dealt = std::min(GIFT_ICONS, count);
  for (int32_t i = 0; i < dealt; ++i) {
    // Range leaves out its upper bound, so slot i swaps with itself or a later slot and the
    // sprites already dealt stay put.
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(engine::Random::Range(i, count))]);
    const size_t point = static_cast<size_t>(i) * 2;
    // Icon i goes to point 2i, so a ring of 12 takes six icons: the seventh would need point 12.
    if (point >= pointSprites.size()) break;
    if (engine::SpriteRenderer* icon = pointSprites[point].iconRender.Get()) {
      icon->SetSprite(sprites->GetSprite(order[static_cast<size_t>(i)]));
    }
  }
}

bool RouletteItem::AtGiftLimit() const {
  return static_cast<int32_t>(archiveData->createIndexs.size()) >= itemData()->createAmount;
}

void RouletteItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (anim == Anim::Running) return;
  items::SetBtnState(btns.Get(), true);
  if (AtGiftLimit()) {
    PlaySound(core::AudioConst::ERROR);
    return;
  }
  if (points.empty()) return;
  PlaySound(core::AudioConst::BTN_1);
  anim = Anim::Running;
  animTimer = 0.0f;
  curPointIndex = 0;
  // The stopping point is settled here, before the light moves; both indexes get the same value.
  targetPointIndex = stopPointIndex = engine::Random::Range(0, static_cast<int32_t>(points.size()));
  moveTimer = 0.0f;
  pointMoveSpeed = START_MOVE_SPEED;
  animStage = AnimStage::Stage1;
  if (core::FrameAnimation* lamp = lampAnim.Get()) lamp->Play(false);
}

void RouletteItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  items::SetBtnState(btns.Get(), false);
}

void RouletteItem::MoveNextPoint() {
  moveTimer = pointMoveSpeed;
  // The lamp being left is set to 1, so it starts to fade while the light goes on; after the last
  // point the index returns to 0.
  pointSprites[static_cast<size_t>(curPointIndex)].SetAlpha(1.0f);
  curPointIndex = (curPointIndex + 1) % static_cast<int32_t>(pointSprites.size());
  PlaySound(core::AudioConst::ROULETTE_1);
}

void RouletteItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Running) return;
  const float dt = engine::Time::GetDeltaTime();
  animTimer += dt;
  moveTimer -= dt;
  StepStage(moveTimer <= 0.0f, dt);
  for (RoulettePointData& point : pointSprites) {
    // Only lamps between 0 and 2 fade, so the one held on by StopOnPoint keeps its full light. A
    // passed lamp loses 1 a second.
    if (point.alpha > 0.0f && point.alpha < LAMP_ON) point.SetAlpha(std::max(point.alpha - dt, 0.0f));
  }
}

void RouletteItem::StepStage(bool stepDue, float dt) {
  switch (animStage) {
    case AnimStage::Stage1:
      if (!stepDue) return;
      // The delay shrinks by 0.05 a step, from 0.3 to 0.25, 0.2 and so on down to 0.05.
      pointMoveSpeed = engine::Mathf::Clamp(pointMoveSpeed - SPEED_STEP, POINT_MOVE_SPEED, MAX_MOVE_SPEED);
      MoveNextPoint();
      if (pointMoveSpeed <= POINT_MOVE_SPEED) {
        animStage = AnimStage::Stage2;
        animTimer = 0.0f;
      }
      return;
    case AnimStage::Stage2:
      if (!stepDue) return;
      MoveNextPoint();
      // After two seconds the light still runs on until it reaches the drawn point, so slowing
      // down starts from there.
      if (animTimer >= FULL_SPEED_TIME && curPointIndex == stopPointIndex) {
        animStage = AnimStage::Stage3;
        animTimer = 0.0f;
      }
      return;
    case AnimStage::Stage3:
      if (!stepDue) return;
      // The light begins this stage on the target, so the time check sends it on for at least one
      // more lap. With 12 points the waits grow from 0.05 to 0.65 and add up to about 4.5 seconds.
      if (animTimer > SLOW_DOWN_TIME && curPointIndex == targetPointIndex) {
        StopOnPoint();
      } else {
        pointMoveSpeed = engine::Mathf::Clamp(pointMoveSpeed + SPEED_STEP, POINT_MOVE_SPEED, MAX_MOVE_SPEED);
        MoveNextPoint();
      }
      return;
    case AnimStage::Stage4: {
      lampTimer += dt;
      RoulettePointData& point = pointSprites[static_cast<size_t>(curPointIndex)];
      if (lampTimer >= BLINK_TIME) {
        lampTimer = 0.0f;
        // Both values lie outside the fading range, so the blink stays sharp.
        point.SetAlpha(point.alpha == LAMP_ON ? 0.0f : LAMP_ON);
      }
      if (animTimer >= STOP_TIME) {
        anim = Anim::None;
        animStage = AnimStage::None;
        if (core::FrameAnimation* lamp = lampAnim.Get()) {
          lamp->Stop();
          lamp->GotoFirstFrame();
        }
        // New icons are dealt only after the stop, so the gift won is the one shown during the
        // run.
        ResetGiftIcon();
      }
      return;
    }
    case AnimStage::None:
      return;
  }
}

void RouletteItem::StopOnPoint() {
  animStage = AnimStage::Stage4;
  animTimer = 0.0f;
  lampTimer = 0.0f;
  RoulettePointData& point = pointSprites[static_cast<size_t>(curPointIndex)];
  point.SetAlpha(LAMP_ON);
  const engine::SpriteRenderer* icon = point.iconRender.Get();
  const std::shared_ptr<engine::Sprite> gift = icon ? icon->GetSprite() : nullptr;
  if (!gift || gift->name.starts_with(BLANK_PREFIX)) {
    PlaySound(core::AudioConst::ROULETTE_FAILURE);
    return;
  }
  // The sprite's name doubles as the id of the gift item.
  CreateGiftBox(gift->name);
  PlaySound(core::AudioConst::ROULETTE_SUCCESS);
}

void RouletteItem::CreateGiftBox(const std::string& giftId) {
  const scene::ItemData* data = itemData();
  if (AtGiftLimit() || data->changeIds.empty()) return;
  if (std::find(data->createIds.begin(), data->createIds.end(), giftId) == data->createIds.end()) {
    core::Trace::LogError("礼物不存在" + giftId);
    return;
  }
  engine::Node* createPoint = FindModelChild("CreatePoint");
  const engine::Vector3 p = createPoint ? createPoint->GetPosition() : GetPosition();
  scene::Scene& scene = scene::Scene::Instance();
  items::BaseItem* box = scene.CreateItem(RandomId(data->changeIds), p.x, p.y, 0);
  if (!box) return;
  AttachItem(box, static_cast<items::DepthType>(data->placeSortType),
             static_cast<AttachType>(data->placeAttachType + 1), false);
  if (items::BaseItem* gift = scene.CreateItem(giftId, p.x, p.y, 0)) {
    // Only the gift is recorded here as made by the machine, not the box around it.
    AddCreateItem(gift);
    box->AttachItem(gift, items::DepthType::Back, AttachType::Pack, false);
  }
  // Sorted last, so that the gift is already in the box when the order is worked out.
  if (box->depthSystem) box->depthSystem->SortBaseNode();
  items::ShowNewItemBurst(p + EXPLODE_OFFSET, p + BLINK_OFFSET);
}

}  // namespace play
