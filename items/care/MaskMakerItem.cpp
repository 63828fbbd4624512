/*
 * Turns taps into a finished mask. Init collects the option buttons into parallel lists that share
 * one index per button, and taps advance that button's picture. Pressing confirm creates the mask
 * at once with the pictures then shown, and sets the state that LateUpdate plays out as lamp, then
 * belt. While that run lasts no press is acted on, so the choices stay as they were when the mask
 * was made. PackData writes the chosen indexes for a later Init.
 */
#include "items/care/MaskMakerItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Time.h"
#include "items/care/ComponentMaskItem.h"
#include "items/care/PetSteps.h"
#include "items/framework/CheckArea.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {
// The lamp's hum and the belt's start.
const std::string MASK_MAKER_1 = "sound_mask_maker_1";
const std::string MASK_MAKER_2 = "sound_mask_maker_2";
}  // namespace

void MaskMakerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (engine::Node* lamp = FindModelChild("Lamp")) lampAnim = lamp->GetComponent<core::FrameAnimation>();
  btnConfirm = TakeCheckAreaChild(*this, "BtnConfirm");
  btns = FindModelChild("Btns");
  optionAssets.clear();
  optionSprites.clear();
  if (engine::Node* row = btns.Get()) {
    // Each child adds one entry to both lists, null or not, so entry i stays the i-th child of the
    // row. TouchDown relies on this when it fetches the button with GetChild(i).
    for (engine::Node* option : row->GetChildren()) {
      option->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
      optionAssets.emplace_back(option->GetComponent<core::SpriteAssets>());
      engine::Node* icon = option->FindChild("Icon");
      optionSprites.emplace_back(icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr);
    }
  }
  const std::string id = itemData() ? itemData()->id : std::string("?");
  if (optionSprites.size() < static_cast<size_t>(MASK_OPTIONS)) {
    core::Trace::LogWarning("mask maker " + id + ": " + std::to_string(optionSprites.size()) +
                            " options under \"Btns\", a mask takes " + std::to_string(MASK_OPTIONS) +
                            "; the missing ones give picture 0");
  }
  const std::vector<int32_t>* saved = archiveData ? &archiveData->intList : nullptr;
  // Saved choices are taken only when there is one per button. Three saved values for four buttons
  // are dropped as a whole, not padded. Either branch leaves optionIndexs as long as
  // optionSprites, which InitIcons needs because it indexes both with the same i.
  if (saved && saved->size() == optionSprites.size()) {
    optionIndexs = *saved;
  } else {
    // An empty saved list falls back to the first pictures without a warning.
    if (saved && !saved->empty()) {
      core::Trace::LogWarning("mask maker " + id + ": saved options do not match its " +
                              std::to_string(optionSprites.size()) + " buttons; all first pictures");
    }
    optionIndexs.assign(optionSprites.size(), 0);
  }
  belt.Init(*this);
  InitIcons();
}

// Gives 0 for an index past the list, a missing component or missing data, so one comparison with
// the count covers all these cases for the callers.
int32_t MaskMakerItem::OptionCount(size_t optionIndex) const {
  const core::SpriteAssets* assets = optionIndex < optionAssets.size() ? optionAssets[optionIndex].Get() : nullptr;
  return assets && assets->data ? assets->data->GetCount() : 0;
}

std::shared_ptr<engine::Sprite> MaskMakerItem::OptionSprite(size_t optionIndex, int32_t iconIndex) const {
  // Passing this test means the count is above 0, which in turn means the assets and their data
  // exist, so the next line can follow both pointers unchecked.
  if (iconIndex < 0 || iconIndex >= OptionCount(optionIndex)) return nullptr;
  return optionAssets[optionIndex]->data->sprites[static_cast<size_t>(iconIndex)];
}

void MaskMakerItem::InitIcons() {
  for (size_t i = 0; i < optionSprites.size(); ++i) {
    if (engine::SpriteRenderer* icon = optionSprites[i].Get()) icon->SetSprite(OptionSprite(i, optionIndexs[i]));
  }
}

// With five pictures, a tap on picture 4 asks for 5, which is not below the count and becomes 0.
// An option with no pictures has count 0, so its index ends at 0 and its icon gets a null sprite.
void MaskMakerItem::SetIcon(int32_t optionIndex, int32_t iconIndex) {
  if (optionIndex < 0 || optionIndex >= static_cast<int32_t>(optionIndexs.size())) return;
  const auto option = static_cast<size_t>(optionIndex);
  if (iconIndex < 0 || iconIndex >= OptionCount(option)) iconIndex = 0;
  optionIndexs[option] = iconIndex;
  if (engine::SpriteRenderer* icon = optionSprites[option].Get()) icon->SetSprite(OptionSprite(option, iconIndex));
}

// Without item data the limit counts as reached, so confirm answers with the error sound and
// nothing is made.
bool MaskMakerItem::AtCreateLimit() const {
  const scene::ItemData* kind = itemData();
  return !kind || LivingCreatedItems(*this) >= kind->createAmount;
}

void MaskMakerItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<MaskMakerItem> self(this);
  BaseItem::TouchDown(touchEventData);
  // The base handler may end this item, so self is tested before any member is read.
  if (!self || anim == Anim::Running) return;
  core::AudioManager& audio = core::AudioManager::Instance();
  if (CheckAreaHits(touchEventData.curPos, btnConfirm.Get())) {
    // Tested before the button is drawn pressed: at the limit there is only the error sound, and
    // no run begins.
    if (AtCreateLimit()) {
      audio.PlaySound(core::AudioConst::ERROR, 0);
      return;
    }
    SetBtnState(btnConfirm.Get(), true);
    // The mask exists from the press on, not from the end of the run. It waits on the belt through
    // the lamp stage, as belt.Step is first called in Stage3.
    CreateMask();
    if (!self) return;
    animTimer = 0.0f;
    belt.Start();
    anim = Anim::Running;
    animStage = AnimStage::Stage1;
    audio.PlaySound(core::AudioConst::BTN_1, 0);
    return;
  }
  engine::Node* row = btns.Get();
  if (!row) return;
  for (size_t i = 0; i < optionSprites.size(); ++i) {
    engine::Node* option = row->GetChild(static_cast<int32_t>(i));
    if (!CheckAreaHits(touchEventData.curPos, option)) continue;
    // Asks for the next picture without checking that there is one; SetIcon does the wrapping.
    SetIcon(static_cast<int32_t>(i), optionIndexs[i] + 1);
    audio.PlaySound(core::AudioConst::BTN_1, 0);
    return;
  }
}

void MaskMakerItem::CreateMask() {
  const scene::ItemData* kind = itemData();
  // The limit is tested again because this method is public and can be called without going
  // through TouchDown.
  if (!kind || kind->createIds.empty() || AtCreateLimit()) return;
  engine::Node* point = FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  engine::Ref<BaseItem> mask = scene::Scene::Instance().CreateItem(kind->createIds.front(), at.x, at.y, 0);
  if (!mask) return;
  AddCreateItem(mask.Get());
  const scene::ItemData* maskKind = mask->itemData();
  int32_t depth = maskKind ? maskKind->placeSortType : 0;
  // The kind's attach value lies one below AttachType, so 0 becomes 1, the lowest value accepted
  // below. A value of -1 would give 0 and be refused.
  int32_t attach = maskKind ? maskKind->placeAttachType + 1 : 1;
  // Both numbers come from item data, so they are checked against the enum ranges before the casts
  // further down.
  if (depth < 0 || depth > static_cast<int32_t>(DepthType::Back) || attach < 1 ||
      attach > static_cast<int32_t>(AttachType::LieLeftPlace)) {
    core::Trace::LogWarning("mask maker: mask kind " + (maskKind ? maskKind->id : std::string("?")) +
                            " names no place rule; laid on the belt");
    depth = static_cast<int32_t>(DepthType::Front);
    attach = static_cast<int32_t>(AttachType::Place);
  }
  AttachItem(mask.Get(), static_cast<DepthType>(depth), static_cast<AttachType>(attach), false);
  // Attaching may end the mask, so the reference is tested again before it is used.
  if (!mask) return;
  if (mask->depthSystem) mask->depthSystem->SortBaseNode();
  if (maskKind && maskKind->scriptType == core::ItemScriptTypeConst::COMPONENT_MASK) {
    if (auto* component = dynamic_cast<ComponentMaskItem*>(mask.Get())) {
      // Buttons the model lacks count as picture 0: with three buttons the mask gets their three
      // indexes and then 0.
      auto option = [this](size_t i) { return i < optionIndexs.size() ? optionIndexs[i] : 0; };
      component->InitMask(option(0), option(1), option(2), option(3));
    }
  }
}

void MaskMakerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Running) return;
  const float t = engine::Time::GetDeltaTime();
  switch (animStage) {
    // Stage1 lasts a single frame. It starts the lamp and its sound once, then hands over to the
    // timed stage.
    case AnimStage::Stage1:
      animStage = AnimStage::Stage2;
      animTimer = 0.0f;
      if (core::FrameAnimation* lamp = lampAnim.Get()) lamp->Play(false);
      PlayAudio(MASK_MAKER_1, false);
      break;
    case AnimStage::Stage2:
      animTimer += t;
      if (animTimer >= LAMP_TIME) {
        animStage = AnimStage::Stage3;
        animTimer = 0.0f;
        if (core::FrameAnimation* lamp = lampAnim.Get()) lamp->Stop();
        PlayAudio(MASK_MAKER_2, false);
      }
      break;
    case AnimStage::Stage3:
      // Here the timer counts belt lengths, where Stage2 counted seconds. The cap makes the last
      // step land exactly on BELT_RUN however long the frame was, so the test below is sure to end
      // the run.
      animTimer = std::min(BELT_RUN, animTimer + ConveyorBelt::SPEED * t);
      belt.Step(*this, animTimer, MAX_CHILD_X);
      if (animTimer >= BELT_RUN) {
        anim = Anim::None;
        animTimer = 0.0f;
      }
      break;
  }
}

// Lets the confirm button up wherever the touch ends, even if it was not the button pressed.
void MaskMakerItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<MaskMakerItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) SetBtnState(btnConfirm.Get(), false);
}

void MaskMakerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_LIST] = PackIntList(optionIndexs);
}

}  // namespace items::care
