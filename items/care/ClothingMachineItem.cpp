/*
 * Runs a wardrobe that makes a garment behind its door. A touch on a selector button starts the
 * cycle: the door comes down if something is inside, stays down while the lights play, the garment
 * is made, and the door goes up again. LateUpdate drives this through anim and animTimer, and new
 * touches are ignored until anim is Static. The arrow buttons choose the icon put on the garments,
 * and the door also comes down once the last item has been taken out.
 */
#include "items/care/ClothingMachineItem.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/ClothingPiece.h"
#include "core/AudioManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "items/care/GarmentSteps.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {

constexpr float FRONT_Z = -0.00002f;
constexpr float MASK_Z = -0.00001f;
// Reach of the button probe.
constexpr float BUTTON_PROBE_LENGTH = 15.0f;

void SetLocalZ(engine::Node* node, float z) {
  if (!node) return;
  const engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({p.x, p.y, z});
}

// TouchDown probes this layer alone, so a button that isn't moved to it can't be pressed.
void ToButtonLayer(engine::Node* node) {
  if (node) node->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
}

bool IsGarment(const BaseItem* item) {
  return item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::CLOTHING;
}

}  // namespace

// ---- set-up ----

void ClothingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  abManager = &core::AssetBundleManager::Instance();
  engine::Node* root = model ? model.Get() : GetNode();
  if (engine::Node* display = root->Find("Front/Display")) {
    SetLocalZ(display, FRONT_Z);
    leftBtn = display->FindChild("LeftBtn");
    rightBtn = display->FindChild("RightBtn");
    ToButtonLayer(leftBtn.Get());
    ToButtonLayer(rightBtn.Get());
    displaySpriteRenderer = display->GetComponent<engine::SpriteRenderer>();
  }
  clothingSelector = root->Find("Front/ClothingSelector");
  if (clothingSelector) {
    SetLocalZ(clothingSelector.Get(), FRONT_Z);
    for (engine::Node* button : clothingSelector->GetChildren()) ToButtonLayer(button);
  }
  minIconId = 1;
  // Icon ids run from 1 to the number of icons. Both limits must be set before SetIcon is called
  // below.
  maxIconId = static_cast<int32_t>(abManager->topsIcons.size());
  if (frontMask) {
    door = frontMask->FindChild("Door");
    if (engine::Node* mask = frontMask->FindChild("Mask")) {
      SetLocalZ(mask, MASK_Z);
      // Returns null when the node or its animation is missing, so each use of the three lights
      // tests for that.
      auto light = [mask](const char* name) -> core::FrameAnimation* {
        engine::Node* node = mask->FindChild(name);
        SetLocalZ(node, MASK_Z);
        return node ? node->GetComponent<core::FrameAnimation>() : nullptr;
      };
      leftLightAnim = light("LightLeft");
      rightLightAnim = light("LightRight");
      tipsAnim = light("Tips");
      SetLocalZ(mask->FindChild("TipsMask"), FRONT_Z);
    }
  }
  if (!door || !clothingSelector) core::Trace::LogWarning("衣柜缺少节点：Door/ClothingSelector");
  // The record's state field holds the icon id here, not a door state. Without a record it is 0,
  // which SetIcon turns into the last icon.
  iconId = archiveData ? archiveData->state : 0;
  SetIcon(iconId);
  // An empty machine starts with its door down, which Select relies on when it skips the first
  // move.
  if (childItems.empty()) SetDoorY(DOWN_POSITION);
}

void ClothingMachineItem::SetIcon(int32_t id) {
  // Steps past either end wrap round: with 12 icons, 0 becomes 12 and 13 becomes 1.
  if (id < minIconId) {
    iconId = maxIconId;
  } else if (id > maxIconId) {
    iconId = minIconId;
  } else {
    iconId = id;
  }
  if (displaySpriteRenderer) displaySpriteRenderer->SetSprite(abManager ? abManager->GetTopsIcon(iconId) : nullptr);
}

void ClothingMachineItem::SetBtnState(engine::Node* btn, bool isDown) {
  if (!btn) return;
  if (engine::Node* down = btn->FindChild("Down")) down->SetActive(isDown);
  if (engine::Node* up = btn->FindChild("Up")) up->SetActive(!isDown);
}

