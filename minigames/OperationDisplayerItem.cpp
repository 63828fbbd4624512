/*
 * Drives the operating display: it slides the model between its open and closed heights and shows
 * one screen at a time. Opening, closing and the menu's choices all go through ChangeType, which
 * removes the current screen and clones the template of the next one under the model. Touches
 * reach the base item first, then the up button on touch-down, then the screen in selectScript.
 * LateUpdate moves curVal towards targetVal, independently of which screen is shown.
 */
#include "minigames/OperationDisplayerItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "minigames/Game1Component.h"
#include "minigames/Game2Component.h"
#include "minigames/Game3Component.h"
#include "minigames/Game4Component.h"
#include "minigames/Game5Component.h"
#include "minigames/Game6Component.h"
#include "minigames/Game7Component.h"
#include "minigames/MainComponent.h"
#include "minigames/OperationComponent.h"
#include "scene/TouchEventData.h"

namespace minigames {

void OperationDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  main = FindModelChild("Main");
  game1 = FindModelChild("Game1");
  game2 = FindModelChild("Game2");
  game3 = FindModelChild("Game3");
  game4 = FindModelChild("Game4");
  game5 = FindModelChild("Game5");
  game6 = FindModelChild("Game6");
  game7 = FindModelChild("Game7");
  game8 = FindModelChild("Game8");
  btnUp = FindModelChild("BtnUp");
}

float OperationDisplayerItem::ModelY() const { return model ? model->GetLocalPosition().y : 0.0f; }

void OperationDisplayerItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float step = engine::Time::GetDeltaTime() * SPEED;
  if (curVal > targetVal) {
    // Clamping to the target makes the two values exactly equal at the end: with 0.05 left and a
    // step of 0.1 the model stops on the target. The last branch depends on that equality to drop
    // the audio player.
    curVal = std::max(targetVal, curVal - step);
    core::ZPTransform::SetLocalY(model.Get(), curVal);
  } else if (curVal < targetVal) {
    curVal = std::min(targetVal, curVal + step);
    core::ZPTransform::SetLocalY(model.Get(), curVal);
  } else {
    RemoveAudioPlayer();
  }
}

void OperationDisplayerItem::TouchDown(scene::TouchEventData& touchEventData) {
  // The base handler may bring about this item's destruction, so the reference is checked before
  // any member is touched again.
  engine::Ref<OperationDisplayerItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self || state == State::Closing) return;
  engine::Node* hit = OperationComponent::HitAt(touchEventData);
  // Tested ahead of the screen, so a tap on the up button does not also reach the game.
  if (hit && hit == btnUp.Get()) {
    CloseDisplayer();
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
    return;
  }
  if (OperationComponent* screen = selectScript.Get()) screen->TouchDown(touchEventData);
}

void OperationDisplayerItem::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Ref<OperationDisplayerItem> self(this);
  BaseItem::TouchMove(touchEventData);
  if (!self) return;
  // No state test is needed: closing has already emptied selectScript.
  if (OperationComponent* screen = selectScript.Get()) screen->TouchMove(touchEventData);
}

void OperationDisplayerItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<OperationDisplayerItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  if (OperationComponent* screen = selectScript.Get()) screen->TouchUp(touchEventData);
}

void OperationDisplayerItem::OpenDisplayer() {
  // Starting from the model's present height lets a display that is reopened halfway through
  // closing turn round without a jump.
  curVal = ModelY();
  state = State::Running;
  targetVal = MIN_Y;
  // The menu is created at once, so it is already on the model while that slides in.
  ChangeType(Type::Main);
}

void OperationDisplayerItem::CloseDisplayer() {
  curVal = ModelY();
  state = State::Closing;
  targetVal = MAX_Y;
  // Removes the screen before the slide begins, so the model travels to its closed height without
  // one.
  ChangeType(Type::None);
}

void OperationDisplayerItem::SetRunningState() {
  // Jumps straight to the open height; curVal and targetVal are not changed, so no slide is
  // started.
  core::ZPTransform::SetLocalY(model.Get(), MIN_Y);
  state = State::Running;
  ChangeType(Type::Main);
}

void OperationDisplayerItem::SetState(State val) {
  state = val;
  // Swaps the screen without moving the model; any state but Running leaves the display without a
  // screen.
  ChangeType(val == State::Running ? Type::Main : Type::None);
}

engine::Node* OperationDisplayerItem::TemplateOf(Type val) const {
  switch (val) {
    case Type::Main: return main.Get();
    case Type::Game1: return game1.Get();
    case Type::Game2: return game2.Get();
    case Type::Game3: return game3.Get();
    case Type::Game4: return game4.Get();
    case Type::Game5: return game5.Get();
    case Type::Game6: return game6.Get();
    case Type::Game7: return game7.Get();
    case Type::Game8: return game8.Get();
    // Type::None ends up here, and the null tells ChangeType to show nothing.
    default: return nullptr;
  }
}

OperationComponent* OperationDisplayerItem::AddScreen(Type val, engine::Node* copy) {
  // Has to stay in step with TemplateOf: a type with a template but no case here would show a copy
  // that receives no touches.
  switch (val) {
    case Type::Main: return copy->AddComponent<MainComponent>();
    case Type::Game1: return copy->AddComponent<Game1Component>();
    case Type::Game2: return copy->AddComponent<Game2Component>();
    case Type::Game3: return copy->AddComponent<Game3Component>();
    case Type::Game4: return copy->AddComponent<Game4Component>();
    case Type::Game5: return copy->AddComponent<Game5Component>();
    case Type::Game6: return copy->AddComponent<Game6Component>();
    case Type::Game7: return copy->AddComponent<Game7Component>();
    case Type::Game8: return copy->AddComponent<Game8Component>();
    default: return nullptr;
  }
}

void OperationDisplayerItem::ChangeType(Type val) {
  // Asking for the screen already shown keeps it and its progress.
  if (val == type) return;
  type = val;
  if (engine::Node* old = selectObj.Get()) {
    // Must come before the node is hidden and destroyed, because a game returns its pooled effects
    // while they are still its children.
    if (OperationComponent* screen = selectScript.Get()) screen->Leave();
    // Hidden now, so that no query finds its pieces; destroyed at the end of the frame, so
    // that a screen switching from its own touch handler finishes that handler safely.
    old->SetActive(false);
    engine::Object::Destroy(old);
  }
  // Cleared before the early return below, so that with no new screen the touch handlers find
  // nothing to call.
  selectObj = nullptr;
  selectScript = nullptr;
  engine::Node* source = TemplateOf(val);
  if (!source || !model) return;
  // Working on a copy leaves the template untouched, so a game opened again starts afresh.
  engine::Node* copy = source->Clone(model.Get(), false);
  copy->SetLocalScale(source->GetLocalScale());
  copy->SetLocalPosition(source->GetLocalPosition());
  copy->SetActive(true);
  OperationComponent* screen = AddScreen(val, copy);
  selectObj = copy;
  selectScript = screen;
  // Set after the component is added, so a screen's Awake must not rely on displayer.
  if (screen) screen->displayer = this;
}

}  // namespace minigames
