#pragma once
// Items that change their look on a tap, configured by their model and kind alone.
// ClickChangerItem: open and closed, with the model's frame animation between them when it has
// one. ClickChangerBItem: the next sprite of the model's sprite list. ClickChangerCItem: a
// looping animation of "Anim" and the kind's looping sound, started and stopped. ClickChangerD
// Item: the item becomes a kind drawn from its changeIds.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"

namespace play {

class ClickChangerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickChangerItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };
  enum class Anim : int32_t { Static = 0, Open = 1, Close = 2 };

  State state = State::Close;
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;
  engine::Ref<core::FrameAnimation> frameAnim;
  Anim anim = Anim::Static;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Silent: the open and close sounds speak for the tap.
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The collider takes the shape of "Open" or "Close" where it sits in the model; the look
  // follows (the animation's last or first frame, or the two children shown and hidden).
  void SetState(int32_t val);
  // With exactly two quick-click sounds: the first before opening, the second before closing.
  void PlayOCSound();
};

class ClickChangerBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickChangerBItem, items::BaseItem)

 public:
  engine::Ref<core::SpriteAssets> spriteAssets;
  int32_t index = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Sprite `val` of the list, wrapped at both ends; none without sprites.
  void SetState(int32_t val);
};

class ClickChangerCItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickChangerCItem, items::BaseItem)

 public:
  engine::Ref<core::FrameAnimation> anim;
  bool isPlayAnim = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  // A drag neither starts nor stops the looping sound.
  void PlayDragSound() override;
  void StopDragSound() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void IsPlayAnim(bool val);
};

class ClickChangerDItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickChangerDItem, items::BaseItem)

 public:
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