// ---- touches ----

void ClothingMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<ClothingMachineItem> self(this);
  BaseItem::TouchDown(touchEventData);
  // Touches are ignored while the door cycle runs, the icon arrows included.
  if (!self || anim != Anim::Static) return;
  // With a zero direction the ray tests just the point that was touched.
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(touchEventData.curPos, {0.0f, 0.0f}, BUTTON_PROBE_LENGTH,
                                 engine::LayerMask::Layer(core::LayerConst::ITEM_CHECK_AREA));
  engine::Node* button = hit.collider ? hit.collider->GetNode() : nullptr;
  // Only this machine's own buttons: button, its row, "Front", the model.
  engine::Node* row = button ? button->GetParent() : nullptr;
  engine::Node* front = row ? row->GetParent() : nullptr;
  if (!front || front->GetParent() != model.Get()) return;
  if (button == leftBtn.Get() || button == rightBtn.Get()) {
    SetIcon(button == leftBtn.Get() ? iconId - 1 : iconId + 1);
    SetBtnState(button, true);
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
    return;
  }
  if (row != clothingSelector.Get()) return;
  const std::vector<engine::Node*> buttons = row->GetChildren();
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The position among the row's children is the selection; MakeGarment uses it on the same list
    // to find the button again.
    if (buttons[i] == button) Select(button, static_cast<int32_t>(i));
  }
}

void ClothingMachineItem::Select(engine::Node* button, int32_t index) {
  const scene::ItemData* kind = itemData();
  // The limit applies to creations that still exist, so removing one makes room for another.
  if (!kind || LivingCreations() >= kind->createAmount) {
    core::AudioManager::Instance().PlaySound(core::AudioConst::ERROR, 0);
    return;
  }
  selectClothingIndex = index;
  SetBtnState(button, true);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  // Nothing inside can be grabbed during the cycle. The colliders come back when the door is fully
  // up.
  SetGarmentsColliderEnabled(false);
  // With nothing inside the door is already down, so the cycle starts at the waiting step and the
  // lights start now. Otherwise they start when the door arrives.
  if (childItems.empty()) {
    anim = Anim::StayDown;
    PlayLights();
  } else {
    anim = Anim::MoveDown1;
  }
  animTimer = 0.0f;
}

int32_t ClothingMachineItem::LivingCreations() const {
  if (!archiveData) return 0;
  int32_t living = 0;
  // Indexes whose item is no longer in the scene stay in the list but add nothing.
  for (uint32_t index : archiveData->createIndexs) living += scene::Scene::Instance().GetItem(index) ? 1 : 0;
  return living;
}

void ClothingMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<ClothingMachineItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  if (clothingSelector) {
    // Every button is released, not just the one under the finger, since the touch may have moved
    // off the one it pressed.
    for (engine::Node* button : clothingSelector->GetChildren()) SetBtnState(button, false);
  }
  SetBtnState(leftBtn.Get(), false);
  SetBtnState(rightBtn.Get(), false);
}

// ---- the door ----

