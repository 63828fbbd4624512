/*
 * Runs two salon hair machines: one complete in a single item, the other split into a console and
 * a hood. Panel presses change the style or colour and redraw the preview, while the confirm press
 * starts a timed hood sequence that shared templates step once per late update. In one frame of
 * that sequence StepHood returns true, and the hood's owner gives the character its new hair. The
 * console finds its hood in ResetState and hands itself over, so the hood can read the chosen
 * style and colour when it serves.
 */
#include "items/care/HairMachineItem.h"

#include <charconv>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/CharacterComponent.h"
#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "scene/BodyData.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {

using characters::CharacterComponent;
using characters::CharacterItem;
using State = HairMachineState;

// The hood reaches the head at half its timer's pace: 1 s down, 1 s up.
constexpr float MOVE_PACE = 0.5f;
// The timer runs at half pace, so 0.7 takes 1.4 s, while the move itself is complete after 1 s;
// about 0.4 s pass at the bottom before the next state.
constexpr float MOVE_DOWN_END = 0.7f;
// The style is given this long after the change sound, while the hood is still down.
constexpr float STAY_DOWN1_TIME = 0.65f;
constexpr float STAY_DOWN2_TIME = 1.6f;
// Reached after 1 s, just as the interpolation factor gets to 1, so the upward move has no extra
// wait.
constexpr float MOVE_UP_END = 0.5f;
// The error shake: down by SHAKE_DEPTH in SHAKE_TIME, back in as long.
constexpr float SHAKE_TIME = 0.2f;
constexpr float SHAKE_DEPTH = 0.2f;
// The served character's effects, above its feet.
constexpr engine::Vector3 EFFECT_OFFSET{0.0f, 2.8f, -0.001f};
constexpr float EXPLODE_TIME = 2.0f;
constexpr float BLINK_TIME = 3.0f;

void PlaySound(const std::string& name) { core::AudioManager::Instance().PlaySound(name, 0); }

void SetLocalZ(engine::Node* parent, const char* path, float z) {
  core::ZPTransform::SetLocalZ(parent ? parent->Find(path) : nullptr, z);
}

// A button moved to the check-area layer; with `z`, also that local z.
engine::Node* TakeButton(engine::Node* parent, const char* name, bool withZ) {
  engine::Node* button = parent ? parent->FindChild(name) : nullptr;
  if (!button) return nullptr;
  button->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
  if (withZ) core::ZPTransform::SetLocalZ(button, -0.00001f);
  return button;
}

// The hood and its confirm button.
engine::Node* TakeHeadCover(const BaseItem& item) {
  engine::Node* cover = item.FindModelChild("HeadCover");
  if (!cover) return nullptr;
  TakeButton(cover, "ConfirmBtn", true);
  core::ZPTransform::SetLocalZ(cover, 0.00002f);
  return cover;
}

engine::SpriteRenderer* PreviewRenderer(engine::Node* display, const char* path) {
  engine::Node* node = display ? display->Find(path) : nullptr;
  return CharacterComponent::FindSpriteRenderer(node);
}

// The style ids of "id,id,...": a piece that is no whole number is left out.
std::vector<int32_t> ParseHairIds(std::string_view text, const std::string& kindId) {
  // Spaces around a piece are trimmed, so "3, x,8" gives 3 and 8 and logs "x". An empty text gives
  // an empty list without a warning.
  std::vector<int32_t> ids;
  if (text.empty()) return ids;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t cut = text.find(',', start);
    std::string_view piece = text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // from_chars stops at the first character it cannot use: "12a" reads 12 but leaves end on the
    // "a", so the end test rejects it. A number too large for int32_t is caught through ec.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
      core::Trace::LogWarning("物件" + kindId + " 发型参数不是整数：" + std::string(piece));
    } else {
      ids.push_back(id);
    }
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  return ids;
}

std::string KindId(const BaseItem& item) { return item.itemData() ? item.itemData()->id : std::string(); }

