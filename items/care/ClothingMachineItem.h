#pragma once
// A wardrobe that makes a chosen garment: arrows pick the icon printed on the tops, a row of
// selector buttons picks the garment, the door comes down, the lights run, and the new
// garment hangs unfolded inside when the door goes up again.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetBundleManager.h"
#include "core/FrameAnimation.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ClothingMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClothingMachineItem, BaseItem)

 public:
  // Local y of the door, open and closed.
  static constexpr float UP_POSITION = 1.84f;
  static constexpr float DOWN_POSITION = 0.58f;
  // Seconds of a door move and of the stay behind the closed door.
  static constexpr float DOOR_MOVE_TIME = 1.0f;
  static constexpr float STAY_DOWN_TIME = 2.0f;
  // Where the success effects show, below the machine's origin.
  static constexpr float EFFECT_Y = -5.39f;

  enum class Anim : int32_t { Static = 0, MoveUp1 = 1, StayDown = 2, MoveDown1 = 3, MoveDown2 = 4 };

  // ---- fields, in order ----
  int32_t iconId = 0;
  int32_t minIconId = 1;
  int32_t maxIconId = 0;
  int32_t selectClothingIndex = 0;
  engine::Ref<engine::Node> clothingSelector;
  engine::Ref<engine::Node> door;
  engine::Ref<engine::Node> leftBtn;
  engine::Ref<engine::Node> rightBtn;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  core::AssetBundleManager* abManager = nullptr;
  engine::Ref<engine::SpriteRenderer> displaySpriteRenderer;
  engine::Ref<core::FrameAnimation> leftLightAnim;
  engine::Ref<core::FrameAnimation> rightLightAnim;
  engine::Ref<core::FrameAnimation> tipsAnim;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // iconId wrapped into [minIconId, maxIconId]; the display shows that tops icon.
  void SetIcon(int32_t id);
  // A button's "Down" child while pressed, its "Up" child while released.
  static void SetBtnState(engine::Node* btn, bool isDown);

 private:
  // A selector press: the machine starts unless its living creations reached createAmount.
  void Select(engine::Node* button, int32_t index);
  int32_t LivingCreations() const;
  // The held garments' colliders.
  void SetGarmentsColliderEnabled(bool val);
  void SetDoorY(float y);
  void PlayLights();
  // The stay is over: the chosen garment is made and the held ones go.
  void MakeGarment();
};

}  // namespace items::care
