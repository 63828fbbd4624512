#pragma once
// Lamps that light a place: a tap switches the lamp, and while it is lit and powered it shows
// its "Light" node and tells the scene through "game.open_close_lamp" how strong its light is
// (the kind's scriptParams). Without power a switched-on lamp stays dark and counts as off.
// LampItem: on and off, with a puff when switched off. LampBItem: on, off and a blinking
// third state. LampCItem: one level per child of "Light". LampDItem: on, off and a swinging
// head.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

// The lamp event: lit ([index, true, strength]) or dark ([index, false]).
void FireLampEvent(const items::BaseItem& lamp, bool lit);

class LampItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LampItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };
  static constexpr float EFFECT_TIME = 2.0f;

  bool hadEletric = true;
  engine::Ref<engine::Node> lightTrans;
  State state = State::Close;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Silent at touch down: the lamp plays its own switch sound.
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State value);
  void HadEletric(bool value);
  // The lit look: the light node shown.
  void ShowLight();
};

class LampBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LampBItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1, PlayAnim = 2 };

  bool hadEletric = true;
  engine::Ref<engine::Node> lightTrans;
  State state = State::Close;
  engine::Ref<core::FrameAnimation> lightAnim;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State value);
  void HadEletric(bool value);
  // Open: a steady light on the first frame; any other state: the light's animation looping.
  void InitAnimState();
  // The lit look: the animation state, then the light node shown.
  void ShowLight();
};

class LampCItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LampCItem, items::BaseItem)

 public:
  // Declared for the kind's table; the level is the plain number lightState.
  enum class State : int32_t { Close = 0, Open = 1 };

  bool hadEletric = true;
  engine::Ref<engine::Node> lightTrans;
  // 0 off; 1 to the number of children of "Light": the level shown.
  int32_t lightState = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(int32_t value);
  void HadEletric(bool value);
  // The light node shown with only the child of the current level.
  void UpdateLightState();
  void ShowLight() { UpdateLightState(); }
};

class LampDItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LampDItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1, PlayAnim = 2 };
  static constexpr float SWING_SPEED = 1.5f;
  // The head swings between 0 and -2 x SWING_ANGLE degrees.
  static constexpr float SWING_ANGLE = 20.0f;

  bool hadEletric = true;
  engine::Ref<engine::Node> lightTrans;
  State state = State::Close;
  engine::Ref<engine::Node> lamp;
  float animTimer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State value);
  void HadEletric(bool value);
  // The lit look: the light node shown.
  void ShowLight();
};

}  // namespace play
