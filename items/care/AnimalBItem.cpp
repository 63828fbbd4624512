/*
 * Runs a pet that blinks, eats, falls ill, gets fat or dirty and grows up. Three kinds of state
 * lie side by side: the short-lived state with its eyes and mouth, the lasting bodyState, and
 * isIll, which overrides the eyes shown. Feeding and curing only start timers; LateUpdate counts
 * them down and carries out the result, so a change comes some time after its cause. Init reads
 * back what PackData saved, and GrowUp writes the same two values into the record before the pet
 * is exchanged for its grown-up kind.
 */
#include "items/care/AnimalBItem.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/GamePoolManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/care/PetSteps.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"

namespace items::care {

namespace {

using TriggerType = ItemComponentTrigger::Type;

constexpr float BLINK_LIFE = 3.0f;
// The cure's sparkle, above the pet.
const engine::Vector3 CURE_EFFECT_OFFSET{0.0f, 0.5f, -0.001f};

void SetRendererEnabled(const engine::Ref<engine::SpriteRenderer>& renderer, bool val) {
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetEnabled(val);
}

void SetNodeActive(engine::Node* node, bool val) {
  if (node) node->SetActive(val);
}

// The middle of an item: its position raised by half its collider's height, a little in front.
engine::Vector3 ChangeEffectPoint(const BaseItem& item) {
  engine::Vector3 at = item.GetPosition();
  if (engine::BoxCollider2D* box = item.coll.Get()) {
    const engine::Vector3 scale = box->GetNode()->GetLossyScale();
    // A box 2 high at scale -0.5 raises the point by 2 * 0.5 * 0.5 = 0.5; without fabs a mirrored
    // item would get its effect below its position.
    at.y += box->GetSize().y * std::fabs(scale.y) * 0.5f;
  }
  at.z += AnimalBItem::CHANGE_EFFECT_Z;
  return at;
}

// A saved body state the pet has, else Normal.
AnimalBItem::BodyState SavedBodyState(int32_t saved) {
  // An unknown value would match no body in SetBodyState and leave the pet without a visible one.
  // FatMess is the upper limit here, so a state numbered above it would load as Normal.
  if (saved < 0 || saved > static_cast<int32_t>(AnimalBItem::BodyState::FatMess)) return AnimalBItem::BodyState::Normal;
  return static_cast<AnimalBItem::BodyState>(saved);
}

}  // namespace

void AnimalBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (model) {
    // Optional bodies: their absence is no fault of the model.
    fatTrans = model->FindChild("Fat");
    messTrans = model->FindChild("Mess");
    head = model->FindChild("Head");
  }
  for (engine::Node* body : {fatTrans.Get(), messTrans.Get()}) {
    if (!body) continue;
    const engine::Vector3 p = body->GetLocalPosition();
    body->SetLocalPosition({p.x, p.y, 0.0f});
  }
  eye = FindModelChild("Eye");
  eyeSprite = eye ? eye->GetComponent<engine::SpriteRenderer>() : nullptr;

  // The callbacks find the pet through this Ref when they run, so one called after the pet is gone
  // does nothing.
  engine::Ref<AnimalBItem> self(this);
  mouth = FindModelChild("Mouth");
  InitPartTrigger(
      this, mouth.Get(), TriggerType::Mouth,
      [self](BaseItem* item, ItemComponentTrigger* trigger) {
        if (AnimalBItem* pet = self.Get()) pet->OnMouthEnter(item, trigger);
      },
      [self](BaseItem* item, ItemComponentTrigger* trigger) {
        if (AnimalBItem* pet = self.Get()) pet->OnMouthExit(item, trigger);
      },
      {});
  mouthSprite = mouth ? mouth->GetComponent<engine::SpriteRenderer>() : nullptr;
  mouthColl = mouth ? mouth->GetComponent<engine::BoxCollider2D>() : nullptr;
  InitPartTrigger(this, head.Get(), TriggerType::Head, {}, {},
                  [self](BaseItem* item, ItemComponentTrigger* trigger) -> engine::Node* {
                    AnimalBItem* pet = self.Get();
                    return pet ? pet->OnHeadAttach(item, trigger) : nullptr;
                  });
  headColl = head ? head->GetComponent<engine::BoxCollider2D>() : nullptr;

