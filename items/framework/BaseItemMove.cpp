// Falling, bouncing, sliding and floating: the move state machine stepped in the late
// update, water entry and bobbing, the water look of the sprites and the water line.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/AssetBundleManager.h"
#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/GamePoolManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ShaderConst.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"
#include "items/framework/WaterEntry.h"

namespace items {

namespace {

// Falls and slides of the item base.
constexpr int32_t MAX_REBOUND_NUM = 6;
// A landing from lower than this ends the bounces.
constexpr float MIN_REBOUND_HEIGHT = 0.2f;
// Share of the landing speed a bounce keeps.
constexpr float REBOUND_SPEED_SHARE = 0.4f;
// The hop of a fall that starts where it ends.
constexpr float HOP_SPEED = 3.0f;
// StartBounce: apex after 0.5 s, 1.25 units up.
constexpr float BOUNCE_ACC = 10.0f;
constexpr float BOUNCE_SPEED = 5.0f;
// A rise turns into a fall after this time even if some upward speed is left.
constexpr float MAX_RISE_TIME = 0.5f;
// The sideways shift is this value times t squared, without the usual half: after 0.5 s the item
// has moved 1 unit.
constexpr float SLIDE_ACC = 4.0f;
// Bobbing: a splash bobs fast and settles at one radian per second.
constexpr float BOB_DECAY = 0.5f;
// Share of the item's extent that it bobs up and down: an item 2 units high moves 0.2 to either
// side of its rest height.
constexpr float FLOAT_RANGE_SHARE = 0.1f;
constexpr float SINK_DEPTH_SHARE = 1.1f;
constexpr float DIVING_FLOAT_RANGE = 0.2f;
constexpr float DIVING_SINK_SHARE = 0.05f;
constexpr float WATER_FALL_EFC_LIFE = 3.0f;
constexpr float WATER_FALL_EFC_Z = 0.0004f;
constexpr float WATER_LINE_SCALE = 1.44f;

bool IsWaterItem(const BaseItem* item) {
  return item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::WATER;
}

// A plain substring search, so the word is also found inside a longer parameter.
bool HasParam(const BaseItem* item, const std::string& word) {
  return item && item->itemData() && item->itemData()->scriptParams.find(word) != std::string::npos;
}

// A water item puts every child it carries into the water at the child's own height.
void EnterCarrierWater(BaseItem* item) {
  BaseItem* carrier = item->parentItem.Get();
  // Runs at every move step, so an item that hangs on a water item enters the water at the next
  // step, however it came there. A dragged item is left out until it is released.
  if (item->inWater || item->isDrag || !IsWaterItem(carrier)) return;
  PutInWater(*item, carrier);
}

// The item's collider size at rest (without the drag zoom): width and height.
engine::Vector2 RestSize(const BaseItem* item) {
  const engine::BoxCollider2D* coll = item->coll.Get();
  // Without a collider or data the size is zero; a float computed from it then has no depth and no
  // bobbing.
  if (!coll || !item->itemData()) return engine::Vector2(0.0f, 0.0f);
  const engine::Vector2 scale = item->RestColliderScale();
  const engine::Vector2 size = coll->GetSize();
  return engine::Vector2(scale.x * std::fabs(size.x), scale.y * std::fabs(size.y));
}

// Past `end` along the direction of the acceleration.
bool Reached(float value, float end, float acc) { return acc > 0.0f ? value >= end : value <= end; }

// One axis of a fall after t seconds: from start under acc, held at end once reached; an
// axis without acceleration stays at `now` and counts as arrived.
float FallAxis(float start, float acc, float end, float now, float t, bool& arrived) {
  if (acc == 0.0f) {
    arrived = true;
    return now;
  }
  // Taken from the start and the whole time, not added up step by step, so frame length does not
  // change the path. From 5 with an acceleration of -10 toward 0 the value is 3.75 after 0.5 s and
  // reaches 0 after 1 s. A later time is held at the end value, so a long frame cannot carry the
  // item past it.
  const float value = start + acc * t * t / 2.0f;
  arrived = Reached(value, end, acc);
  return arrived ? end : value;
}

void SwapShader(engine::Material& material, const std::string& from, const std::string& to) {
  // Does nothing unless the material has the expected shader, so materials with a look of their
  // own keep it. If the new shader is found neither in the bundles nor by name, the old one stays.
  if (material.GetShaderName() != from) return;
  std::shared_ptr<engine::Shader> shader = core::AssetBundleManager::Instance().GetShader(to);
  if (!shader) shader = engine::Shader::Find(to);
  if (shader) material.SetShader(shader);
}

}  // namespace

// ---- the late update's move step ----

void BaseItem::UpdateMoveAnim() {
  try {
    EnterCarrierWater(this);
    const float dt = engine::Time::GetDeltaTime();
    switch (moveAnimType) {
      case MoveAnimType::Static: {
        // A diving item does not need a water parent to bob. The static cases return directly, so
        // OnMove is called only for items that are in motion.
        if (isDiving) {
          if (isDivingFloat) {
            floatValue += dt;
            ResetFloatPosition();
          }
          return;
        }
        if (floatRange == 0.0f || !ParentIsWater()) return;
        // Here moveYInitV is the bobbing speed in radians per second, left over from the landing.
        // A landing that leaves 4 slows by 0.5 each second and settles at 1 after 6 s.
        if (moveYInitV > 1.0f) {
          moveYInitV = std::max(1.0f, moveYInitV - BOB_DECAY * dt);
          floatValue += dt * moveYInitV;
        } else {
          floatValue += dt;
        }
        ResetFloatPosition();
        return;
      }
      case MoveAnimType::MoveToLocalPoint: {
        moveTime += dt;
        const engine::Vector3 p = GetLocalPosition();
        // Interpolates from the current position and not from the start, so the item speeds up on
        // its way: factors 0.1 and then 0.2 cover 10 and then 28 percent of it. At moveTime 1 the
        // factor is 1, which puts the item exactly on the point.
        const engine::Vector2 at = engine::Vector2::Lerp(engine::Vector2(p.x, p.y), moveEndPoint, std::min(moveTime, 1.0f));
        SetLocalPosition(at.x, at.y);
        if (moveTime >= 1.0f) moveAnimType = MoveAnimType::Static;
        break;
      }
      case MoveAnimType::MoveToTransform: {
        // The same glide toward a node's world position; a node gone ends it.
        engine::Node* target = moveToTrans.Get();
        if (!target) {
          moveAnimType = MoveAnimType::Static;
          break;
        }
        moveTime += dt;
        const engine::Vector3 p = GetPosition();
        // Read anew at each step, so the item follows a target that moves.
        const engine::Vector3 to = target->GetPosition();
        const float f = std::min(moveTime, 1.0f);
        SetPosition(p.x + (to.x - p.x) * f, p.y + (to.y - p.y) * f);
        if (moveTime >= 1.0f) moveAnimType = MoveAnimType::Static;
        break;
      }
      case MoveAnimType::FreeFall:
        StepFreeFall(dt);
        break;
      case MoveAnimType::Bounce:
        StepBounce(dt);
        break;
      case MoveAnimType::Slide:
        StepSlide(dt);
        break;
    }
    OnMove();
  } catch (const std::exception& e) {
    engine::Log::Error("item move step failed: %s", e.what());
    // A failed motion is stopped, or the same step would fail again in every frame.
    moveAnimType = MoveAnimType::Static;
  }
}

void BaseItem::StepRise(float t, bool atEndX) {
  auto place = [&](float y) {
    if (atEndX) {
      SetPosition(moveEndPoint.x, y);
    } else {
      SetPositionY(y);
    }
  };
  if (accSpeedY > 0.0f && moveYInitV > 0.0f) {
    newY = moveEndPoint.y + moveYInitV * t - accSpeedY * t * t / 2.0f;
    place(newY);
    if (t > MAX_RISE_TIME || moveYInitV - t * accSpeedY <= 0.0f) {
      // Turns to the fall: the acceleration becomes negative, as the falling formulas expect, and
      // height and time start afresh from the top. Without the reset of moveTime the fall would
      // begin with the time of the rise already counted.
      isDown = true;
      accSpeedY = -accSpeedY;
      startMoveY = newY;
      moveTime = 0.0f;
    }
  } else {
    place(moveEndPoint.y);
    moveAnimType = MoveAnimType::Static;
  }
}

void BaseItem::StepFreeFall(float dt) {
  moveTime += dt;
  const float t = moveTime;
  if (!isDown) {
    StepRise(t, true);
    return;
  }

  const engine::Vector3 pos = GetPosition();
  // After a bounce accSpeedX is zero, so x stays where the rise put it and counts as arrived; only
  // y decides the next landing.
  newX = FallAxis(startMoveX, accSpeedX, moveEndPoint.x, pos.x, t, isArriveX);
  newY = FallAxis(startMoveY, accSpeedY, moveEndPoint.y, pos.y, t, isArriveY);
  SetPosition(newX, newY);
  if (!isArriveX || !isArriveY) return;

  // Sound and splash belong to the first landing; the bounces after it are silent.
  if (reboundNum == 0) {
    if (ParentIsWater()) {
      if (!isMuteInWater) {
        core::AudioManager::Instance().PlaySound(core::AudioConst::FALL_INTO_WATER, 0);
        const engine::Vector3 now = GetPosition();
        // For an item in water the archived y is the surface height, stored by InWater, so the
        // splash shows on the surface and not at the depth where the item comes to rest.
        const float y = archiveData ? archiveData->y : now.y;
        core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::WATER_FALL,
                                                   engine::Vector3(now.x, y, now.z - WATER_FALL_EFC_Z),
                                                   WATER_FALL_EFC_LIFE);
      }
    } else {
      core::AudioManager::Instance().PlaySound(core::AudioConst::PUT_DOWN, 0);
    }
  }
  if (needRebound && reboundNum < MAX_REBOUND_NUM) {
    isDown = false;
    if (startMoveY - newY > MIN_REBOUND_HEIGHT) {
      // Acceleration times time is the landing speed, of which 0.4 is kept, so each bounce reaches
      // about 0.16 of the height before it. A fall of 5 units at 10 lands at speed 10 and bounces
      // at 4, up to 0.8; the next would reach 0.128. The fall from 0.8 is above MIN_REBOUND_HEIGHT
      // and still bounces, the one from 0.128 ends the motion.
      moveYInitV = std::fabs(accSpeedY) * t * REBOUND_SPEED_SHARE;
      moveTime = 0.0f;
      accSpeedX = 0.0f;
      // The rise needs a positive acceleration; StepRise turns the sign again at the top.
      accSpeedY = std::fabs(accSpeedY);
      ++reboundNum;
    } else {
      moveAnimType = MoveAnimType::Static;
    }
    return;
  }
  moveAnimType = MoveAnimType::Static;
  // Not a bounce any more: the Static case uses this share of the landing speed as the first
  // bobbing speed, so a harder splash bobs faster.
  moveYInitV = std::fabs(accSpeedY * moveTime * REBOUND_SPEED_SHARE);
  FreeFallComplete();
}