// The style index wrapped into the list (0 for an empty one).
int32_t WrapIndex(int32_t index, const std::vector<int32_t>& ids) {
  // One step past either end lands on the opposite one: with three styles, -1 gives 2 and 3 gives
  // 0. This is no modulo, so a saved index of 7 also gives 0.
  if (ids.empty()) return 0;
  const int32_t last = static_cast<int32_t>(ids.size()) - 1;
  if (index < 0) return last;
  if (index > last) return 0;
  return index;
}

// One hair layer of the preview from its body row; no row (or no style) leaves it empty.
void DrawHair(engine::SpriteRenderer* renderer, const std::string& word, const std::vector<int32_t>& ids,
              int32_t index) {
  if (!renderer) return;
  std::shared_ptr<scene::BodyData> row;
  // The index is used unchecked, so callers must pass one already wrapped for this same list, as
  // both SetHair methods do.
  if (!ids.empty()) row = scene::SceneModel::Instance().GetBodyData(word + std::to_string(ids[index]));
  if (!row) {
    renderer->SetSprite(nullptr);
    return;
  }
  CharacterComponent::ChangeSprite(renderer, core::AssetBundleManager::Instance().GetHairSprite(row->sprite),
                                   row->spriteX, row->spriteY);
}

void SetCoverButton(engine::Node* parent, const char* name, bool isDown) {
  SetBtnState(parent ? parent->FindChild(name) : nullptr, isDown);
}

// This model's button under the finger (its parent's parent is the model).
engine::Node* PanelButton(const BaseItem& item, engine::Vector2 point) {
  engine::Node* button = CheckAreaHit(point);
  engine::Node* holder = button ? button->GetParent() : nullptr;
  // Buttons sit two levels below the model, as in model, "Display", "LeftBtn". Comparing the
  // grandparent with this item's own model keeps a neighbouring machine's button from being taken
  // for this one's.
  if (!holder || !item.model || holder->GetParent() != item.model.Get()) return nullptr;
  return button;
}

// The first character seated on a sittable child of the machine.
CharacterItem* SeatedCustomer(const BaseItem& machine) {
  for (const engine::Ref<BaseItem>& seatRef : machine.childItems) {
    BaseItem* seat = seatRef.Get();
    // Children that cannot be sat on are passed over, so a character counts only when it is the
    // child of a seat, not of the machine itself.
    if (!seat || !seat->itemData() || !seat->itemData()->canSit) continue;
    for (const engine::Ref<BaseItem>& child : seat->childItems) {
      BaseItem* item = child.Get();
      if (item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::CHARACTER) {
        return dynamic_cast<CharacterItem*>(item);
      }
    }
  }
  return nullptr;
}

// The confirm: a seated character is served (untouchable meanwhile); none shakes the hood.
template <class Machine>
void Confirm(Machine& machine, bool canServe) {
  // With canServe false the seats are not searched at all, and the press ends in the error shake.
  CharacterItem* character = canServe ? SeatedCustomer(machine) : nullptr;
  if (character) {
    machine.selectCharacter = character;
    // From here the character ignores touches until the serving frame switches its collider on
    // again; any new way out of the sequence has to do the same.
    character->SetColliderEnabled(false);
    machine.state = State::MoveDown;
    machine.stateTime = 0.0f;
    PlaySound(core::AudioConst::BTN_1);
  } else {
    machine.state = State::Error;
    machine.stateTime = 0.0f;
    PlaySound(core::AudioConst::ERROR);
  }
  // The button goes down for a refusal as well; TouchUp raises it again.
  machine.SetBtnConfirmState(true);
}

template <class Machine>
void PlaceHood(Machine& machine, float y, float backY) {
  // The hood and its back mask have their own heights but are placed together, so every move has
  // to supply both.
  core::ZPTransform::SetLocalY(machine.headCover.Get(), y);
  core::ZPTransform::SetLocalY(machine.backMask.Get(), backY);
}

