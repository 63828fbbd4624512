#include "characters/Face.h"

#include <string>

#include "core/AssetBundleManager.h"
#include "engine/Collider2D.h"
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
constexpr int32_t EAT_STEPS = 9;

std::shared_ptr<scene::BodyData> FindRow(const std::string& id) { return scene::SceneModel::Instance().GetBodyData(id); }

std::unique_ptr<FaceSpriteData> MakeRecord(const scene::BodyData& row) {
  return std::make_unique<FaceSpriteData>(core::AssetBundleManager::Instance().GetFaceSprite(row.sprite), row.spriteX,
                                          row.spriteY);
}

// Fills an empty slot from a shared state row, when that row exists.
template <size_t N>
void LoadSharedRecord(std::array<std::unique_ptr<FaceSpriteData>, N>& slots, size_t slot, const std::string& rowId) {
  if (slots[slot]) return;
  if (std::shared_ptr<scene::BodyData> row = FindRow(rowId)) slots[slot] = MakeRecord(*row);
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

void SetMouthScale(engine::Node* mouth, float x, float y) {
  if (!mouth) return;
  engine::Vector3 scale = mouth->GetLocalScale();
  mouth->SetLocalScale({x, y, scale.z});
}

void EnableBoxCollider(engine::Node* node, bool val) {
  if (!node) return;
  if (auto* collider = node->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(val);
}

}  // namespace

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
  if (id == 0) {
    browId = 0;
    browSprites[0] = std::make_unique<FaceSpriteData>();
    ResetBrow();
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(scene::BodyData::PARM_BROW + std::to_string(id));
  if (!row || id == browId) return;
  browId = id;
  browSprites[0] = MakeRecord(*row);
  LoadSharedRecord(browSprites, static_cast<size_t>(BrowState::Ill), "browIll");
  ResetBrow();
}

void Face::SetEye(int32_t id) {
  if (id == 0) {
    eyeId = 0;
    eyeSprites[0] = std::make_unique<FaceSpriteData>();
    ResetEye();
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(scene::BodyData::PARM_EYE + std::to_string(id));
  if (!row || id == eyeId) return;
  eyeId = id;
  eyeSprites[0] = MakeRecord(*row);
  LoadSharedRecord(eyeSprites, static_cast<size_t>(EyeState::Close), "eyeClose");
  LoadSharedRecord(eyeSprites, static_cast<size_t>(EyeState::Happy), "eyeHappy");
  LoadSharedRecord(eyeSprites, static_cast<size_t>(EyeState::Ill), "eyeIll");
  ResetEye();
}

void Face::SetMouth(int32_t id) {
  if (id == 0) {
    mouthId = 0;
    mouthSprites[0] = std::make_unique<FaceSpriteData>();
    ResetMouth();
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(scene::BodyData::PARM_MOUTH + std::to_string(id));
  if (!row || id == mouthId) return;
  mouthId = id;
  mouthSprites[0] = MakeRecord(*row);
  LoadSharedRecord(mouthSprites, static_cast<size_t>(MouthState::Open), "mouthOpen");
  LoadSharedRecord(mouthSprites, static_cast<size_t>(MouthState::Ill), "mouthIll");
  ResetMouth();
}

void Face::SetNose(int32_t id) {
  if (id == 0) {
    noseId = 0;
    ChangeSprite(noseSprite.Get(), std::shared_ptr<engine::Sprite>(), 0.0f, 0.0f);
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(scene::BodyData::PARM_NOSE + std::to_string(id));
  if (!row || id == noseId) return;
  noseId = id;
  ChangeSprite(noseSprite.Get(), core::AssetBundleManager::Instance().GetFaceSprite(row->sprite), row->spriteX,
               row->spriteY);
}

void Face::SetFeature(int32_t id) {
  if (id == 0) {
    featureId = 0;
    ChangeSprite(featureSprite.Get(), std::shared_ptr<engine::Sprite>(), 0.0f, 0.0f);
    return;
  }
  std::shared_ptr<scene::BodyData> row = FindRow(scene::BodyData::PARM_FEATURE + std::to_string(id));
  if (!row || id == featureId) return;
  featureId = id;
  ChangeSprite(featureSprite.Get(), core::AssetBundleManager::Instance().GetFaceSprite(row->sprite), row->spriteX,
               row->spriteY);
}

void Face::ResetEye() {
  EyeState shown = isIll ? EyeState::Ill : eyeState;
  Draw(eyeSprite.Get(), eyeSprites[static_cast<size_t>(shown)].get());
}

void Face::ResetMouth() {
  // An ill character still opens its mouth.
  MouthState shown = isIll && mouthState == MouthState::Normal ? MouthState::Ill : mouthState;
  Draw(mouthSprite.Get(), mouthSprites[static_cast<size_t>(shown)].get());
}

void Face::ResetBrow() {
  BrowState shown = isIll ? BrowState::Ill : browState;
  Draw(browSprite.Get(), browSprites[static_cast<size_t>(shown)].get());
}

void Face::ChangeEyeState(EyeState value) {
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
  state = value;
  SetMouthScale(mouth.Get(), 1.0f, 1.0f);
  switch (value) {
    case State::Default:
      ChangeEyeState(EyeState::Normal);
      break;
    case State::Blink:
      isClosing = true;
      animTimer = 0.0f;
      ChangeEyeState(EyeState::Close);
      break;
    case State::Eat:
      animTimer = 0.0f;
      eatTimer = 0;
      ChangeEyeState(EyeState::Happy);
      ChangeMouthState(MouthState::Normal);
      break;
    case State::Sleep:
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
        const float scale = eatTimer % 2 == 0 ? 1.0f - 2.0f * t : 0.8f + 2.0f * t;
        SetMouthScale(mouth.Get(), scale, scale);
      } else {
        eatTimer += 1;
        animTimer = 0.0f;
        if (eatTimer >= EAT_STEPS) {
          SetMouthScale(mouth.Get(), 1.0f, 1.0f);
          ChangeAnimation(State::Default);
        }
      }
      break;
    case State::Blink:
      if (isClosing) {
        animTimer += dt;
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
