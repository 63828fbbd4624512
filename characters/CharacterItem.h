#pragma once
// The dressable person: an item whose model is a fixed tree of body-part nodes. It wraps
// them in part objects, gives hands, legs, head, face, mouth and body part triggers, keeps
// its look (ids and colours) in its record, swings its limbs, blinks, holds, wears, sits and
// lies down, eats, falls ill and is cured.
//
// The sources are split by concern: CharacterItem.cpp (assembly, look, record),
// CharacterItemPose.cpp (the per-frame driver and the pose operations),
// CharacterItemAttach.cpp (holding, wearing, seating and lying down) and
// CharacterItemCare.cpp (eating, illness, cure and changing clothes).
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "characters/Body.h"
#include "characters/CharacterAnimator.h"
#include "characters/ClothingPiece.h"
#include "characters/Face.h"
#include "characters/Hair.h"
#include "characters/Hand.h"
#include "characters/Head.h"
#include "characters/Leg.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace characters {

class CharacterItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CharacterItem, items::BaseItem)

 public:
  static constexpr int32_t LIE_LEFT_ANGLE = 90;
  static constexpr float SIT_Y_GAP = 0.852f;
  static constexpr float CHARACTER_HEIGHT = 2.9f;

  CharacterItem();
  ~CharacterItem() override;

  // ---- fields, in order ----
  float characterHeight = CHARACTER_HEIGHT;
  float headStartY = 0.0f;
  float hairStartY = 0.0f;
  std::unique_ptr<Head> head;
  std::unique_ptr<Body> body;
  std::unique_ptr<Hand> leftHand;
  std::unique_ptr<Hand> rightHand;
  std::unique_ptr<Leg> leftLeg;
  std::unique_ptr<Leg> rightLeg;
  std::unique_ptr<Face> face;
  std::unique_ptr<Hair> frontHair;
  std::unique_ptr<Hair> backHair;
  // All of r, g, b zero: the head follows the body colour.
  engine::Color32 headColor{0, 0, 0, 0};
  std::unique_ptr<CharacterAnimator> animator;
  bool isIll = false;
  // Seconds until a pending cure takes effect; 0 = none.
  float waitCure = 0.0f;
  // (-100, -100): no move step yet.
  engine::Vector2 lastMovePos{-100.0f, -100.0f};
  bool isPlayBlowHairAnim = false;
  float tempHairScale = 1.0f;
  float tempHairAngle = 0.0f;
  bool isPlayShakeAnim = false;
  float tempShakeX = 0.0f;
  float tempShakeY = 0.0f;
  float blinkTime = 0.0f;

  // ---- virtual operations added, in slot order ----
  virtual void InitCharacter();
  virtual void ResetPosition();
  virtual void CalculateHeight();
  virtual void InitTops(int32_t id);
  virtual void InitBody(int32_t id, engine::Color32 color);
  virtual void LateUpdateAction();
  virtual void ResetBlinkTime();
  virtual void PackDetialData(nlohmann::ordered_json& obj);

  // ---- overrides of BaseItem, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool CanPutHead(items::BaseItem* item) override;
  bool CanPutFace() override;
  bool CanPutBody() override;
  bool CanPutHand() override;
  void ResetComponentState() override;
  void SetComponentTriggerEnabled(bool val) override;
  void ResetState() override;
  int32_t CalculateAngle() override;
  void CheckColls() override;
  bool CanEatThings() override;
  void EatThings(items::BaseItem* eatItem) override;
  void SetColliderEnabled(bool val) override;
  void OnMove() override;
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;
  void OnReleaseAttachItem(items::BaseItem* oldParent) override;
  void UpdateFrontDepth() override;
  engine::Color32 GetBodyColor() override;
  void PackData(nlohmann::ordered_json& obj) override;

  // ---- look (CharacterItem.cpp) ----
  void InitComponentTrigger(engine::Node* node, items::ItemComponentTrigger::Type type, bool onEnter, bool onExit,
                            bool onAttach);
  void InitTopsIcon(int32_t id);
  void InitPants(int32_t id);
  void InitShoes(int32_t id);
  void InitHead(int32_t id);
  void InitHeadColor();
  void ChangeHeadColor(engine::Color32 color);
  void InitHair(int32_t id, engine::Color32 color);
  void SetHair(int32_t id);
  void SetHairColor(engine::Color32 color);
  int32_t GetHairId() const;
  engine::Color32 GetHairColor() const;
  void SetBodyColor(engine::Color32 color);
  int32_t GetTopsId() const;
  void InitFace(int32_t browId, int32_t eyeId, int32_t noseId, int32_t mouthId, int32_t featureId);
  int32_t GetBrowId() const;
  int32_t GetEyeId() const;
  int32_t GetNoseId() const;
  int32_t GetMouthId() const;
  int32_t GetFeatureId() const;
  void ChangeMouth(int32_t id);

  // ---- pose and face (CharacterItemPose.cpp) ----
  void ChangeAnimation(CharacterAnimator::AnimName name);
  void ChangeFaceAnimation(Face::State state);
  void SetMouthState(Face::MouthState state);
  void PlayBlowHairAnim();
  void StopBlowHairAnim();
  // The brow follows only the ill flag: this does nothing.
  void SetBrowState(Face::BrowState state);
  void PlayShakeAnim();
  void StopShakeAnim();
  void LateUpdateHairAnim();
  void LateUpdateShakeAnim();
  void LateUpdateBlink();

  // ---- holding, wearing, seating (CharacterItemAttach.cpp) ----
  void OnComponentEnterTrigger(items::BaseItem* item, items::ItemComponentTrigger* trigger);
  void OnComponentExitTrigger(items::BaseItem* item, items::ItemComponentTrigger* trigger);
  engine::Node* OnComponentAttachItemTrigger(items::BaseItem* item, items::ItemComponentTrigger* trigger);
  bool CanAttachThings();
  void AttachItemToHandTake(Hand* hand, items::BaseItem* item, bool updatePosition);
  void AttachItemToHead(items::BaseItem* item, bool updatePosition);
  void AttachItemToFace(items::BaseItem* item, bool updatePosition);
  void AttachItemToBody(items::BaseItem* item, bool updatePosition);
  void AttachItemToHand(Hand* hand, items::BaseItem* item, bool updatePosition);
  void AttachItemToLeg(Leg* leg, items::BaseItem* item, bool updatePosition);
  void ReleaseAttachItemFromHandTake(Hand* hand, items::BaseItem* item);
  void ReleaseAttachItemFromHand(Hand* hand, items::BaseItem* item);
  void ReleaseAttachItemFromLeg(Leg* leg, items::BaseItem* item);
  void ReleaseAttachItemFromHead(items::BaseItem* item);
  void ReleaseAttachItemFromFace(items::BaseItem* item);
  void SetBodyVisible(bool val);
  void SetHairVisible(bool val);
  void SetHalfSideToBack(bool toBack, bool isLeft);

  // ---- eating, illness, cure, changing clothes (CharacterItemCare.cpp) ----
  void IsIll(bool val);
  void Cure();
  void LateUpdateCure();
  bool CanUseBandage(items::ItemComponentTrigger* trigger);
  bool ChildContainsBandage(AttachType attachType);
  // The "sound_explode" puff of a change with its two bursts, offset from p (z 0.003 nearer).
  static void PlayChangeEffects(const engine::Vector3& p, engine::Vector2 explodeOffset, engine::Vector2 blinkOffset);
  // Puts the top on: the worn one (or one made from the configuration) falls below.
  bool ChangeTops(ClothingPiece* tops);
  bool ChangePants(int32_t id);
  bool ChangeShoes(int32_t id);
};

}  // namespace characters