void BaseItem::StepBounce(float dt) {
  moveTime += dt;
  const float t = moveTime;
  if (!isDown) {
    StepRise(t, false);
    return;
  }
  // startMoveY is the top of the rise and accSpeedY is negative here; StepRise set both when it
  // turned the motion round.
  newY = startMoveY + accSpeedY * t * t / 2.0f;
  if (newY <= moveEndPoint.y) {
    SetPositionY(moveEndPoint.y);
    moveAnimType = MoveAnimType::Static;
    return;
  }
  SetPositionY(newY);
}

void BaseItem::StepSlide(float dt) {
  BaseItem* slide = slideItem.Get();
  // The item it slid on has gone and nothing gives a height any more, so the slide ends at the
  // target height at once.
  if (!slide) {
    SetPositionY(moveEndPoint.y);
    moveAnimType = MoveAnimType::Static;
    return;
  }
  if (GetPosition().y <= moveEndPoint.y) return;
  moveTime += dt;
  const float shift = SLIDE_ACC * moveTime * moveTime;
  newX = isSlideLeft ? startMoveX - shift : startMoveX + shift;
  // Only x follows the time; the item slid on tells the height that belongs to it. The slide ends
  // when that height is down at the target's, whatever x has been reached.
  const float y = slide->GetSlideY(moveEndPoint, newX);
  if (y <= moveEndPoint.y) {
    moveTime = 0.0f;
    isArrivePoint = true;
    moveAnimType = MoveAnimType::Static;
  }
  SetPosition(newX, y);
}