// One frame of the hood. True in the frame the style is to be given.
template <class Machine>
bool StepHood(Machine& machine) {
  // A serving runs MoveDown, StayDown1, StayDown2, MoveUp and back to Static, about 4.65 s in all;
  // a refusal runs Error and then Static. Each change sets stateTime to zero, because every state
  // measures its own time.
  const float dt = engine::Time::GetDeltaTime();
  switch (machine.state) {
    case State::MoveDown: {
      machine.stateTime += dt * MOVE_PACE;
      // Doubling undoes the half pace: after 0.5 s stateTime is 0.25 and t is 0.5, half of the way
      // down.
      const float t = 2.0f * machine.stateTime;
      PlaceHood(machine, engine::Mathf::Lerp(Machine::UP_POSITION, Machine::DOWN_POSITION, t),
                engine::Mathf::Lerp(Machine::BACK_UP_POSITION, Machine::BACK_DOWN_POSITION, t));
      if (machine.stateTime >= MOVE_DOWN_END) {
        machine.state = State::StayDown1;
        machine.stateTime = 0.0f;
        // The sound is skipped if the character has gone since the confirm, but the hood still
        // finishes its moves.
        if (machine.selectCharacter) PlaySound(core::AudioConst::HAIR_CHANGE);
      }
      return false;
    }
    case State::StayDown1:
      machine.stateTime += dt;
      if (machine.stateTime <= STAY_DOWN1_TIME) return false;
      // The state is left before true is returned, so the caller gets exactly one serving frame
      // per sequence.
      machine.state = State::StayDown2;
      machine.stateTime = 0.0f;
      return true;
    case State::StayDown2:
      machine.stateTime += dt;
      // The hood stays over the head for this time after the new hair is given, then rises.
      if (machine.stateTime > STAY_DOWN2_TIME) {
        machine.state = State::MoveUp;
        machine.stateTime = 0.0f;
      }
      return false;
    case State::MoveUp: {
      machine.stateTime += dt * MOVE_PACE;
      const float t = 2.0f * machine.stateTime;
      PlaceHood(machine, engine::Mathf::Lerp(Machine::DOWN_POSITION, Machine::UP_POSITION, t),
                engine::Mathf::Lerp(Machine::BACK_DOWN_POSITION, Machine::BACK_UP_POSITION, t));
      if (machine.stateTime >= MOVE_UP_END) {
        machine.state = State::Static;
        machine.stateTime = 0.0f;
      }
      return false;
    }
    case State::Error: {
      machine.stateTime += dt;
      constexpr float UP = Machine::UP_POSITION;
      constexpr float BACK_UP = Machine::BACK_UP_POSITION;
      // Halfway through the first 0.2 s the hood is 0.1 below its rest height, at 0.2 s it is the
      // full 0.2 below, and at 0.3 s it is back to 0.1 below.
      if (machine.stateTime <= SHAKE_TIME) {
        const float t = machine.stateTime / SHAKE_TIME;
        PlaceHood(machine, engine::Mathf::Lerp(UP, UP - SHAKE_DEPTH, t),
                  engine::Mathf::Lerp(BACK_UP, BACK_UP - SHAKE_DEPTH, t));
      } else if (machine.stateTime <= 2.0f * SHAKE_TIME) {
        const float t = (machine.stateTime - SHAKE_TIME) / SHAKE_TIME;
        PlaceHood(machine, engine::Mathf::Lerp(UP - SHAKE_DEPTH, UP, t),
                  engine::Mathf::Lerp(BACK_UP - SHAKE_DEPTH, BACK_UP, t));
      } else {
        // The last frame rarely falls exactly on 0.4 s, so the rest heights are set outright
        // before the state returns to Static.
        PlaceHood(machine, UP, BACK_UP);
        machine.state = State::Static;
        machine.stateTime = 0.0f;
      }
      return false;
    }
    case State::Static: return false;
  }
  return false;
}