  // Recorded before SetBodyState below, which may change the collider's shape: a pet loaded as fat
  // would otherwise keep the fat box as its normal one.
  if (engine::BoxCollider2D* box = coll.Get()) {
    originalOffset = box->GetOffset();
    originalSize = box->GetSize();
  }
  if (model) originalModelScale = model->GetLocalScale();
  ResetBlinkTime();
  if (archiveData) {
    SetBodyState(SavedBodyState(archiveData->state));
    isIll = archiveData->intParam1 == 1;
  }
  // isIll was set directly above, without touching the eyes, so the ill eyes appear only through
  // this call.
  ResetEye();
}

void AnimalBItem::ResetBlinkTime() { blinkTime = engine::Random::Range(MIN_BLINK_DELAY, MAX_BLINK_DELAY); }

void AnimalBItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();

  blinkTime -= dt;
  // A blink may fall into Eat or Happy and cuts it short: once the eyes open again the pet goes to
  // Default, not back to what it was doing.
  if (blinkTime <= 0.0f) {
    ResetBlinkTime();
    ChangeState(State::Blink);
  }

  animTimer += dt;
  // animTimer runs on in every state, and ChangeState sets it to 0 on entering Blink, Eat or
  // Happy. Default has no end time.
  const bool ends = (state == State::Happy && animTimer >= HAPPY_TIME) ||
                    (state == State::Eat && animTimer > EAT_TIME) ||
                    (state == State::Blink && isClosing && animTimer > BLINK_TIME);
  if (ends) {
    isClosing = false;
    ChangeState(State::Default);
  }

  // 0 means that no cure is pending. The flag is cleared before ResetEye, which would otherwise go
  // on showing the ill eyes.
  if (waitCure > 0.0f) {
    waitCure -= dt;
    if (waitCure <= 0.0f) {
      waitCure = 0.0f;
      isIll = false;
      ResetEye();
      ChangeState(State::Happy);
      core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
      core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1,
                                                 GetPosition() + CURE_EFFECT_OFFSET, BLINK_LIFE);
    }
  }

  // What the pet was fed drains by one unit a second, so meals must follow each other fast enough
  // for the sum to reach GROW_UP_TIME.
  eatGrowUpTimer = std::max(0.0f, eatGrowUpTimer - dt);
  if (waitGrowUpTimer > 0.0f) {
    waitGrowUpTimer -= dt;
    if (waitGrowUpTimer <= 0.0f) {
      waitGrowUpTimer = 0.0f;
      // Taken before the call, since GrowUp may replace this pet while this method is still
      // running.
      engine::Ref<AnimalBItem> self(this);
      GrowUp();
      // Replaced by its grown-up kind: this pet does nothing more.
      if (!self || isDestroy) return;
    }
  }

  if (isPlayBlowHairAnim && model) {
    const float factor = engine::Random::Range(BLOW_MIN_SCALE, BLOW_MAX_SCALE);
    // Scaled from the recorded size, not the current one; otherwise the random factors would
    // multiply from frame to frame and the model would drift away from its size.
    model->SetLocalScale(originalModelScale * factor);
    const engine::Vector3 euler = model->GetLocalEulerAngles();
    model->SetLocalEulerAngles({euler.x, euler.y, engine::Random::Range(-BLOW_ANGLE, BLOW_ANGLE)});
    blowHairTimer += dt;
    // The timer is not reset, so this calls TurnToMess again in each later frame of the wobble;
    // that does nothing once the body is dirty.
    if (blowHairTimer >= BLOW_MESS_TIME) TurnToMess();
  }
}

bool AnimalBItem::CanPutHead(BaseItem* item) {
  return item && item->itemData() && item->itemData()->type == core::ItemTypeConst::PET_HEAD_ITEM;
}

void AnimalBItem::TouchDown(scene::TouchEventData& touchEventData) {
  // The base handler may end with the pet gone, so the pose is touched only if the Ref still
  // holds.
  engine::Ref<AnimalBItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (self && HasDragPose()) ShowDragPose(true);
}

void AnimalBItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<AnimalBItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self && HasDragPose()) ShowDragPose(false);
}

bool AnimalBItem::HasDragPose() const {
  const scene::ItemData* kind = itemData();
  // Only the first key and value count; an "i1" further down the list has no effect.
  return kind && !kind->parmsKey.empty() && !kind->parmsVal.empty() && kind->parmsKey[0] == "i1" &&
         kind->parmsVal[0] == "1";
}

void AnimalBItem::ShowDragPose(bool val) {
  if (!model) return;
  SetNodeActive(model->FindChild("Drag"), val);
  if (auto* own = model->GetComponent<engine::SpriteRenderer>()) own->SetEnabled(!val);
}