// ---- starting a motion ----

void BaseItem::FreeFallComplete() {}

// The base has no slope of its own and gives height 0.
float BaseItem::GetSlideY(engine::Vector2 /*originalPoint*/, float /*curX*/) { return 0.0f; }

void BaseItem::FreeFall(engine::Vector2 startPoint, engine::Vector2 endPoint, bool rebound) {
  startMoveX = startPoint.x;
  startMoveY = startPoint.y;
  moveEndPoint = endPoint;
  moveTime = 0.0f;
  reboundNum = 0;
  moveAnimType = MoveAnimType::FreeFall;
  isDown = true;
  needRebound = rebound;
  // The end point is archived at the start, so the record holds the place where the item will lie
  // and not a point in mid-air.
  SetArchiveDataPosition(endPoint);
  const float dx = endPoint.x - startPoint.x;
  const float dy = endPoint.y - startPoint.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > 0.0f) {
    // The acceleration is split along the line to the end, so the item falls straight toward it
    // and both axes arrive together. From (0, 4) to (3, 0) the distance is 5, and x gets 0.6 and y
    // -0.8 of accSpeed.
    accSpeedX = accSpeed * dx / distance;
    accSpeedY = accSpeed * dy / distance;
  } else if (rebound) {
    // With no way to go, the item starts with the rise and hops on the spot. accSpeedY is positive
    // here, as StepRise needs it.
    isDown = false;
    moveYInitV = HOP_SPEED;
    accSpeedX = 0.0f;
    accSpeedY = accSpeed;
  } else {
    // Nothing to fall: the first step lands (no acceleration left from an earlier fall).
    accSpeedX = 0.0f;
    accSpeedY = 0.0f;
  }
}

