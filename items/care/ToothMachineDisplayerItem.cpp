/*
 * Runs one of three small progress games, chosen by the tool at the front of a list. Adding or
 * removing a tool makes CheckDisplayerType choose again, and SetDisplayerType shows the chosen
 * game from its start. LateUpdate feeds frame time into that game, which works through its sprites
 * one by one until ShowComplete stops the loop and places the effect. A finished game has an index
 * equal to its sprite count and rests there until the type changes.
 */
#include "items/care/ToothMachineDisplayerItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/GamePoolManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Time.h"

namespace items::care {

namespace {

// The renderers of the node's children whose names contain `word`, in child order.
std::vector<engine::Ref<engine::SpriteRenderer>> SpritesNamed(engine::Node* parent, const std::string& word) {
  std::vector<engine::Ref<engine::SpriteRenderer>> out;
  if (!parent) return out;
  for (engine::Node* child : parent->GetChildren()) {
    if (child->GetName().find(word) == std::string::npos) continue;
    if (auto* renderer = child->GetComponent<engine::SpriteRenderer>()) out.emplace_back(renderer);
  }
  return out;
}

void SetShown(engine::Node* node, bool val) {
  if (node) node->SetActive(val);
}

void SetShown(const engine::Ref<engine::SpriteRenderer>& renderer, bool val) {
  if (engine::SpriteRenderer* r = renderer.Get()) r->GetNode()->SetActive(val);
}

// Shown in white at `alpha`.
void ShowWhite(const engine::Ref<engine::SpriteRenderer>& renderer, float alpha) {
  engine::SpriteRenderer* r = renderer.Get();
  if (!r) return;
  r->GetNode()->SetActive(true);
  r->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace

void ToothMachineDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  engine::Node* displayer = FindModelChild("Displayer");
  // Without this node the sprite lists stay empty, and the progress methods return at their first
  // check because index 0 already equals the count.
  if (!displayer) return;
  game1 = displayer->FindChild("Game1");
  game2 = displayer->FindChild("Game2");
  game3 = displayer->FindChild("Game3");
  for (engine::Node* game : {game1.Get(), game2.Get(), game3.Get()}) {
    if (!game) continue;
    const engine::Vector3 p = game->GetLocalPosition();
    game->SetLocalPosition({p.x, p.y, -core::ZAxisConst::ITEM_INSIDE_GAP});
  }
  // The order of the child nodes decides the order in which holes, tiles and masks are worked
  // through.
  game1Sprites = SpritesNamed(game1.Get(), "Hole");
  game2Sprites = SpritesNamed(game2.Get(), "Tile");
  if (engine::Node* g = game2.Get()) {
    game2Sprite = g->FindChild("Sprite");
    game2CompleteSprite = g->FindChild("CompleteSprite");
  }
  game3Sprites = SpritesNamed(game3.Get(), "Mask");
  if (engine::Node* g = game3.Get()) game3CompleteSprite = g->FindChild("CompleteSprite");
}

void ToothMachineDisplayerItem::LateUpdate() {
  if (type != 0) AddProgress(engine::Time::GetDeltaTime());
}

void ToothMachineDisplayerItem::AddToothTool(BaseItem* item) {
  if (!item) return;
  // A tool that is already listed keeps its place, so touching again does not push it behind later
  // arrivals.
  const bool known = std::any_of(toothTools.begin(), toothTools.end(),
                                 [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  if (!known) toothTools.emplace_back(item);
  CheckDisplayerType();
}

void ToothMachineDisplayerItem::RemoveToothTool(BaseItem* item) {
  std::erase_if(toothTools, [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  CheckDisplayerType();
}

// The front tool decides. With a tool of type 1 listed before one of type 2, game 1 runs; once the
// first is removed, the second moves to the front and game 2 starts from zero.
void ToothMachineDisplayerItem::CheckDisplayerType() {
  if (toothTools.empty()) {
    SetDisplayerType(0);
    RemoveAudioPlayer();
    return;
  }
  BaseItem* first = toothTools.front().Get();
  const scene::ItemData* kind = first ? first->itemData() : nullptr;
  if (!kind) return;
  switch (kind->type) {
    case core::ItemTypeConst::TOOTH_TOOL_1: SetDisplayerType(1); break;
    case core::ItemTypeConst::TOOTH_TOOL_2: SetDisplayerType(2); break;
    case core::ItemTypeConst::TOOTH_TOOL_3: SetDisplayerType(3); break;
    default: break;
  }
  PlayAudio(kind->dragSound);
}

void ToothMachineDisplayerItem::SetDisplayerType(int32_t value) {
  // Keeps a running or finished game as it is when the list changes but the front tool still asks
  // for the same game. Without this check a second tool's arrival would restart it.
  if (value == type) return;
  type = value;
  // The last game's effect is taken down first, so it does not linger over the next game.
  ResetEfc();
  SetShown(game1.Get(), type == 1);
  SetShown(game2.Get(), type == 2);
  SetShown(game3.Get(), type == 3);
  switch (type) {
    case 1: ResetGame1(); break;
    case 2: ResetGame2(); break;
    case 3: ResetGame3(); break;
    default: break;
  }
}

void ToothMachineDisplayerItem::AddProgress(float val) {
  if (toothTools.empty() || !toothTools.front()) return;
  switch (type) {
    case 1: AddGame1Progress(val); break;
    case 2: AddGame2Progress(val); break;
    case 3: AddGame3Progress(val); break;
    default: break;
  }
}

// Fades in one hole at a time. A frame of 0.1 s adds 0.05 to the progress, which is also the
// alpha. Whatever goes beyond 1 is dropped, not carried over: the next hole starts at 0. The step
// that moves the index up to the count calls ShowComplete, and later calls return early, so
// completion runs once per game.
void ToothMachineDisplayerItem::AddGame1Progress(float val) {
  const int32_t count = static_cast<int32_t>(game1Sprites.size());
  if (game1Index >= count) return;
  game1Progress += val * GAME1_SPEED;
  ShowWhite(game1Sprites[game1Index], std::min(game1Progress, 1.0f));
  if (game1Progress < 1.0f) return;
  game1Progress = 0.0f;
  if (++game1Index < count) return;
  ShowComplete();
}

void ToothMachineDisplayerItem::AddGame2Progress(float val) {
  const int32_t count = static_cast<int32_t>(game2Sprites.size());
  if (game2Index >= count) return;
  game2Progress += val * GAME23_SPEED;
  ShowWhite(game2Sprites[game2Index], std::min(game2Progress, 1.0f));
  if (game2Progress < 1.0f) return;
  game2Progress = 0.0f;
  if (++game2Index < count) return;
  // The single tiles and the unfinished picture give way to one complete sprite.
  for (const auto& tile : game2Sprites) SetShown(tile, false);
  SetShown(game2Sprite.Get(), false);
  SetShown(game2CompleteSprite.Get(), true);
  ShowComplete();
}

void ToothMachineDisplayerItem::AddGame3Progress(float val) {
  const int32_t count = static_cast<int32_t>(game3Sprites.size());
  if (game3Index >= count) return;
  game3Progress += val * GAME23_SPEED;
  // Masks run the other way: they start opaque and fade out, so a progress of 0.3 gives an alpha
  // of 0.7.
  ShowWhite(game3Sprites[game3Index], std::max(1.0f - game3Progress, 0.0f));
  if (game3Progress < 1.0f) return;
  game3Progress = 0.0f;
  if (++game3Index < count) return;
  for (const auto& mask : game3Sprites) SetShown(mask, false);
  SetShown(game3CompleteSprite.Get(), true);
  ShowComplete();
}

void ToothMachineDisplayerItem::ShowComplete() {
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
  RemoveAudioPlayer();
  // Must come before the new effect is stored, or the reference to an earlier one still showing
  // would be lost without its being handed back.
  ResetEfc();
  // The effect sits at the place of Game1 whichever game has ended, with the item's own node as
  // the fallback.
  engine::Node* anchor = game1.Get() ? game1.Get() : GetNode();
  const engine::Vector3 p = anchor->GetPosition();
  efc = core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1,
                                                   {p.x, p.y, p.z - core::ZAxisConst::ITEM_INSIDE_GAP}, EFC_TIME);
  // Uses the same duration as the effect itself. A game completed at 10 s gives 13 s: a reset at
  // 12 s hands the effect back, one at 13 s or later only forgets it.
  efcEndTime = engine::Time::GetTime() + EFC_TIME;
}

void ToothMachineDisplayerItem::ResetGame1() {
  for (const auto& hole : game1Sprites) SetShown(hole, false);
  game1Index = 0;
  game1Progress = 0.0f;
}

void ToothMachineDisplayerItem::ResetGame2() {
  for (const auto& tile : game2Sprites) SetShown(tile, false);
  SetShown(game2Sprite.Get(), true);
  SetShown(game2CompleteSprite.Get(), false);
  game2Index = 0;
  game2Progress = 0.0f;
}

void ToothMachineDisplayerItem::ResetGame3() {
  // Unlike holes and tiles, masks begin visible, since this game is about clearing them.
  for (const auto& mask : game3Sprites) ShowWhite(mask, 1.0f);
  SetShown(game3CompleteSprite.Get(), false);
  game3Index = 0;
  game3Progress = 0.0f;
}

void ToothMachineDisplayerItem::PlayAudio(const std::vector<std::string>& sounds) {
  if (sounds.empty()) return;
  BaseItem::PlayAudio(sounds.front(), true);
}

void ToothMachineDisplayerItem::ResetEfc() {
  engine::Node* shown = efc.Get();
  // Cleared before the despawn test, so a second call finds null and cannot hand back the same
  // node twice.
  efc = nullptr;
  // Past its life the pool has taken the effect back and may have handed it to another user.
  if (shown && engine::Time::GetTime() < efcEndTime) core::GamePoolManager::Instance().Despawn(shown);
}

}  // namespace items::care