void AnimalBItem::AddBubbleEfc(const std::string& efcName) {
  if (bubbleEfc || !mouth) return;
  engine::Node* efc = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + efcName);
  if (!efc) return;
  // The node comes from a pool and may carry the place and scale of its last use, so both are set
  // anew under the mouth.
  efc->SetParent(mouth.Get(), false);
  efc->SetLocalPosition({0.0f, 0.0f, BUBBLE_Z});
  efc->SetLocalScale({1.0f, 1.0f, 1.0f});
  bubbleEfc = efc;
}

void AnimalBItem::RemoveBubbleEfc() {
  engine::Node* efc = bubbleEfc.Get();
  bubbleEfc = nullptr;
  // Destroyed with the pet's tree (a scene torn down whole), it cannot go back.
  if (efc && !efc->IsDestroyPending()) core::GamePoolManager::Instance().Despawn(efc);
}

void AnimalBItem::DoubleTouch(scene::TouchEventData& touchEventData) {
  BaseItem::DoubleTouch(touchEventData);
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty() || LivingCreatedItems(*this) >= kind->createAmount) return;
  const std::string& id =
      kind->createIds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kind->createIds.size())))];
  const engine::Vector3 at = GetPosition();
  const int32_t layer = archiveData ? archiveData->layer : 0;
  BaseItem* made = scene::Scene::Instance().CreateItem(id, at.x, at.y, layer);
  if (!made) return;
  AddCreateItem(made);
  made->DropDown(at + engine::Vector3(0.0f, CREATE_DROP_Y, 0.0f), true);
  const int32_t sound = engine::Random::Range(1, SHIT_SOUND_COUNT + 1);
  core::AudioManager::Instance().PlaySound(core::AudioConst::SHIT + std::to_string(sound), 0);
}

bool AnimalBItem::CanEatThings() { return true; }

void AnimalBItem::EatThings(BaseItem* eatItem) {
  const scene::ItemData* food = eatItem ? eatItem->itemData() : nullptr;
  // Poison is tested first, so a poisonous pill makes the pet ill. It also cancels a pending cure,
  // whose countdown would otherwise heal the new illness. A pill adds nothing to growth, even for
  // a healthy pet.
  if (food && food->isPoison) {
    waitCure = 0.0f;
    IsIll(true);
  } else if (food && food->type == core::ItemTypeConst::PILL) {
    Cure();
  } else if (food) {
    AddGrowUpTime(MEAL_GROW_UP);
  }
  ChangeState(State::Eat);
  core::AudioManager::Instance().PlaySound(core::AudioConst::EAT, 0);
}

void AnimalBItem::SetColliderEnabled(bool val) {
  BaseItem::SetColliderEnabled(val);
  // The mouth and head colliders follow the body's, so a pet that is switched off does not still
  // react to food or headwear.
  if (engine::BoxCollider2D* box = mouthColl.Get()) box->SetEnabled(val);
  if (engine::BoxCollider2D* box = headColl.Get()) box->SetEnabled(val);
}

bool AnimalBItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // An item that already has a parent is refused; it has to be released first, as GrowUp does with
  // the children.
  if (!item || item->parentItem) return false;
  if (attachType == AttachType::PutHead) {
    // A pet without a head node carries the item on the model itself. The kind's putHeadX is the
    // sideways shift on the head, applied only when updatePosition is set.
    item->SetParent(head ? head.Get() : model.Get());
    const scene::ItemData* kind = item->itemData();
    if (updatePosition) item->SetLocalPosition(kind ? kind->putHeadX : 0.0f, 0.0f);
  }
  return BaseItem::AttachItem(item, depthType, attachType, updatePosition);
}

engine::Node* AnimalBItem::OnHeadAttach(BaseItem* item, ItemComponentTrigger* /*trigger*/) {
  if (!CanPutHead(item)) return nullptr;
  return AttachItem(item, DepthType::Front, AttachType::PutHead, false) ? head.Get() : nullptr;
}

void AnimalBItem::OnMouthEnter(BaseItem* item, ItemComponentTrigger* trigger) {
  if (!item || !trigger || trigger->type != TriggerType::Mouth || !item->CanEat() || !CanEatThings()) return;
  // Leaves a running Eat, Happy or Blink before the mouth opens. Default and Blink do not touch
  // the mouth, so it stays open through a blink while food is held there; OnMouthExit, Eat and
  // Happy close it.
  ChangeState(State::Default);
  SetEyeState(EyeState::Normal);
  SetMouthState(MouthState::Open);
}