void BaseItem::StartBounce() {
  moveAnimType = MoveAnimType::Bounce;
  const engine::Vector3 p = GetPosition();
  // The item bounces from where it is and comes back to the same height; x is not touched.
  moveEndPoint = engine::Vector2(p.x, p.y);
  moveTime = 0.0f;
  isDown = false;
  accSpeedY = BOUNCE_ACC;
  moveYInitV = BOUNCE_SPEED;
}

void BaseItem::StartSlide(engine::Vector2 targetPoint, bool slideLeft, BaseItem* item) {
  moveAnimType = MoveAnimType::Slide;
  moveTime = 0.0f;
  // Only x needs a start value, as StepSlide gets the height from the item slid on.
  startMoveX = GetPosition().x;
  moveEndPoint = targetPoint;
  isArrivePoint = false;
  isSlideLeft = slideLeft;
  slideItem = item;
}

void BaseItem::MoveToLocalPosition(engine::Vector2 position) {
  moveEndPoint = position;
  moveTime = 0.0f;
  moveAnimType = MoveAnimType::MoveToLocalPoint;
}

// ---- water ----

void PutInWater(BaseItem& item, const BaseItem* water) {
  // Passes on the height the item already holds, so waterHeight has to be set before this call.
  item.InWater(true, item.waterHeight, !HasParam(water, "NoneWaterLine"));
}

// Puts the item into the first water item that accepts it and has a place for it at the touched
// area. True means the drop is settled, because the item was taken or has gone; false lets
// CheckColls try the next step.
bool BaseItem::CheckWater(std::vector<ColliderData>& platformList) {
  engine::Ref<BaseItem> self(this);
  // A carrier's attach may change the list.
  const std::vector<ColliderData> contacts = platformList;
  for (const ColliderData& contact : contacts) {
    if (!self) return true;
    BaseItem* carrier = contact.item.Get();
    if (!carrier || !IsWaterItem(carrier)) continue;
    if (!carrier->CanPlaceOnPlatform(this) || !carrier->CanPlaceItem(this)) continue;
    const scene::ItemData* carrierData = carrier->itemData();
    engine::Collider2D* area = contact.coll.Get();
    const float angle = CalculatePlaceAngle(carrier);
    PlacePointData point = CheckPlatform(GetPosition(), core::LayerConst::PLATFORM, area ? area->GetNode() : nullptr,
                                         carrierData->checkDirType == 0, true, angle, false);
    if (!self) return true;
    if (!point.result) continue;
    engine::Ref<BaseItem> carrierRef(carrier);
    CalculateFloatData(carrier, point.position, angle, false);
    // Has to follow CalculateFloatData, whose FreeFall archives the resting height below the
    // surface. This line replaces it with the surface point, which the splash and the water line
    // go by.
    SetArchiveDataPosition(point.position);
    waterHeight = point.position.y;
    if (!carrierRef) return false;
    // The item must hang on the carrier first: EnterCarrierWater looks at the parent, and the
    // water line is added only under a water parent.
    carrier->AttachItem(this, static_cast<DepthType>(carrierData->placeSortType), AttachType::Place, false);
    if (self) EnterCarrierWater(this);
    return true;
  }
  return false;
}

