/*
 * Awake scatters the wounds, TouchDown notes whether the cotton ball was picked up, and TouchMove
 * does the wiping and the dragging. A wound's dirt is its sprite's alpha, which falls with the
 * finger's travel and marks the wound as finished at 0. lastTouchPoint supplies the step between
 * two events. The wipe sound has one player, which StartWipeSound creates and StopWipeSound
 * removes.
 */
#include "minigames/Game3Component.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Random.h"
#include "items/framework/CheckArea.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {

// The wound slots in the game's local coordinates.
constexpr std::array<SlotArea, 4> SLOTS{{
    {-1.6f, -0.8f, 0.7f, 3.0f},
    {1.0f, 1.7f, 0.7f, 3.0f},
    {-1.6f, -0.8f, -1.8f, 0.3f},
    {1.0f, 1.7f, -1.8f, 0.3f},
}};

}  // namespace

void Game3Component::Awake() {
  btnBack = FindPart("BtnBack");
  cottonBall = FindPart("CottonBall");
  engine::Node* self = GetNode();
  std::vector<int32_t> slots{0, 1, 2, 3};
  for (size_t i = 0; i < wounds.size(); ++i) {
    // Missing wounds are skipped quietly: a game may have fewer than four.
    engine::Node* wound = self->FindChild("Wound" + std::to_string(i + 1));
    // The entry keeps its place as null, so wounds and woundSprites stay matched by index.
    if (!wound) continue;
    // Out of the touch query's way; only the ball's own query finds it.
    wound->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
    wounds[i] = wound;
    woundSprites[i] = wound->GetComponent<engine::SpriteRenderer>();
    // At most four wounds draw from four slots, so the list is never empty here.
    const int32_t index = RandomIndex(slots.size());
    core::ZPTransform::SetLocalXY(wound, GetWoundPosition(slots[static_cast<size_t>(index)]));
    core::ZPTransform::SetLocalRotationZ(wound, engine::Random::Range(-MAX_WOUND_ANGLE, MAX_WOUND_ANGLE));
    slots.erase(slots.begin() + index);
  }
}

engine::Vector2 Game3Component::GetWoundPosition(int32_t index) { return RandomSlotPoint(SLOTS, index); }

void Game3Component::TouchDown(scene::TouchEventData& touchEventData) {
  // Cleared before anything can return, so a touch that is refused cannot go on with the last
  // drag.
  touchWound = nullptr;
  isTouchCottonBall = false;
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit)) return;
  if (hit && hit == cottonBall.Get()) {
    isTouchCottonBall = true;
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  }
  lastTouchPoint = touchEventData.curPos;
}

int32_t Game3Component::WoundIndex(const engine::Node* node) const {
  for (size_t i = 0; i < wounds.size(); ++i) {
    // The null check keeps an empty hit from matching the entry of a missing wound.
    if (node && wounds[i].Get() == node) return static_cast<int32_t>(i);
  }
  return -1;
}

void Game3Component::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Node* ball = cottonBall.Get();
  if (isTouchCottonBall && ball) {
    touchWound = nullptr;
    // The wound is looked up where the ball lies before this step moves it.
    const engine::Vector3 at = ball->GetPosition();
    engine::Node* hit = items::CheckAreaHit({at.x, at.y});
    const int32_t index = WoundIndex(hit);
    engine::SpriteRenderer* sprite = index < 0 ? nullptr : woundSprites[static_cast<size_t>(index)].Get();
    if (index < 0) {
      StopWipeSound();
    } else if (sprite && sprite->GetColor().a > 0.0f) {
      touchWound = sprite;
      StartWipeSound();
    }
    if (engine::SpriteRenderer* wiped = touchWound.Get()) {
      // A step of 2.5 units gives 0.25, so a wound at alpha 1 goes to 0.75; 10 units in all clear
      // it. The finger's travel counts, even when the ball is held at the edge of its range.
      moveDis = engine::Vector2::Distance(touchEventData.curPos, lastTouchPoint) / WIPE_DISTANCE;
      const float alpha = wiped->GetColor().a - moveDis;
      wiped->SetAlpha(alpha > 0.0f ? alpha : 0.0f);
      if (alpha <= 0.0f) {
        Blink(wiped->GetNode()->GetPosition());
        touchWound = nullptr;
      }
    }
    const engine::Vector3 local = ball->GetLocalPosition();
    // The step is added to the ball's own position, so the ball does not jump to the finger when
    // it is grabbed off centre.
    newX = engine::Mathf::Clamp(local.x + touchEventData.curPos.x - lastTouchPoint.x, MIN_X, MAX_X);
    newY = engine::Mathf::Clamp(local.y + touchEventData.curPos.y - lastTouchPoint.y, MIN_Y, MAX_Y);
    core::ZPTransform::SetLocalXY(ball, newX, newY);
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game3Component::StartWipeSound() {
  // TouchMove calls this on each step over a dirty wound; the check keeps the one player running.
  if (audioPlayer) return;
  core::AudioManager& audio = core::AudioManager::Instance();
  audioPlayer = audio.CreateAudioPlayer(GetNode(), true);
  audio.PlayAudio(core::AudioConst::WIPE_1, true, audioPlayer);
}

void Game3Component::StopWipeSound() {
  if (!audioPlayer) return;
  core::AudioManager::Instance().RemoveAudio(audioPlayer);
  // An empty player lets the next wipe start a new one, and makes a repeated stop do nothing.
  audioPlayer.Reset();
}

void Game3Component::Leave() {
  OperationGameComponent::Leave();
  StopWipeSound();
}

// Also ends the sound when the game is destroyed without Leave having run.
void Game3Component::OnDestroy() { StopWipeSound(); }

}  // namespace minigames