// The served character is touchable again and greeted with the change effects.
void FinishServe(CharacterItem& character) {
  character.SetColliderEnabled(true);
  const engine::Vector3 at = character.GetPosition() + EFFECT_OFFSET;
  core::EffectManager& effects = core::EffectManager::Instance();
  effects.ShowEffect(core::PathConst::EFFECT + core::EffectConst::EXPLODE_1, at, EXPLODE_TIME);
  effects.ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1, at, BLINK_TIME);
}

}  // namespace

// ---- the one-item machine ----

void HairMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The archive data is moved into the base here, so the lines below read archiveData and no
  // longer the parameter.
  BaseItem::Init(std::move(data));
  headCover = TakeHeadCover(*this);
  display = FindModelChild("Display");
  if (engine::Node* d = display.Get()) {
    TakeButton(d, "LeftBtn", true);
    TakeButton(d, "RightBtn", true);
    SetLocalZ(d, "Head", -0.00002f);
    SetLocalZ(d, "Head/Face", -0.00001f);
    if (engine::Node* color = d->FindChild("Color")) {
      core::ZPTransform::SetLocalZ(color, 0.00001f);
      if (const scene::ItemData* kind = itemData()) {
        // The kind's body colour tints the preview's "Color" sprite; the hair layers are not
        // tinted on this machine.
        CharacterComponent::ChangeSpriteColor(color->GetComponent<engine::SpriteRenderer>(), kind->bodyColor);
      }
    }
    SetLocalZ(d, "Head/FrontHair", -0.00001f);
    SetLocalZ(d, "Head/BackHair", 0.00001f);
    frontHair = PreviewRenderer(d, "Head/FrontHair");
    backHair = PreviewRenderer(d, "Head/BackHair");
  }
  hairIndex = archiveData ? archiveData->state : 0;
  hairIds = ParseHairIds(itemData() ? itemData()->scriptParams : std::string(), KindId(*this));
  // Must follow both the renderer lookup and the parsing: against a still empty list, a saved
  // index of 4 would be wrapped to 0, and nothing would be drawn.
  SetHair(hairIndex);
}

void HairMachineItem::SetHair(int32_t index) {
  // The wrapped value is stored, so the arrow buttons can simply pass the index plus or minus one.
  hairIndex = WrapIndex(index, hairIds);
  DrawHair(frontHair.Get(), scene::BodyData::PARM_FRONT_HAIR, hairIds, hairIndex);
  DrawHair(backHair.Get(), scene::BodyData::PARM_BACK_HAIR, hairIds, hairIndex);
}

void HairMachineItem::SetBtnConfirmState(bool isDown) { SetCoverButton(headCover.Get(), "ConfirmBtn", isDown); }
void HairMachineItem::SetBtnLeftState(bool isDown) { SetCoverButton(display.Get(), "LeftBtn", isDown); }
void HairMachineItem::SetBtnRightState(bool isDown) { SetCoverButton(display.Get(), "RightBtn", isDown); }

void HairMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  // Presses count only while the hood rests, so the style shown at the confirm is the one given
  // and a second confirm cannot restart the sequence.
  if (state != State::Static) return;
  engine::Node* button = PanelButton(*this, touchEventData.curPos);
  if (!button) return;
  const std::string& name = button->GetName();
  if (name == "LeftBtn" || name == "RightBtn") {
    const bool left = name == "LeftBtn";
    SetHair(left ? hairIndex - 1 : hairIndex + 1);
    if (left) {
      SetBtnLeftState(true);
    } else {
      SetBtnRightState(true);
    }
    PlaySound(core::AudioConst::BTN_1);
  } else if (name == "ConfirmBtn") {
    Confirm(*this, true);
  }
}

void HairMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<HairMachineItem> self(this);
  BaseItem::TouchUp(touchEventData);
  // The base may end this item's life while handling the release; the buttons are touched only if
  // it still exists.
  if (!self) return;
  SetBtnConfirmState(false);
  SetBtnLeftState(false);
  SetBtnRightState(false);
}

