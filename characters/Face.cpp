/*
 * Picks and draws the sprites of a character's face and runs its short animations. Brow, eyes and
 * mouth each keep a small table of looks: slot 0 comes from the chosen id, the other slots from
 * state rows shared by all ids. The animation changes the wanted eye and mouth states, and the
 * Reset methods turn the wanted state plus the illness flag into the sprite shown. Illness
 * therefore only covers the wanted state, which reappears on recovery. LatedUpdate has to run each
 * frame, since blinking, eating and the happy look end by its timers.
 */
#include "characters/Face.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/AssetBundleManager.h"
#include "engine/Time.h"
#include "scene/BodyData.h"
#include "scene/SceneModel.h"

namespace characters {

namespace {

// Face features sit just in front of the head.
constexpr int32_t FEATURE_DEPTH = -1;
constexpr float HAPPY_TIME = 2.0f;
constexpr float BLINK_TIME = 0.25f;
// The chewing mouth: EAT_STEPS pulses of EAT_STEP_TIME seconds each.
constexpr float EAT_STEP_TIME = 0.2f;
// Together about 1.8 seconds of chewing, a little more because each step ends on a whole frame.
constexpr int32_t EAT_STEPS = 9;

std::shared_ptr<scene::BodyData> FindRow(const std::string& id) { return scene::SceneModel::Instance().GetBodyData(id); }

std::unique_ptr<FaceSpriteData> MakeRecord(const scene::BodyData& row) {
  return std::make_unique<FaceSpriteData>(core::AssetBundleManager::Instance().GetFaceSprite(row.sprite), row.spriteX,
                                          row.spriteY);
}

// Fills an empty slot from a shared state row, when that row exists.
template <size_t N>
void LoadSharedRecord(std::array<std::unique_ptr<FaceSpriteData>, N>& slots, size_t slot, const std::string& rowId) {
  // Shared looks don't depend on the chosen id, so a filled slot is kept and changing the eyes
  // again loads only slot 0.
  if (slots[slot]) return;
  if (std::shared_ptr<scene::BodyData> row = FindRow(rowId)) slots[slot] = MakeRecord(*row);
}

// A feature with state sprites (brow, eye, mouth): slot 0 from the row prefix + id, then
// the shared state rows into their empty slots; id 0 empties slot 0. False when nothing
// changed: a missing row or the id worn already.
template <size_t N>
bool LoadFeature(int32_t& wornId, int32_t id, const std::string& prefix,
                 std::array<std::unique_ptr<FaceSpriteData>, N>& slots,
                 std::initializer_list<std::pair<size_t, const char*>> sharedRows) {
  // Slot 0 gets a record without a sprite, and true makes the caller redraw. The shared slots stay
  // as they are, so a state such as closed eyes can still show a sprite if it was loaded before.
  if (id == 0) {
    wornId = 0;
    slots[0] = std::make_unique<FaceSpriteData>();
    return true;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(prefix + std::to_string(id));
  // Tested before anything is written: an unknown id leaves both the worn id and its sprite as
  // they were.
  if (!row || id == wornId) return false;
  wornId = id;
  slots[0] = MakeRecord(*row);
  // Comes after slot 0; a shared row that doesn't exist leaves its slot null, which Draw shows as
  // no sprite.
  for (const auto& [slot, rowId] : sharedRows) LoadSharedRecord(slots, slot, rowId);
  return true;
}

// A feature of one sprite (nose, freckles): id 0 clears it; a missing row or the id worn
// already changes nothing.
void ShowSingle(engine::SpriteRenderer* renderer, int32_t& wornId, int32_t id, const std::string& prefix) {
  if (id == 0) {
    wornId = 0;
    CharacterComponent::ChangeSprite(renderer, std::shared_ptr<engine::Sprite>(), 0.0f, 0.0f);
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(prefix + std::to_string(id));
  // Like LoadFeature, keeps the old look for an unknown id. There are no states here, so the
  // sprite is set directly and illness has no effect on it.
  if (!row || id == wornId) return;
  wornId = id;
  CharacterComponent::ChangeSprite(renderer, core::AssetBundleManager::Instance().GetFaceSprite(row->sprite),
                                   row->spriteX, row->spriteY);
}

// Shows a record; an empty slot shows no sprite.
void Draw(engine::SpriteRenderer* renderer, const FaceSpriteData* record) {
  if (!renderer) return;
  if (!record) {
    renderer->SetSprite(nullptr);
    return;
  }
  CharacterComponent::ChangeSprite(renderer, record->sprite, record->x, record->y);
}

// The node's own z scale is kept; only width and height pulse.
void SetMouthScale(engine::Node* mouth, float x, float y) {
  if (!mouth) return;
  engine::Vector3 scale = mouth->GetLocalScale();
  mouth->SetLocalScale({x, y, scale.z});
}

}  // namespace

// The parts are found by node name. Brow, eye, nose and mouth also get their depth here.
Face::Face(engine::Node* node) : CharacterComponent(node) {
  SetDepth(node, FEATURE_DEPTH);
  brow = FindNode(node, "Brow");
  eye = FindNode(node, "Eye");
  nose = FindNode(node, "Nose");
  mouth = FindNode(node, "Mouth");
  feature = FindNode(node, "Feature");
  browSprite = FindSpriteRenderer(brow.Get());
  eyeSprite = FindSpriteRenderer(eye.Get());
  noseSprite = FindSpriteRenderer(nose.Get());
  mouthSprite = FindSpriteRenderer(mouth.Get());
  featureSprite = FindSpriteRenderer(feature.Get());
  SetDepth(brow.Get(), FEATURE_DEPTH);
  SetDepth(eye.Get(), FEATURE_DEPTH);
  SetDepth(nose.Get(), FEATURE_DEPTH);
  SetDepth(mouth.Get(), FEATURE_DEPTH);
}

// ---- look ----

void Face::SetBrow(int32_t id) {
  // LoadFeature fills the slots and ResetBrow chooses among them, so a brow changed during illness
  // is stored but the ill brow stays in view.
  if (LoadFeature(browId, id, scene::BodyData::PARM_BROW, browSprites,
                  {{static_cast<size_t>(BrowState::Ill), "browIll"}})) {
    ResetBrow();
  }
}

void Face::SetEye(int32_t id) {
  if (LoadFeature(eyeId, id, scene::BodyData::PARM_EYE, eyeSprites,
                  {{static_cast<size_t>(EyeState::Close), "eyeClose"},
                   {static_cast<size_t>(EyeState::Happy), "eyeHappy"},
                   {static_cast<size_t>(EyeState::Ill), "eyeIll"}})) {
    ResetEye();
  }
}

void Face::SetMouth(int32_t id) {
  if (LoadFeature(mouthId, id, scene::BodyData::PARM_MOUTH, mouthSprites,
                  {{static_cast<size_t>(MouthState::Open), "mouthOpen"},
                   {static_cast<size_t>(MouthState::Ill), "mouthIll"}})) {
    ResetMouth();
  }
}

void Face::SetNose(int32_t id) { ShowSingle(noseSprite.Get(), noseId, id, scene::BodyData::PARM_NOSE); }

void Face::SetFeature(int32_t id) { ShowSingle(featureSprite.Get(), featureId, id, scene::BodyData::PARM_FEATURE); }

void Face::ResetEye() {
  // Illness wins over every eye state. An ill character that blinks has eyeState Close but keeps
  // showing the ill eyes.
  EyeState shown = isIll ? EyeState::Ill : eyeState;
  Draw(eyeSprite.Get(), eyeSprites[static_cast<size_t>(shown)].get());
}

void Face::ResetMouth() {
  // An ill character still opens its mouth.
  MouthState shown = isIll && mouthState == MouthState::Normal ? MouthState::Ill : mouthState;
  // While ill, Normal is drawn as Ill and Open stays Open; when well, the wanted state is drawn as
  // it is.
  Draw(mouthSprite.Get(), mouthSprites[static_cast<size_t>(shown)].get());
}

void Face::ResetBrow() {
  BrowState shown = isIll ? BrowState::Ill : browState;
  Draw(browSprite.Get(), browSprites[static_cast<size_t>(shown)].get());
}

void Face::ChangeEyeState(EyeState value) {
  // An unchanged state needs no redraw. Changes of id or illness call ResetEye directly, so they
  // are not held back by this test.
  if (value == eyeState) return;
  eyeState = value;
  ResetEye();
}

void Face::ChangeMouthState(MouthState value) {
  if (value == mouthState) return;
  mouthState = value;
  ResetMouth();
}

void Face::ChangeBrowState(BrowState value) {
  if (value == browState) return;
  browState = value;
  ResetBrow();
}

void Face::IsIll(bool val) {
  // The flag must be set first because the three resets read it. The wanted states aren't touched,
  // so recovery brings back whatever they hold by then.
  isIll = val;
  ResetEye();
  ResetBrow();
  ResetMouth();
}

void Face::SetBoxColliderEnabled(bool val) {
  EnableBoxCollider(transform.Get(), val);
  EnableBoxCollider(mouth.Get(), val);
}

// ---- animation ----

void Face::ChangeAnimation(State value) {
  // A sleeping face only wakes up.
  if (state == State::Sleep && value != State::Default) return;
  // Set even when the value is the current one, so asking for Eat again restarts the chewing.
  state = value;
  // Eating can be cut off in the middle of a pulse, which would leave the mouth shrunk or
  // enlarged.
  SetMouthScale(mouth.Get(), 1.0f, 1.0f);
  switch (value) {
    case State::Default:
      // Only the eyes go back to normal; a mouth opened through ChangeMouthState stays open.
      ChangeEyeState(EyeState::Normal);
      break;
    case State::Blink:
      // LatedUpdate counts a blink only while this is set, and clears it when the eyes open again.
      isClosing = true;
      animTimer = 0.0f;
      ChangeEyeState(EyeState::Close);
      break;
    case State::Eat:
      animTimer = 0.0f;
      // Counts finished chewing steps and not seconds; the time within a step is in animTimer.
      eatTimer = 0;
      ChangeEyeState(EyeState::Happy);
      ChangeMouthState(MouthState::Normal);
      break;
    case State::Sleep:
      // No timer runs for sleep. It lasts until Default is asked for, as other requests are turned
      // away above.
      ChangeEyeState(EyeState::Close);
      ChangeMouthState(MouthState::Normal);
      break;
    case State::Happy:
      animTimer = 0.0f;
      ChangeEyeState(EyeState::Happy);
      ChangeMouthState(MouthState::Normal);
      break;
  }
}

void Face::LatedUpdate() {
  const float dt = engine::Time::GetDeltaTime();
  switch (state) {
    case State::Happy:
      animTimer += dt;
      if (animTimer >= HAPPY_TIME) ChangeAnimation(State::Default);
      break;
    case State::Eat:
      animTimer += dt;
      if (animTimer < EAT_STEP_TIME) {
        // Even steps shrink the mouth, odd steps grow it.
        const float t = animTimer;
        // An even step goes from 1.0 down towards 0.6, an odd one from 0.8 up towards 1.2. At t =
        // 0.1 the scale is 0.8 and 1.0.
        const float scale = eatTimer % 2 == 0 ? 1.0f - 2.0f * t : 0.8f + 2.0f * t;
        SetMouthScale(mouth.Get(), scale, scale);
      } else {
        eatTimer += 1;
        // Time beyond the step is dropped, not carried over, so slow frames lengthen the chewing.
        animTimer = 0.0f;
        // The ninth finished step ends the animation; Default also brings the eyes back to normal.
        if (eatTimer >= EAT_STEPS) {
          SetMouthScale(mouth.Get(), 1.0f, 1.0f);
          ChangeAnimation(State::Default);
        }
      }
      break;
    case State::Blink:
      if (isClosing) {
        animTimer += dt;
        // The eyes stay closed for a quarter of a second, then Default opens them.
        if (animTimer > BLINK_TIME) {
          isClosing = false;
          ChangeAnimation(State::Default);
        }
      }
      break;
    case State::Default:
    case State::Sleep:
      break;
  }
}

}  // namespace characters
