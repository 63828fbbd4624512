/*
 * Moves one needle along its wound and plays its ending. While it is held, AddProgress turns
 * finger steps into a height and SetY applies that height to needle and pointer together. Update
 * springs a released needle back, or, once PlayDestoryAnim has run, shrinks the pointer, fades
 * both pictures and reports to the game.
 */
#include "minigames/NeedleObject.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "minigames/Game7Component.h"

namespace minigames {

namespace {
// The pointer's height scale when fully pushed, and at rest.
constexpr float POINTER_FULL = 3.0f;
constexpr float POINTER_REST = 1.0f;
}  // namespace

void NeedleObject::Awake() {
  engine::Node* self = GetNode();
  sprite = self->GetComponent<engine::SpriteRenderer>();
  engine::Node* wound = self->GetParent();
  point = wound ? wound->FindChild("Point") : nullptr;
  engine::Node* pointPicture = point ? point->FindChild("Sprite") : nullptr;
  pointSprite = pointPicture ? pointPicture->GetComponent<engine::SpriteRenderer>() : nullptr;
  curY = startY = self->GetLocalPosition().y;
  // With a rest height of 0.437 and a push length of 0.2, the needle is finished at 0.637.
  targetY = startY + totalY;
}

void NeedleObject::AddProgress(float valX, float valY) {
  if (!isTouch) return;
  engine::Node* self = GetNode();
  // Moved in the world, at the depth it had.
  const float z = self->GetLocalPosition().z;
  // Adding the step in world space and reading back the local height keeps just the part along the
  // wound, whichever way the wound is turned; SetY then drops the sideways part.
  self->SetPosition(self->GetPosition() + engine::Vector3(valX, valY, 0.0f));
  core::ZPTransform::SetLocalZ(self, z);
  curY = self->GetLocalPosition().y;
  if (curY >= targetY) {
    curY = targetY;
    isTouch = false;
    // Sets isDestory, which stops Update from springing the finished needle back now that isTouch
    // is false.
    PlayDestoryAnim();
    core::AudioManager::Instance().PlaySound(core::AudioConst::EMBED, 0);
  } else if (curY <= startY) {
    curY = startY;
  }
  SetY(curY);
}

void NeedleObject::SetY(float val) {
  curY = val;
  // Back on the wound's axis, at its depth.
  core::ZPTransform::SetLocalXY(GetNode(), 0.0f, curY);
  // Halfway, at 0.537 from a rest of 0.437, percent is 0.5 and the pointer's scale 0.5 × 2 + 1 =
  // 2.
  percent = (curY - startY) / totalY;
  core::ZPTransform::SetLocalScaleY(point.Get(), percent * (POINTER_FULL - POINTER_REST) + POINTER_REST);
}

void NeedleObject::PlayDestoryAnim() {
  if (isDestory) return;
  isDestory = true;
  isPlayAnim = true;
  animTimer = 0.0f;
  animStage = 0;
  if (auto* coll = GetNode()->GetComponent<engine::BoxCollider2D>()) {
    coll->SetEnabled(false);
    engine::Object::Destroy(coll);
  }
}

void NeedleObject::Update() {
  const float dt = engine::Time::GetDeltaTime();
  // The max lands exactly on startY, so the inequality test turns false and the movement stops. A
  // nearly full push of 0.2 takes about 0.1 seconds to return.
  if (!isTouch && !isDestory && curY != startY) SetY(std::max(startY, curY - BACK_SPEED * dt));
  if (!isPlayAnim) return;
  if (animStage == 0) {
    animTimer += SHRINK_SPEED * dt;
    // At speed 8 the shrink lasts an eighth of a second.
    core::ZPTransform::SetLocalScaleY(point.Get(), engine::Mathf::Lerp(POINTER_FULL, POINTER_REST, animTimer));
    if (animTimer >= 1.0f) {
      animTimer = 0.0f;
      animStage = 1;
    }
    return;
  }
  animTimer += FADE_SPEED * dt;
  const engine::Color faded(1.0f, 1.0f, 1.0f, 1.0f - animTimer);
  if (engine::SpriteRenderer* own = sprite.Get()) own->SetColor(faded);
  if (engine::SpriteRenderer* pointer = pointSprite.Get()) pointer->SetColor(faded);
  if (animTimer < 1.0f) return;
  isPlayAnim = false;
  GetNode()->SetActive(false);
  Game7Component* game = component.Get();
  engine::Node* pointer = point.Get();
  // The pointer is a child of the wound, not of the needle, so hiding the needle's node leaves its
  // position available.
  if (game && pointer) game->Complete(pointer->GetPosition());
}

}  // namespace minigames