void BaseItem::CalculateFloatData(BaseItem* waterItem, engine::Vector2 position, float placeAngle, bool isMute) {
  const scene::ItemData* data = itemData();
  if (!data) return;
  const engine::Vector2 size = RestSize(this);
  // An item placed at an angle lies on its side, so its width takes the part of its height.
  const float extent = placeAngle != 0.0f ? size.x : size.y;
  floatRange = FLOAT_RANGE_SHARE * extent;
  const bool sinks = data->floatType == core::GameConst::FLOAT_UNDER_WATER && !HasParam(waterItem, "NoUnderWater");
  // The rest height lies below the surface by a share of the extent. With an extent of 2 and a
  // floatRange of 0.3 in the data it is 0.6 below; a sinking item rests 2.2 below and, bobbing by
  // 0.2, comes up to 2 below at most.
  floatY = position.y - extent * (sinks ? SINK_DEPTH_SHARE : data->floatRange);
  const engine::Vector3 p = GetPosition();
  FreeFall(engine::Vector2(p.x, p.y), engine::Vector2(position.x, floatY), false);
  // The sine is zero at this phase, so bobbing starts exactly at floatY, where the fall ends, and
  // goes downward first. Another phase would make the item jump after landing.
  floatValue = engine::Mathf::PI;
  isMuteInWater = isMute;
}

void BaseItem::InWater(bool val, float newWaterHeight, bool needWaterLine) {
  // A repeated call changes nothing, not even the height; an item has to leave the water before it
  // can enter at a new one.
  if (inWater == val) return;
  inWater = val;
  waterHeight = newWaterHeight;
  if (val) {
    ChangeShader(ShaderType::Water);
    SetShaderWaterHeight(waterHeight);
    // ParentIsWater reads inWater and AddWaterLine reads waterHeight, so both are set above.
    if (needWaterLine && ParentIsWater()) AddWaterLine();
    if (archiveData) archiveData->y = waterHeight;
  } else {
    ChangeShader(ShaderType::Default);
    RemoveWaterLine();
    floatRange = 0.0f;
    waterHeight = 0.0f;
    floatValue = 0.0f;
    floatY = 0.0f;
  }
  // A copy: a child's change may touch the list.
  const std::vector<engine::Ref<BaseItem>> children = childItems;
  for (const engine::Ref<BaseItem>& child : children) {
    // Children get the parent's present height, which is 0 when it leaves the water. The `true`
    // gives a line only to an item directly in a water item; what that item carries itself has no
    // water parent and gets none.
    if (BaseItem* c = child.Get()) c->InWater(val, waterHeight, true);
  }
}

bool BaseItem::ParentIsWater() const { return inWater && IsWaterItem(parentItem.Get()); }

void BaseItem::IsDiving(bool val, const std::string& efcName, bool needFloat, bool updatePosition) {
  if (isDiving == val) return;
  isDiving = val;
  isDivingFloat = needFloat;
  if (val) {
    AddBubbleEfc(efcName);
    if (!needFloat && accSpeedY != 0.0f) {
      // It sinks slowly.
      moveYInitV = 1.0f;
      // The fall already under way goes on with a twentieth of its acceleration, for example -0.5
      // instead of -10.
      accSpeedY *= DIVING_SINK_SHARE;
    }
  } else {
    RemoveBubbleEfc();
  }
  if (val && needFloat) {
    floatRange = DIVING_FLOAT_RANGE;
    // The archived y becomes the middle of the bobbing, 0.2 up and down, so the item does not
    // drift when diving is switched on in the middle of a swing.
    waterHeight = floatY = archiveData ? archiveData->y : GetPosition().y;
    if (!updatePosition) floatValue = engine::Mathf::PI;
  } else {
    floatRange = 0.0f;
    waterHeight = 0.0f;
    floatValue = 0.0f;
    floatY = 0.0f;
  }
}