void AnimalBItem::OnMouthExit(BaseItem* item, ItemComponentTrigger* trigger) {
  if (!item || !trigger || trigger->type != TriggerType::Mouth || !item->CanEat() || !CanEatThings()) return;
  if (mouthState != MouthState::Normal) SetMouthState(MouthState::Normal);
}

void AnimalBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Init reads these two values back. The timers are not written here, so a pet saved while it
  // waits for its cure is stored as ill.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(bodyState);
  obj[core::AttributeName::INT_PARAM_1] = isIll ? 1 : 0;
}

void AnimalBItem::OnDestroy() {
  RemoveBubbleEfc();
  BaseItem::OnDestroy();
}

// ---- what other items call ----

void AnimalBItem::SetMouthState(MouthState val) {
  if (val == mouthState) return;
  mouthState = val;
  ResetMouth();
}

bool AnimalBItem::CanGrowUp() const {
  const scene::ItemData* kind = itemData();
  return fatTrans || (kind && !kind->changeIds.empty());
}

void AnimalBItem::AddGrowUpTime(float val) {
  // A pet without a fat body or a grown-up kind never grows, however it is fed.
  if (!CanGrowUp() || !std::isfinite(val) || waitGrowUpTimer > 0.0f) return;
  // A fat pet gains nothing from food, even when its kind has a grown-up form.
  if (bodyState != BodyState::Normal && bodyState != BodyState::Mess) return;
  eatGrowUpTimer += val;
  // Reaching the limit only schedules the growth: LateUpdate calls GrowUp after WAIT_TIME, and
  // food eaten in between is not counted.
  if (eatGrowUpTimer >= GROW_UP_TIME) {
    eatGrowUpTimer = 0.0f;
    waitGrowUpTimer = WAIT_TIME;
  }
}

void AnimalBItem::TurnToThin() {
  // A fat and dirty pet goes straight to Normal, so it loses its dirt along with the fat.
  if (bodyState != BodyState::Fat && bodyState != BodyState::FatMess) return;
  SetBodyState(BodyState::Normal);
  ShowChangeEffectHere();
}

void AnimalBItem::TurnToClean() {
  if (bodyState == BodyState::FatMess) {
    SetBodyState(BodyState::Fat);
  } else if (bodyState == BodyState::Mess) {
    SetBodyState(BodyState::Normal);
  } else {
    // No change, so no effect is shown.
    return;
  }
  ShowChangeEffectHere();
}

void AnimalBItem::TurnToMess() {
  // Without a "Mess" body the pet stays as it is: SetBodyState would hide the normal sprite and
  // have nothing to show in its place.
  if (!messTrans) return;
  if (bodyState == BodyState::Fat) {
    SetBodyState(BodyState::FatMess);
  } else if (bodyState == BodyState::Normal) {
    SetBodyState(BodyState::Mess);
  } else {
    return;
  }
  ShowChangeEffectHere();
}

void AnimalBItem::Cure() {
  // A healthy pet ignores the cure. A second pill during the wait starts the wait again.
  if (isIll) waitCure = WAIT_TIME;
}

void AnimalBItem::PlayBlowHairAnim() {
  isPlayBlowHairAnim = true;
  blowHairTimer = 0.0f;
}

