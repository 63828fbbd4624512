#pragma once
// A science-toy machine with a claw above a row of element samples (the children of
// "Elements", each named by an item id). A tapped sample is gripped by the claw, lifted and
// held, and is used for good; the electric button then sparks for two seconds, after which
// the held sample becomes a new item whose id is the sample's name with its last character
// replaced by 2 or 3. The held sample and the used ones are saved ("33", "48").
#include <cstdint>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class ElementCreatorItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ElementCreatorItem, items::BaseItem)

 public:
  static constexpr float SPRING_START_VAL = 0.7f;
  static constexpr float SPRING_MINUS_VAL = 0.03f;
  static constexpr float NORMAL_CLAMP_X = -1.16f;
  static constexpr float MIN_CLAMP_Y = 2.8f;
  static constexpr float MAX_CLAMP_Y = 3.8f;
  static constexpr float CLAMP_NORMAL_ANGLE = 0.0f;
  static constexpr float CLAMP_TAKE_ANGLE = 20.0f;
  // The button sprite's local y per unit of spring scale.
  static constexpr float BTN_SPRITE_Y = 0.455f;
  static constexpr float CLAMP_MOVE_SPEED = 0.5f;
  static constexpr float ELEMENT_PULL_SPEED = 1.0f;
  static constexpr float STAGE_WAIT = 0.5f;
  static constexpr float ELECTRIC_TIME = 2.0f;

  enum class BtnAnim : int32_t { Staic = 0, Spring = 1 };
  enum class Anim : int32_t { Static = 0, Clamp = 1 };

  BtnAnim btnAnim = BtnAnim::Staic;
  bool springUp = false;
  float springVal = 0.0f;
  float springCurVal = 0.0f;
  float springEndVal = 0.0f;
  float springSpeed = 0.0f;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  int32_t animStage = 0;
  engine::Ref<engine::Node> btnElectric;
  engine::Ref<engine::Node> btnElectricSpring;
  engine::Ref<engine::Node> btnElectricSprite;
  engine::Ref<engine::Node> clamp;
  engine::Ref<engine::Node> clampPoint;
  engine::Ref<engine::Node> leftClamp;
  engine::Ref<engine::Node> rightClamp;
  engine::Ref<engine::Node> elements;
  engine::Ref<engine::Node> clampElement;
  engine::Ref<engine::Node> checkPoint;
  // 1 + the held sample's index among the children of "Elements"; 0 = none held.
  int32_t selectElementIndex = 0;
  bool isPlayElectricEfc = false;
  float electricTimer = 0.0f;
  // Indices of the samples already taken.
  std::vector<int32_t> useIndexs;
  engine::Ref<engine::Node> touchElement;
  bool isTouchBtnElectric = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  // A tap has no sound of the framework's own.
  void PlayQuicklyClickSound() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void LateUpdate() override;
  // An electric machine put on it is not touched while it sits there.
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void CreateSelectElement(bool isPlaceZero);
  void InitElements();
  void SelectElement();
  void SetBtnScale(float val);

 private:
  void UpdateSpring(float dt);
  void UpdateElectric(float dt);
  void UpdateClamp(float dt);
  void SetJaws(float angle);
  // The claw's stage ends: the next one starts with its timer at 0.
  void NextStage();
  int32_t SampleCount() const;
};

}  // namespace play