void HairMachineItem::LateUpdate() {
  engine::Ref<HairMachineItem> self(this);
  BaseItem::LateUpdate();
  if (!self || !StepHood(*this)) return;
  CharacterItem* character = selectCharacter.Get();
  // A character that vanished during the sequence is simply not served; the hood goes on through
  // its remaining states.
  if (!character) return;
  // Without styles the character keeps its hair.
  if (!hairIds.empty()) character->SetHair(hairIds[static_cast<size_t>(hairIndex)]);
  FinishServe(*character);
}

void HairMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Saves the position in the style list, not the style id; Init reads it back from the archive's
  // state. Reordering a kind's list therefore changes what a saved machine shows.
  obj[core::AttributeName::STATE] = hairIndex;
}

// ---- the console ----

void HairMachineBAItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  display = FindModelChild("Display");
  if (engine::Node* d = display.Get()) {
    // The buttons are kept as references because TouchDown recognises them by identity, not by
    // name.
    btnLeft = TakeButton(d, "LeftBtn", true);
    btnRight = TakeButton(d, "RightBtn", true);
    btnColor1 = TakeButton(d, "Color1Btn", false);
    btnColor2 = TakeButton(d, "Color2Btn", false);
    btnColor3 = TakeButton(d, "Color3Btn", false);
    SetLocalZ(d, "Head", -0.00001f);
    SetLocalZ(d, "Head/Face", -0.00001f);
    SetLocalZ(d, "Head/FrontHair", -0.00002f);
    SetLocalZ(d, "Head/BackHair", 0.00001f);
    frontHair = PreviewRenderer(d, "Head/FrontHair");
    backHair = PreviewRenderer(d, "Head/BackHair");
  }
  hairIndex = archiveData ? archiveData->state : 0;
  // "id,id,...|hood kind id"; without "|" the console links no hood.
  const std::string params = itemData() ? itemData()->scriptParams : std::string();
  const size_t bar = params.find('|');
  // For "3,5|hood", bar is 3: the styles come from "3,5" and compBId becomes "hood". Without a
  // bar, substr with npos takes the whole text as styles.
  hairIds = ParseHairIds(std::string_view(params).substr(0, bar), KindId(*this));
  compBId = bar == std::string::npos ? std::string() : params.substr(bar + 1);
  SetHair(hairIndex);
  engine::Color32 saved = archiveData ? archiveData->hairColor : engine::Color32{0, 0, 0, 255};
  // PackData stores only red, green and blue, so a restored colour is made opaque here.
  saved.a = 255;
  SetHairColor(saved);
}

void HairMachineBAItem::SetHair(int32_t index) {
  hairIndex = WrapIndex(index, hairIds);
  DrawHair(frontHair.Get(), scene::BodyData::PARM_FRONT_HAIR, hairIds, hairIndex);
  DrawHair(backHair.Get(), scene::BodyData::PARM_BACK_HAIR, hairIds, hairIndex);
}

void HairMachineBAItem::SetBtnState(engine::Node* button, bool isDown) { items::SetBtnState(button, isDown); }

int32_t HairMachineBAItem::GetHairId() const {
  // An empty list gives 0, which as a style means no hair; the hood therefore asks HasHairIds
  // before using this.
  return hairIds.empty() ? 0 : hairIds[static_cast<size_t>(WrapIndex(hairIndex, hairIds))];
}

void HairMachineBAItem::SetHairColor(engine::Color32 color) {
  // The stored colour is what the hood gives and what PackData saves; the two tints below only
  // update the preview.
  hairColor = color;
  CharacterComponent::ChangeSpriteColor(frontHair.Get(), color);
  CharacterComponent::ChangeSpriteColor(backHair.Get(), color);
}

