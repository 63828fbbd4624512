#pragma once
// The operating-room display above the operating bed: it slides down when a character is
// laid on the bed and up again when the character leaves or the up button is tapped. While
// down it shows one screen at a time, the menu of eight small games or one of the games,
// each on a fresh copy of its template node inside the model, and hands the screen its
// touches. Nothing of it is saved.
#include <cstdint>
#include <memory>

#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"
#include "items/framework/OperationDisplay.h"

namespace minigames {

class OperationComponent;

class OperationDisplayerItem : public items::BaseItem, public items::OperationDisplay {
  ENGINE_COMPONENT_NO_FIELDS(OperationDisplayerItem, items::BaseItem)

 public:
  // Closing: up or going up; Running: down or coming down, a screen showing.
  enum class State : int32_t { Closing = 0, Running = 1 };
  enum class Type : int32_t {
    None = 0,
    Main = 1,
    Game1 = 2,
    Game2 = 3,
    Game3 = 4,
    Game4 = 5,
    Game5 = 6,
    Game6 = 7,
    Game7 = 8,
    Game8 = 9,
  };

  // Slide speed in local units per second.
  static constexpr float SPEED = 5.0f;
  // The model's local height when down and when up.
  static constexpr float MIN_Y = 4.8f;
  static constexpr float MAX_Y = 14.3f;

  State state = State::Closing;
  Type type = Type::None;
  float curVal = 0.0f;
  float targetVal = 0.0f;
  // The copy of the current screen's template and the screen on it.
  engine::Ref<engine::Node> selectObj;
  engine::Ref<OperationComponent> selectScript;
  // The templates, children of the model.
  engine::Ref<engine::Node> main;
  engine::Ref<engine::Node> game1;
  engine::Ref<engine::Node> game2;
  engine::Ref<engine::Node> game3;
  engine::Ref<engine::Node> game4;
  engine::Ref<engine::Node> game5;
  engine::Ref<engine::Node> game6;
  engine::Ref<engine::Node> game7;
  engine::Ref<engine::Node> game8;
  engine::Ref<engine::Node> btnUp;

  // ---- overrides, in the item base's slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The slide, after the base per-frame work.
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // ---- the display's operations ----
  void OpenDisplayer() override;
  void CloseDisplayer() override;
  void SetRunningState() override;
  void SetState(State val);
  // Shows the screen of `val` on a fresh copy of its template; nothing when it shows already.
  void ChangeType(Type val);

 private:
  engine::Node* TemplateOf(Type val) const;
  // A new screen of `val`'s class on `copy`; null for a type without one.
  static OperationComponent* AddScreen(Type val, engine::Node* copy);
  float ModelY() const;
};

}  // namespace minigames