void BaseItem::ResetFloatPosition() { SetPosition(GetPosition().x, floatY + floatRange * std::sin(floatValue)); }

void BaseItem::AddBubbleEfc(const std::string& /*efcName*/) {}
void BaseItem::RemoveBubbleEfc() {}

// ---- the water look ----

void BaseItem::ChangeShader(ShaderType shaderType) {
  // The looks change in pairs, lit with water and fill with water fill, so each sprite finds back
  // to the look it came from. A sprite with any other shader is left alone.
  for (const engine::Ref<engine::SpriteRenderer>& ref : sprites) {
    engine::SpriteRenderer* sprite = ref.Get();
    if (!sprite) continue;
    const std::shared_ptr<engine::Material>& material = sprite->GetMaterial();
    if (!material) continue;
    if (shaderType == ShaderType::Water) {
      if (material->GetShaderName() == core::ShaderConst::Lit) {
        SwapShader(*material, core::ShaderConst::Lit, core::ShaderConst::WATER);
      } else {
        SwapShader(*material, core::ShaderConst::FILL, core::ShaderConst::WATER_FILL);
      }
    } else {
      // Back to the lit looks, so an item out of the water is lit again.
      if (material->GetShaderName() == core::ShaderConst::WATER) {
        SwapShader(*material, core::ShaderConst::WATER, core::ShaderConst::Lit);
      } else {
        SwapShader(*material, core::ShaderConst::WATER_FILL, core::ShaderConst::FILL);
      }
    }
  }
}

void BaseItem::SetShaderWaterHeight(float val) {
  for (const engine::Ref<engine::SpriteRenderer>& sprite : sprites) {
    if (sprite && sprite->GetMaterial()) sprite->GetMaterial()->SetFloat("_WaterHeight", val);
  }
}

// ---- the water line ----

void BaseItem::AddWaterLine() {
  const scene::ItemData* data = itemData();
  // An item has one line at most, and only the two float types that stay at the surface get one.
  if (waterLine || !data) return;
  if (data->floatType != core::GameConst::FLOAT_IN_WATER && data->floatType != core::GameConst::FLOAT_STATIC_IN_WATER) {
    return;
  }
  engine::Node* line =
      core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + core::EffectConst::WATER_WAVE);
  if (!line) return;
  // The item may still be falling; the archived x is already its landing place.
  const float x = archiveData ? archiveData->x : GetPosition().x;
  line->SetPosition(engine::Vector3(x, waterHeight, 0.0f));
  line->SetLocalScale(engine::Vector3(CalculateWaterLineScale(), 1.0f, 1.0f));
  waterLine = line;
  // The line was placed with z 0. This call gives it its real depth and finds it through
  // waterLine, which therefore has to be set first.
  UpdateFrontDepth();
}

void BaseItem::RemoveWaterLine() {
  engine::Node* line = waterLine.Get();
  // The member is cleared before the line goes back to the pool, so this item no longer holds a
  // node that the pool may hand to another one.
  waterLine = nullptr;
  if (line) core::GamePoolManager::Instance().Despawn(line);
}

void BaseItem::UpdateWaterLine() {
  engine::Node* line = waterLine.Get();
  if (!line) return;
  const engine::Vector3 p = GetPosition();
  // Depth ordering keeps the line's z.
  line->SetPosition(engine::Vector3(p.x, waterHeight, line->GetPosition().z));
  // Hidden while the item is above the surface, so the line appears only when a falling item
  // reaches the water.
  line->SetActive(p.y <= waterHeight);
}

float BaseItem::CalculateWaterLineScale() {
  if (!coll) return 0.0f;
  const engine::Vector2 size = RestSize(this);
  // The line is as wide as the item's side along the water, which is its height when it is turned:
  // a side of 2 gives a scale of 2.88.
  return WATER_LINE_SCALE * (CalculateAngle() != 0 ? size.y : size.x);
}

}  // namespace items
