#pragma once
// The pet: it blinks, opens its mouth when food comes near, eats, falls ill from poison and is
// cured by a pill, grows fat (or into its grown-up kind) when fed enough, gets messy under a
// dryer and clean under a comb, slims on sports machines, wears a hat on its head and leaves
// droppings when tapped twice.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/framework/PetAnimal.h"

namespace items::care {

class AnimalBItem : public BaseItem, public PetAnimal {
  ENGINE_COMPONENT_NO_FIELDS(AnimalBItem, BaseItem)

 public:
  // The expression being played.
  enum class State : int32_t { Default = 0, Blink = 1, Eat = 2, Happy = 3 };
  enum class BodyState : int32_t { Normal = 0, Mess = 1, Fat = 2, FatMess = 3 };
  enum class EyeState : int32_t { Normal = 0, Close = 1, Happy = 2, Ill = 3 };
  using MouthState = PetMouthState;

  static constexpr float MIN_BLINK_DELAY = 2.0f;
  static constexpr float MAX_BLINK_DELAY = 5.0f;
  static constexpr float BLINK_TIME = 0.25f;
  static constexpr float EAT_TIME = 1.5f;
  static constexpr float HAPPY_TIME = 2.0f;
  // A pending cure or growth waits this long.
  static constexpr float WAIT_TIME = 1.0f;
  // Food towards growing: a meal's share and the amount that grows the pet.
  static constexpr float MEAL_GROW_UP = 5.0f;
  static constexpr float GROW_UP_TIME = 10.0f;
  // Fur blowing: the model's scale wobble and turn, and when the fur gets messy.
  static constexpr float BLOW_MIN_SCALE = 0.98f;
  static constexpr float BLOW_MAX_SCALE = 1.02f;
  static constexpr float BLOW_ANGLE = 2.0f;
  static constexpr float BLOW_MESS_TIME = 1.0f;
  // The change effect sits this far in front of the pet's middle.
  static constexpr float CHANGE_EFFECT_Z = -0.0014f;
  static constexpr float BUBBLE_Z = -0.0004f;
  // A dropping falls from this far below the pet.
  static constexpr float CREATE_DROP_Y = -0.2f;
  static constexpr int32_t SHIT_SOUND_COUNT = 3;

  // ---- fields, in order ----
  State state = State::Default;
  BodyState bodyState = BodyState::Normal;
  engine::Ref<engine::Node> eye;
  EyeState eyeState = EyeState::Normal;
  engine::Ref<engine::SpriteRenderer> eyeSprite;
  engine::Ref<engine::Node> mouth;
  engine::Ref<engine::BoxCollider2D> mouthColl;
  MouthState mouthState = MouthState::Normal;
  engine::Ref<engine::SpriteRenderer> mouthSprite;
  engine::Ref<engine::Node> head;
  engine::Ref<engine::BoxCollider2D> headColl;
  engine::Ref<engine::Node> fatTrans;
  engine::Ref<engine::Node> messTrans;
  float blinkTime = 0.0f;
  bool isClosing = false;
  float animTimer = 0.0f;
  bool isIll = false;
  float waitCure = 0.0f;
  float eatGrowUpTimer = 0.0f;
  float waitGrowUpTimer = 0.0f;
  engine::Vector2 originalOffset;
  engine::Vector2 originalSize;
  float blowHairTimer = 0.0f;
  bool isPlayBlowHairAnim = false;
  engine::Vector3 originalModelScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Node> bubbleEfc;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool CanPutHead(BaseItem* item) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void AddBubbleEfc(const std::string& efcName) override;
  void RemoveBubbleEfc() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void DoubleTouch(scene::TouchEventData& touchEventData) override;
  bool CanEatThings() override;
  void EatThings(BaseItem* eatItem) override;
  void SetColliderEnabled(bool val) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  // ---- introduced ----
  virtual void ResetBlinkTime();

  // ---- what other items call ----
  void SetMouthState(MouthState val) override;
  void AddGrowUpTime(float val) override;
  void TurnToThin() override;
  void TurnToClean();
  void TurnToMess();
  void Cure();
  void PlayBlowHairAnim();
  void StopBlowHairAnim();
  void IsIll(bool val);
  void SetEyeState(EyeState val);
  void ChangeState(State val);
  void ResetEye();
  void ResetMouth();
  // Grows at once: into the first grown-up kind, else to Fat. The item may be replaced:
  // nothing of it is used afterwards.
  void GrowUp();
  void ShowChangeEffect(const engine::Vector3& efcPos);
  void SetBodyState(BodyState val);

  // It has a "Fat" body or a grown-up kind.
  bool CanGrowUp() const;

 private:
  void OnMouthEnter(BaseItem* item, ItemComponentTrigger* trigger);
  void OnMouthExit(BaseItem* item, ItemComponentTrigger* trigger);
  engine::Node* OnHeadAttach(BaseItem* item, ItemComponentTrigger* trigger);
  // The change effect at this item's middle.
  void ShowChangeEffectHere();
  // The kind's first parameter pair is "i1" = "1": it shows "Drag" while carried.
  bool HasDragPose() const;
  void ShowDragPose(bool val);
  engine::Node* ChildOf(engine::Node* node, const std::string& name) const;
};

}  // namespace items::care