// Replaces the item base's late update: the machine only runs its door.
void ClothingMachineItem::LateUpdate() {
  const float dt = engine::Time::GetDeltaTime();
  switch (anim) {
    case Anim::MoveDown1:
    case Anim::MoveDown2:
      animTimer += dt;
      SetDoorY(engine::Mathf::Lerp(UP_POSITION, DOWN_POSITION, animTimer / DOOR_MOVE_TIME));
      if (animTimer >= DOOR_MOVE_TIME) {
        animTimer = 0.0f;
        // Both downward moves look alike. MoveDown1 goes on to make a garment, while MoveDown2
        // ends with the door down and the machine idle.
        if (anim == Anim::MoveDown1) {
          anim = Anim::StayDown;
          PlayLights();
        } else {
          anim = Anim::Static;
        }
      }
      break;
    case Anim::MoveUp1:
      animTimer += dt;
      SetDoorY(engine::Mathf::Lerp(DOWN_POSITION, UP_POSITION, animTimer / DOOR_MOVE_TIME));
      for (core::FrameAnimation* light : {leftLightAnim.Get(), rightLightAnim.Get(), tipsAnim.Get()}) {
        if (!light) continue;
        light->Stop();
        light->JumpToFrame(0);
      }
      if (animTimer >= DOOR_MOVE_TIME) {
        anim = Anim::Static;
        animTimer = 0.0f;
        // This also switches on the new garment, which MakeGarment left without colliders.
        SetGarmentsColliderEnabled(true);
      }
      break;
    case Anim::StayDown:
      animTimer += dt;
      if (animTimer >= STAY_DOWN_TIME) {
        engine::Ref<ClothingMachineItem> self(this);
        MakeGarment();
        if (!self) return;
        // Must be set after MakeGarment: if removing the old garments empties the machine,
        // ReleaseAttachItem sets MoveDown2, and this line puts the cycle back on course. The door
        // goes up even if nothing was made.
        anim = Anim::MoveUp1;
        animTimer = 0.0f;
      }
      break;
    case Anim::Static:
      break;
  }
}

void ClothingMachineItem::MakeGarment() {
  engine::Ref<ClothingMachineItem> self(this);
  std::vector<engine::Ref<BaseItem>> held;
  // Gathered first, because removing garments changes childItems. Other kinds of item are left
  // alone.
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (IsGarment(child.Get())) held.push_back(child);
  }
  const std::vector<engine::Node*> buttons =
      clothingSelector ? clothingSelector->GetChildren() : std::vector<engine::Node*>{};
  if (selectClothingIndex < 0 || selectClothingIndex >= static_cast<int32_t>(buttons.size())) return;
  const engine::Vector3 p = GetPosition();
  // The button node's name is the id of the item to create. The new garment is made before the old
  // ones are removed, so a failure costs nothing.
  engine::Ref<BaseItem> made(scene::Scene::Instance().CreateItem(buttons[selectClothingIndex]->GetName(), p.x, p.y, 0));
  // Nothing made: the garments held keep their place.
  if (!made || !self) return;
  for (const engine::Ref<BaseItem>& garment : held) {
    if (garment) RemoveFromScene(garment.Get());
  }
  if (!self || !made) return;
  // Attaching comes before CheckState, which looks at the parent to decide whether the garment
  // hangs unfolded.
  AttachItem(made.Get(), DepthType::Front, AttachType::PlacePoint, true);
  if (auto* piece = dynamic_cast<characters::ClothingPiece*>(made.Get())) {
    piece->CheckState();
    piece->SetIcon(iconId);
  }
  AddCreateItem(made.Get());
  // Off until the door has gone up, so it can't be taken through the closed door.
  made->SetAllCollidersEnabled(false);
  if (made->depthSystem) made->depthSystem->SortBaseNode();
  items::ShowNewItemBurst({p.x, p.y + EFFECT_Y, p.z - 0.002f});
}

void ClothingMachineItem::SetGarmentsColliderEnabled(bool val) {
  // Walks a copy, so the loop holds even if switching colliders changes the list.
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (IsGarment(child.Get())) child->SetAllCollidersEnabled(val);
  }
}

void ClothingMachineItem::SetDoorY(float y) {
  if (!door) return;
  const engine::Vector3 p = door->GetLocalPosition();
  door->SetLocalPosition({p.x, y, p.z});
}

void ClothingMachineItem::PlayLights() {
  for (core::FrameAnimation* light : {leftLightAnim.Get(), rightLightAnim.Get(), tipsAnim.Get()}) {
    if (light) light->Play(true);
  }
}

void ClothingMachineItem::ReleaseAttachItem(BaseItem* item) {
  engine::Ref<ClothingMachineItem> self(this);
  BaseItem::ReleaseAttachItem(item);
  // The door stays up while anything is left inside. Once empty, the closing move replaces
  // whatever step was running.
  if (!self || !childItems.empty()) return;
  anim = Anim::MoveDown2;
  animTimer = 0.0f;
}

// ---- record ----

void ClothingMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The door isn't saved, as Init sets it from whether the machine holds anything.
  obj[core::AttributeName::STATE] = iconId;
}

}  // namespace items::care