void AnimalBItem::StopBlowHairAnim() {
  isPlayBlowHairAnim = false;
  blowHairTimer = 0.0f;
  if (!model) return;
  // Undoes the last random scale and tilt, which would otherwise stay on the model once LateUpdate
  // stops setting them.
  model->SetLocalScale(originalModelScale);
  model->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void AnimalBItem::IsIll(bool val) {
  isIll = val;
  ResetEye();
}

void AnimalBItem::SetEyeState(EyeState val) {
  if (val == eyeState) return;
  eyeState = val;
  ResetEye();
}

// Entering the current state again is allowed on purpose of the timer: a second meal during Eat
// sets animTimer back to 0 and plays the full time.
void AnimalBItem::ChangeState(State val) {
  state = val;
  switch (val) {
    case State::Default:
      SetEyeState(EyeState::Normal);
      break;
    case State::Blink:
      isClosing = true;
      animTimer = 0.0f;
      SetEyeState(EyeState::Close);
      break;
    case State::Eat:
    case State::Happy:
      animTimer = 0.0f;
      SetEyeState(EyeState::Happy);
      SetMouthState(MouthState::Normal);
      break;
  }
}

engine::Node* AnimalBItem::ChildOf(engine::Node* node, const std::string& name) const {
  return node ? node->FindChild(name) : nullptr;
}

void AnimalBItem::ResetEye() {
  // Illness covers eyeState without overwriting it, so the eyes of the current state show again as
  // soon as isIll is cleared.
  const EyeState shown = isIll ? EyeState::Ill : eyeState;
  SetRendererEnabled(eyeSprite, shown == EyeState::Normal);
  SetNodeActive(ChildOf(eye.Get(), "Ill"), shown == EyeState::Ill);
  SetNodeActive(ChildOf(eye.Get(), "Happy"), shown == EyeState::Happy);
  SetNodeActive(ChildOf(eye.Get(), "Close"), shown == EyeState::Close);
}

void AnimalBItem::ResetMouth() {
  SetRendererEnabled(mouthSprite, mouthState == MouthState::Normal);
  SetNodeActive(ChildOf(mouth.Get(), "Open"), mouthState == MouthState::Open);
}

void AnimalBItem::SetBodyState(BodyState val) {
  if (val == bodyState) return;
  bodyState = val;
  if (model) {
    if (auto* own = model->GetComponent<engine::SpriteRenderer>()) own->SetEnabled(val == BodyState::Normal);
  }
  SetNodeActive(fatTrans.Get(), val == BodyState::Fat);
  // Both dirty states show the same body; they differ in what TurnToClean goes back to, Fat or
  // Normal.
  SetNodeActive(messTrans.Get(), val == BodyState::Mess || val == BodyState::FatMess);
  engine::BoxCollider2D* box = coll.Get();
  if (!box) return;
  if (val == BodyState::Normal) {
    box->SetOffset(originalOffset);
    box->SetSize(originalSize);
    return;
  }
  // The bigger bodies give the collider where their box sits in the model.
  TakeColliderShape(val == BodyState::Fat ? fatTrans.Get() : messTrans.Get(), true);
}

void AnimalBItem::GrowUp() {
  const scene::ItemData* kind = itemData();
  if (kind && !kind->changeIds.empty()) {
    // The grown-up kind is made from this pet's record: it takes the pet's body and health.
    if (archiveData) {
      archiveData->state = static_cast<int32_t>(bodyState);
      archiveData->intParam1 = isIll ? 1 : 0;
    }
    // The id and the links to parent and children are copied out now, because this pet cannot be
    // relied on after ChangeItem. Only the first of changeIds is used.
    const std::string grownId = kind->changeIds.front();
    const AttachType oldAttachType = attachType;
    const engine::Ref<BaseItem> oldParent = parentItem;
    const DepthType oldDepthType = depthSystem ? depthSystem->depthType : DepthType::Front;
    std::vector<OldChildData> oldChildren;
    // Depth and attach type are noted while the children are still attached, so that each can go
    // back the way it was worn.
    for (const engine::Ref<BaseItem>& child : childItems) {
      if (BaseItem* c = child.Get()) {
        oldChildren.emplace_back(c, c->depthSystem ? c->depthSystem->depthType : DepthType::Front, c->attachType);
      }
    }
    // AttachItem refuses an item that has a parent, so the children must be free before the new
    // item can take them.
    ReleaseAllAttachItems();
    // This pet is replaced: from here on only the new item is used.
    engine::Ref<BaseItem> made(scene::Scene::Instance().ChangeItem(this, grownId));
    if (!made) return;
    for (const OldChildData& old : oldChildren) {
      if (BaseItem* child = old.child.Get()) made->AttachItem(child, old.depthType, old.attachType, true);
    }
    if (BaseItem* parent = oldParent.Get(); parent && made) {
      // The parent is told not to update the position, unlike the children above, which are placed
      // afresh on the new body.
      parent->AttachItem(made.Get(), oldDepthType, oldAttachType, false);
    }
    // Tested again because attaching runs the code of other items, and the new item may not have
    // survived it.
    if (!made) return;
    if (made->depthSystem) made->depthSystem->SortBaseNode();
    const engine::Vector3 at = ChangeEffectPoint(*made);
    ShowNewItemBurst(at);
    return;
  }
  // A kind without changeIds grows fat instead. The body is checked again because it may have
  // changed during WAIT_TIME. A dirty pet becomes Fat, not FatMess, so growing also removes the
  // dirt.
  if (bodyState != BodyState::Normal && bodyState != BodyState::Mess) return;
  SetBodyState(BodyState::Fat);
  ShowChangeEffectHere();
}

void AnimalBItem::ShowChangeEffect(const engine::Vector3& efcPos) { ShowNewItemBurst(efcPos); }

void AnimalBItem::ShowChangeEffectHere() { ShowChangeEffect(ChangeEffectPoint(*this)); }

}  // namespace items::care