void HairMachineBAItem::TouchDown(scene::TouchEventData& touchEventData) {
  // The console does not look at the hood's state. A style or colour changed while the hood is
  // coming down still counts, because the hood reads the console only in its serving frame.
  engine::Node* button = PanelButton(*this, touchEventData.curPos);
  if (!button) return;
  if (button == btnLeft.Get() || button == btnRight.Get()) {
    SetHair(button == btnLeft.Get() ? hairIndex - 1 : hairIndex + 1);
  } else if (button == btnColor1.Get()) {
    SetHairColor(colors[0]);
  } else if (button == btnColor2.Get()) {
    SetHairColor(colors[1]);
  } else if (button == btnColor3.Get()) {
    SetHairColor(colors[2]);
  } else {
    // Any other button of this model gives neither a pressed look nor a sound.
    return;
  }
  SetBtnState(button, true);
  PlaySound(core::AudioConst::BTN_1);
}

void HairMachineBAItem::ResetState() {
  engine::Ref<HairMachineBAItem> self(this);
  BaseItem::ResetState();
  if (!self || compBId.empty()) return;
  // An id that finds nothing, or an item of another type, leaves compB null and links no hood.
  compB = dynamic_cast<HairMachineBBItem*>(scene::Scene::Instance().GetItemById(compBId));
  // The link has to go both ways: serving and the chair's colour both reach the console through
  // the hood's compA.
  if (HairMachineBBItem* hood = compB.Get()) hood->SetCompA(this);
}

void HairMachineBAItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<HairMachineBAItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  // All five are released, whichever was pressed, since the finger may have left the button before
  // lifting.
  for (engine::Node* button : {btnLeft.Get(), btnRight.Get(), btnColor1.Get(), btnColor2.Get(), btnColor3.Get()}) {
    SetBtnState(button, false);
  }
}

void HairMachineBAItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  using AN = core::AttributeName;
  obj[AN::STATE] = hairIndex;
  obj[AN::HAIR_COLOR_R] = hairColor.r;
  obj[AN::HAIR_COLOR_G] = hairColor.g;
  obj[AN::HAIR_COLOR_B] = hairColor.b;
}

// ---- the hood ----

void HairMachineBBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  headCover = TakeHeadCover(*this);
}

void HairMachineBBItem::SetBtnConfirmState(bool isDown) { SetCoverButton(headCover.Get(), "ConfirmBtn", isDown); }

void HairMachineBBItem::SetHairColor(engine::Color32 color) {
  // The chair calls this when a character is seated; without a linked console the colour is
  // dropped.
  if (HairMachineBAItem* console = compA.Get()) console->SetHairColor(color);
}

void HairMachineBBItem::SetCompA(HairMachineBAItem* console) { compA = console; }

void HairMachineBBItem::TouchDown(scene::TouchEventData& /*touchEventData*/) {
  // The touch point is ignored, so any press that reaches the resting hood acts as the confirm.
  if (state != State::Static) return;
  // An unlinked hood behaves as if nobody were seated.
  Confirm(*this, compA.Get() != nullptr);
}

void HairMachineBBItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<HairMachineBBItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) SetBtnConfirmState(false);
}

void HairMachineBBItem::LateUpdate() {
  engine::Ref<HairMachineBBItem> self(this);
  BaseItem::LateUpdate();
  if (!self || !StepHood(*this)) return;
  CharacterItem* character = selectCharacter.Get();
  if (!character) return;
  // Read only now, so the character gets the style and colour the console shows in this frame, not
  // those at the confirm.
  HairMachineBAItem* console = compA.Get();
  if (!console) {
    // The console went during the sequence: nothing to give, but the character is let go.
    character->SetColliderEnabled(true);
    return;
  }
  // A console without styles gives its colour only.
  if (console->HasHairIds()) character->SetHair(console->GetHairId());
  // Given even when the style list is empty, so such a console still recolours the hair the
  // character already wears.
  character->SetHairColor(console->hairColor);
  FinishServe(*character);
}

}  // namespace items::care
