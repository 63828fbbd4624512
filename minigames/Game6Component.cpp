/*
 * Runs the injection puzzle as three steps gated by flags. Awake picks up the parts, gives the
 * liquid its fill material and puts the target at a random point. TouchDown decides from the node
 * under the finger whether a gesture drags the syringe, recolours the liquid or grabs the plunger,
 * and TouchMove carries out the drag or the pull. isMoveComplete switches the syringe from
 * dragging to recolouring, and isComplete ends both recolouring and pulling.
 */
#include "minigames/Game6Component.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ShaderConst.h"
#include "engine/Collider2D.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {

// The liquid's material, drawn by a fill look (a plain sprite material is given the lit one);
// null without a liquid.
engine::Material* FillMaterial(engine::SpriteRenderer* sprite) {
  if (!sprite) return nullptr;
  engine::Material* material = sprite->GetMaterial().get();
  // The shader is switched before Awake writes _StartY and _TotalY, so those values go to a
  // material that already has a fill look.
  if (material && !material->GetShader()->IsFill()) material->SetShader(core::ShaderConst::FILL);
  return material;
}

}  // namespace

void Game6Component::Awake() {
  btnBack = FindPart("BtnBack");
  needleTubing = FindPart("NeedleTubing");
  if (engine::Node* syringe = needleTubing.Get()) {
    engine::Node* water = syringe->FindChild("WaterFill");
    waterSprite = water ? water->GetComponent<engine::SpriteRenderer>() : nullptr;
    pole = syringe->FindChild("Pole");
  }
  target = FindPart("Target");
  engine::SpriteRenderer* sprite = waterSprite.Get();
  engine::Material* material = FillMaterial(sprite);
  const engine::Sprite* picture = sprite ? sprite->GetSprite().get() : nullptr;
  const engine::Texture* texture = picture ? picture->GetTexture().get() : nullptr;
  if (material && texture && texture->GetHeight() > 0) {
    // The liquid's vertical extent within its texture, as fractions of the texture height.
    const float height = static_cast<float>(texture->GetHeight());
    const engine::Rect& rect = picture->GetTextureRect();
    // With a texture 256 high and a sprite rectangle from y 64 to y 192, _StartY becomes 0.25 and
    // _TotalY 0.5.
    material->SetFloat("_StartY", rect.yMin() / height);
    material->SetFloat("_TotalY", rect.yMax() / height - rect.yMin() / height);
  }
  const float x = engine::Random::Range(MIN_X, MAX_X);
  const float y = engine::Random::Range(MIN_Y, MAX_Y);
  // The target is drawn from the same range that TouchMove clamps the syringe to, so the syringe
  // can reach it wherever it lands.
  core::ZPTransform::SetLocalXY(target.Get(), x, y);
}

void Game6Component::TouchDown(scene::TouchEventData& touchEventData) {
  // There is no touch-up handler here, so flags left by the last gesture are cleared at the next
  // touch-down, even when that touch goes to the back button.
  isMoving = false;
  isTouching = false;
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit)) return;
  if (hit && hit == needleTubing.Get()) {
    if (!isMoveComplete) {
      isMoving = true;
    } else if (!isComplete) {
      core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
      ChangeColor();
    }
  } else if (hit && hit == pole.Get() && !isComplete) {
    isTouching = true;
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game6Component::ChangeColor() {
  // The first tap shows entry 1, since the index starts at 0; after entry 5 the remainder brings
  // it back to 0.
  curColorIndex = (curColorIndex + 1) % static_cast<int32_t>(colors.size());
  core::ZPTransform::SetSpriteColor(waterSprite.Get(), colors[static_cast<size_t>(curColorIndex)]);
}

void Game6Component::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Node* syringe = needleTubing.Get();
  if (isMoving && syringe) {
    const engine::Vector3 local = syringe->GetLocalPosition();
    newX = engine::Mathf::Clamp(local.x + touchEventData.curPos.x - lastTouchPoint.x, MIN_X, MAX_X);
    newY = engine::Mathf::Clamp(local.y + touchEventData.curPos.y - lastTouchPoint.y, MIN_Y, MAX_Y);
    engine::Node* aim = target.Get();
    const engine::Vector3 goal = aim ? aim->GetLocalPosition() : engine::Vector3();
    // Both nodes are direct children of the screen, so their local positions compare directly.
    // With the goal at x -1.00, a syringe at -1.08 is near enough on that axis and one at -1.12 is
    // not.
    if (aim && std::fabs(newX - goal.x) < SNAP_DISTANCE && std::fabs(newY - goal.y) < SNAP_DISTANCE) {
      core::ZPTransform::SetLocalXY(syringe, goal.x, goal.y);
      if (engine::Node* plunger = pole.Get()) {
        // The point query finds nodes by their colliders, so the plunger must have its collider on
        // before it can be grabbed.
        if (auto* coll = plunger->GetComponent<engine::BoxCollider2D>()) coll->SetEnabled(true);
      }
      isMoveComplete = true;
      // Ends the drag within the same gesture, so further finger movement cannot pull the syringe
      // off the target.
      isMoving = false;
      core::AudioManager::Instance().PlaySound(core::AudioConst::EMBED, 0);
    } else {
      core::ZPTransform::SetLocalXY(syringe, newX, newY);
    }
  } else if (isTouching) {
    const float d = touchEventData.curPos.y - lastTouchPoint.y;
    // Only a pull downwards empties the syringe.
    if (d < 0.0f) {
      // d is negative here: a pull of 0.25 takes a full syringe from 1.0 to 0.75, and
      // SetFillAmount then puts the plunger at 0.75 × 1.625 + 2.33 = 3.54875.
      SetFillAmount(fillAmount + d);
      if (fillAmount <= 0.0f) {
        // Dropping the grab together with setting isComplete keeps the blink from playing twice.
        isTouching = false;
        isComplete = true;
        if (syringe) Blink(syringe->GetPosition());
      }
    }
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game6Component::SetFillAmount(float val) {
  fillAmount = engine::Mathf::Clamp01(val);
  if (engine::Material* material = waterSprite ? waterSprite->GetMaterial().get() : nullptr) {
    material->SetFloat("_Fill", fillAmount);
  }
  core::ZPTransform::SetLocalY(pole.Get(), fillAmount * POLE_RANGE + POLE_EMPTY_Y);
}

}  // namespace minigames
