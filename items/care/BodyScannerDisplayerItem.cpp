/*
 * Shows one of two little games on a screen and animates it. SetDisplayerType chooses the visible
 * game and clears what was running; PlayGame1Anim and PlayGame2Anim then start a round. Game 1 is
 * stepped here by LateUpdate, while each marker of game 2 is moved by its own MoveAnimAObject and
 * is only remembered for clean-up. The pill and water setters store a value as well as showing it,
 * and the next frame counts on from the stored one.
 */
#include "items/care/BodyScannerDisplayerItem.h"

#include "core/ZPTransform.h"
#include "engine/Time.h"
#include "items/framework/FillSprite.h"

namespace items::care {

namespace {
engine::Node* TakeGame(engine::Node* displayer, const char* name) {
  engine::Node* game = displayer ? displayer->FindChild(name) : nullptr;
  if (game) {
    const engine::Vector3 at = game->GetLocalPosition();
    game->SetLocalPosition({at.x, at.y, BodyScannerDisplayerItem::GAME_Z});
  }
  return game;
}
// Gives null if the parent, the child or its renderer is absent; the setters below check for that
// before drawing.
engine::SpriteRenderer* RendererAt(engine::Node* parent, const char* name) {
  engine::Node* node = parent ? parent->FindChild(name) : nullptr;
  return node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void BodyScannerDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  engine::Node* displayer = FindModelChild("Displayer");
  game1 = TakeGame(displayer, "Game1");
  game2 = TakeGame(displayer, "Game2");
  engine::Node* g1 = game1.Get();
  waterSprite = RendererAt(g1, "WaterFill");
  pill = RendererAt(g1, "Pill");
  pillEfc = g1 ? g1->FindChild("PillEfc") : nullptr;
  waterLineTrans = g1 ? g1->FindChild("WaterLine") : nullptr;
  InitFillSprite(waterSprite.Get());
}

void BodyScannerDisplayerItem::LateUpdate() {
  if (anim != Anim::Game1) return;
  const float t = engine::Time::GetDeltaTime();
  game1Timer += t;
  if (game1AnimStage == 0) {
    // Alpha grows by the elapsed seconds, so the fade-in lasts one second.
    SetPillAlpha(pillAlpha + t);
    if (pillAlpha >= 1.0f) game1AnimStage = 1;
  } else if (game1AnimStage == 1) {
    // The scale falls from 1 at 0.25 a second and ends the stage after about 4 s. By then the pill
    // has made four turns and the water has dropped by 4 × 0.125 = 0.5, to half.
    SetPillRotate(pillRotate + TURN_SPEED * t);
    SetPillScale(pillScale - SHRINK_SPEED * t);
    SetPillAlpha(pillAlpha - SHRINK_SPEED * t);
    SetFillAmount(fillAmount - DRAIN_SPEED * t);
    if (pillScale <= 0.0f) {
      game1AnimStage = 2;
      // Only the looping ends here; the effect's node stays active until ResetGame1Anim turns it
      // off.
      SetEffectLoop(pillEfc.Get(), false);
    }
  }
}

void BodyScannerDisplayerItem::SetDisplayerType(int32_t type) {
  // Runs for every type and also sets `anim` to Static, so a dissolving pill halts even when the
  // type is 2 or unknown.
  ResetGame2Anim();
  switch (type) {
    case 0:
      core::ZPTransform::SetObjectActive(game1.Get(), false);
      core::ZPTransform::SetObjectActive(game2.Get(), false);
      break;
    case 1:
      core::ZPTransform::SetObjectActive(game1.Get(), true);
      core::ZPTransform::SetObjectActive(game2.Get(), false);
      // Choosing type 1 again therefore refills the glass and hides the pill.
      ResetGame1Anim();
      break;
    case 2:
      core::ZPTransform::SetObjectActive(game1.Get(), false);
      core::ZPTransform::SetObjectActive(game2.Get(), true);
      break;
    default:
      break;
  }
}

// Puts every value back to its start, so a pill eaten during a round restarts it from the fade-in.
void BodyScannerDisplayerItem::PlayGame1Anim(engine::SpriteRenderer* spriteRender) {
  SetFillAmount(1.0f);
  SetPillAlpha(0.0f);
  SetPillRotate(0.0f);
  SetPillScale(1.0f);
  game1Timer = 0.0f;
  game1AnimStage = 0;
  anim = Anim::Game1;
  core::ZPTransform::SetObjectActive(pillEfc.Get(), true);
  SetEffectLoop(pillEfc.Get(), true);
  if (engine::SpriteRenderer* shown = pill.Get()) shown->SetSprite(spriteRender ? spriteRender->GetSprite() : nullptr);
}

void BodyScannerDisplayerItem::PlayGame2Anim() {
  engine::Node* g2 = game2.Get();
  engine::Node* copy = g2 ? g2->Find("Anim/Copy") : nullptr;
  if (!copy) return;
  // The clone shares its template's parent, so the path points apply in the same local frame.
  // Markers already under way are left running.
  engine::Node* made = copy->Clone(copy->GetParent());
  auto* mover = made->AddComponent<core::MoveAnimAObject>();
  mover->SetPoints(Game2Points());
  // Kept so that ResetGame2Anim can destroy the marker later.
  animObjs.emplace_back(mover);
  made->SetActive(true);
  mover->PlayAnim();
}

void BodyScannerDisplayerItem::ResetGame1Anim() {
  SetFillAmount(1.0f);
  SetPillAlpha(0.0f);
  game1Timer = 0.0f;
  anim = Anim::Static;
  core::ZPTransform::SetObjectActive(pillEfc.Get(), false);
  SetEffectLoop(pillEfc.Get(), false);
}

void BodyScannerDisplayerItem::ResetGame2Anim() {
  anim = Anim::Static;
  for (const engine::Ref<core::MoveAnimAObject>& obj : animObjs) {
    // A marker may be gone already, so its reference is checked before use.
    if (core::MoveAnimAObject* alive = obj.Get()) alive->DestroySelf();
  }
  animObjs.clear();
}

void BodyScannerDisplayerItem::SetFillAmount(float val) {
  fillAmount = val;
  SetFillLevel(waterSprite.Get(), val);
  if (engine::Node* line = waterLineTrans.Get()) {
    const engine::Vector3 at = line->GetLocalPosition();
    // A full glass (1) puts the line at 0.46, a half-full one (0.5) at -0.29.
    line->SetLocalPosition({at.x, val * LINE_SPAN + LINE_BOTTOM, at.z});
  }
}

void BodyScannerDisplayerItem::SetPillAlpha(float val) {
  pillAlpha = val;
  if (engine::SpriteRenderer* shown = pill.Get()) shown->SetColor({1.0f, 1.0f, 1.0f, val});
}

void BodyScannerDisplayerItem::SetPillRotate(float val) {
  pillRotate = val;
  if (engine::SpriteRenderer* shown = pill.Get()) shown->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, val});
}

void BodyScannerDisplayerItem::SetPillScale(float val) {
  pillScale = val;
  if (engine::SpriteRenderer* shown = pill.Get()) {
    const float z = shown->GetNode()->GetLocalScale().z;
    shown->GetNode()->SetLocalScale({val, val, z});
  }
}

// Built on the first call and then shared. Each step changes either x or y, never both, so the
// marker moves along straight rows and drops from top to bottom.
const std::vector<engine::Vector3>& BodyScannerDisplayerItem::Game2Points() {
  static const std::vector<engine::Vector3> points = {
      {-0.487f, 0.895f, 0.0f}, {0.894f, 0.895f, 0.0f},  {0.894f, 0.433f, 0.0f}, {-0.904f, 0.433f, 0.0f},
      {-0.904f, 0.012f, 0.0f}, {0.867f, 0.012f, 0.0f},  {0.867f, -0.45f, 0.0f}, {-0.897f, -0.45f, 0.0f},
      {-0.897f, -0.932f, 0.0f}, {0.54f, -0.932f, 0.0f}, {0.54f, -1.128f, 0.0f},
  };
  return points;
}

}  // namespace items::care
