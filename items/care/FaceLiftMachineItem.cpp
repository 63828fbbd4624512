/*
 * Runs two face-lift machines that preview a chosen face on a model head and then give it to the
 * character on the bed. Face buttons step the ids and the palette index held by the machine, and
 * the matching Reset method redraws the preview from them. Confirm stores the customer in
 * selectCharacter and turns its collider off; LateUpdate then plays the phases by animTimer,
 * serves the face and turns the collider on again. Templates hold the steps both machines share,
 * while each class draws its parts and moves its mask in its own way.
 */
#include "items/care/FaceLiftMachineItem.h"

#include <string>

#include <nlohmann/json.hpp>

#include "characters/CharacterComponent.h"
#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/framework/NewItemBurst.h"
#include "scene/BodyData.h"
#include "scene/SceneModel.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {

using characters::CharacterComponent;
using characters::CharacterItem;

// Panel nodes sit just in front of the machine.
constexpr float PANEL_Z = -0.00001f;

void SetLocalZ(const BaseItem& item, const char* path, float z) {
  core::ZPTransform::SetLocalZ(item.FindModelChild(path), z);
}

// "Btns" goes in front; its children become the buttons, the fourth and later in front too.
std::vector<engine::Ref<engine::Node>> TakeButtons(const BaseItem& item) {
  std::vector<engine::Ref<engine::Node>> btns;
  engine::Node* row = item.FindModelChild("Btns");
  if (!row) return btns;
  core::ZPTransform::SetLocalZ(row, PANEL_Z);
  const std::vector<engine::Node*> children = row->GetChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
    if (i >= 3) core::ZPTransform::SetLocalZ(children[i], PANEL_Z);
    btns.emplace_back(children[i]);
  }
  return btns;
}

// The button of this machine under the finger: its row's parent is the model.
engine::Node* PanelButton(const BaseItem& item, engine::Vector2 point) {
  engine::Node* button = CheckAreaHit(point);
  engine::Node* row = button ? button->GetParent() : nullptr;
  // The hit test takes only a point, so it can find a button of another item; comparing the
  // grandparent with this model rejects it.
  if (!row || !item.model || row->GetParent() != item.model.Get()) return nullptr;
  return button;
}

void ReleaseButtons(const std::vector<engine::Ref<engine::Node>>& btns) {
  for (const engine::Ref<engine::Node>& button : btns) SetBtnState(button.Get(), false);
}

// With a maximum of 5 and wrapTo 1, id 4 becomes 5 and 5 becomes 1; with wrapTo 0, 5 becomes 0.
int32_t NextId(int32_t id, int32_t maxId, int32_t wrapTo) { return id + 1 > maxId ? wrapTo : id + 1; }

// One face part's id steps on, past its maximum to `wrapTo`, and the preview redraws it.
template <class Machine>
void Step(Machine& machine, int32_t& id, int32_t maxId, int32_t wrapTo, void (Machine::*redraw)()) {
  // The id is a reference to the machine's own field and must change before the redraw, which
  // reads that field.
  id = NextId(id, maxId, wrapTo);
  (machine.*redraw)();
}

// With 4 colours, index 2 goes to 3 and 3 goes to 0; an empty palette gives 0.
int32_t NextIndex(int32_t index, size_t count) { return index + 1 >= static_cast<int32_t>(count) ? 0 : index + 1; }

bool SameColor(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The first match wins; a colour that is not in the palette, or an empty palette, gives 0.
int32_t PaletteIndex(const std::vector<engine::Color32>& colors, engine::Color32 color) {
  for (size_t i = 0; i < colors.size(); ++i) {
    if (SameColor(colors[i], color)) return static_cast<int32_t>(i);
  }
  return 0;
}

// The preview head's skin; an index outside the palette leaves it as it is.
void TintHead(engine::Node* head, const std::vector<engine::Color32>& colors, int32_t colorIndex) {
  // An empty palette fails this range test for every index, so colors[colorIndex] is not read out
  // of bounds.
  if (!head || colorIndex < 0 || colorIndex >= static_cast<int32_t>(colors.size())) return;
  CharacterComponent::ChangeSpriteColor(CharacterComponent::FindSpriteRenderer(head), colors[colorIndex]);
}

// The first character on the machine's first child (its bed); null when there is none.
CharacterItem* CustomerOnBed(const BaseItem& machine) {
  BaseItem* bed = machine.childItems.empty() ? nullptr : machine.childItems.front().Get();
  if (!bed) return nullptr;
  for (const engine::Ref<BaseItem>& child : bed->childItems) {
    BaseItem* item = child.Get();
    if (item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::CHARACTER) {
      return dynamic_cast<CharacterItem*>(item);
    }
  }
  return nullptr;
}

void PackFace(nlohmann::ordered_json& obj, int32_t eyeId, int32_t browId, int32_t mouthId, int32_t noseId,
              int32_t featureId, int32_t colorIndex) {
  using AN = core::AttributeName;
  obj[AN::EYE_ID] = eyeId;
  obj[AN::BROW_ID] = browId;
  obj[AN::MOUTH_ID] = mouthId;
  obj[AN::NOSE_ID] = noseId;
  obj[AN::FEATURE_ID] = featureId;
  // STATE holds the palette index here, which RestoreFace takes back from the record's state
  // field.
  obj[AN::STATE] = colorIndex;
}

engine::Color32 PaletteColor(const std::vector<engine::Color32>& colors, int32_t colorIndex) {
  // An index outside the palette, for instance from a saved record, falls back to the first
  // colour. front() needs at least one entry, so the palette must not be empty.
  if (colorIndex < 0 || colorIndex >= static_cast<int32_t>(colors.size())) return colors.front();
  return colors[colorIndex];
}

// The served character takes the chosen face (its own argument order) and skin.
void ServeFace(CharacterItem* character, int32_t eyeId, int32_t noseId, int32_t browId, int32_t mouthId,
               int32_t featureId, engine::Color32 skin) {
  if (!character) return;
  // All five ids are plain integers, so the compiler won't notice a swap: here brow comes first,
  // whereas the machines' InitFace begins with eye and nose.
  character->InitFace(browId, eyeId, noseId, mouthId, featureId);
  character->SetBodyColor(skin);
}

void PlaySound(const std::string& name) { core::AudioManager::Instance().PlaySound(name, 0); }

// ---- what both machines do alike ----

template <class Machine>
void StoreFace(Machine& machine, int32_t eye, int32_t nose, int32_t brow, int32_t mouth, int32_t feature) {
  // The Reset methods draw from these fields, not from arguments, so the ids are stored first.
  machine.eyeId = eye;
  machine.noseId = nose;
  machine.browId = brow;
  machine.mouthId = mouth;
  machine.featureId = feature;
  machine.ResetEye();
  machine.ResetNose();
  machine.ResetBrow();
  machine.ResetMouth();
  machine.ResetFeature();
}

// The saved face and palette index.
template <class Machine>
void RestoreFace(Machine& machine) {
  if (!machine.archiveData) return;
  const scene::ItemArchiveData& record = *machine.archiveData;
  machine.InitFace(record.eyeId, record.noseId, record.browId, record.mouthId, record.featureId);
  // The index is taken as saved, with no range check here; TintHead skips one outside the palette
  // and PaletteColor replaces it.
  machine.colorIndex = record.state;
  machine.ResetColor();
}

// The confirm: the first character on the bed is served, untouchable meanwhile; without one
// "sound_error".
template <class Machine>
bool TakeCustomer(Machine& machine, engine::Node* button) {
  // The button goes down even when no customer is found; TouchUp lifts it either way.
  SetBtnState(button, true);
  CharacterItem* character = CustomerOnBed(machine);
  if (!character) {
    PlaySound(core::AudioConst::ERROR);
    return false;
  }
  machine.selectCharacter = character;
  // The collider stays off until LateUpdate has served the face, so a run that starts here must
  // reach the phase that switches it on.
  character->SetColliderEnabled(false);
  return true;
}

// "Btn1" to "Btn5" step the eye, nose, brow, mouth and feature, "Btn6" the skin; other
// names do nothing.
template <class Machine>
void PressFaceButton(Machine& machine, engine::Node* button) {
  const std::string& name = button->GetName();
  if (name == "Btn1") {
    machine.NextEye();
  } else if (name == "Btn2") {
    machine.NextNose();
  } else if (name == "Btn3") {
    machine.NextBrow();
  } else if (name == "Btn4") {
    machine.NextMouth();
  } else if (name == "Btn5") {
    machine.NextFeature();
  } else if (name == "Btn6") {
    machine.NextColor();
  } else {
    // Leaves before the press and the sound, so a button with another name gives no response.
    return;
  }
  SetBtnState(button, true);
  PlaySound(core::AudioConst::BTN_1);
}

}  // namespace

// ---- the first machine ----

void FaceLiftMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btns = TakeButtons(*this);
  head = FindModelChild("Head");
  face = FindModelChild("Head/Face");
  mask = FindModelChild("Mask");
  // Nearer depths are negative, as with PANEL_Z, and local offsets add up down the tree: with
  // unscaled nodes the face stands at -0.00002 - 0.00003 = -0.00005, and its Feature child, pushed
  // back by 0.00001, at -0.00004.
  core::ZPTransform::SetLocalZ(head.Get(), -0.00002f);
  core::ZPTransform::SetLocalZ(face.Get(), -0.00003f);
  SetLocalZ(*this, "Head/Face/Feature", 0.00001f);
  SetLocalZ(*this, "Body", -0.00001f);
  SetLocalZ(*this, "Hair", -0.00005f);
  SetLocalZ(*this, "HairBack", -0.00001f);
  SetLocalZ(*this, "Displayer", -0.00005f);
  core::ZPTransform::SetLocalZ(mask.Get(), 0.00002f);
  // Comes last because the redraws look for the parts under head.
  RestoreFace(*this);
}

void FaceLiftMachineItem::InitFace(int32_t eye, int32_t nose, int32_t brow, int32_t mouth, int32_t feature) {
  StoreFace(*this, eye, nose, brow, mouth, feature);
}

void FaceLiftMachineItem::InitColor(engine::Color32 color) {
  // The colour is kept as an index so that NextColor can step on from it; a skin outside the
  // palette is therefore previewed as entry 0.
  colorIndex = PaletteIndex(colors, color);
  ResetColor();
}

void FaceLiftMachineItem::ResetColor() { TintHead(head.Get(), colors, colorIndex); }

void FaceLiftMachineItem::DrawPart(const char* partPath, const std::string& templatePath) {
  engine::Node* part = head ? head->Find(partPath) : nullptr;
  engine::Node* resModel = core::AssetBundleManager::Instance().characterResModel.Get();
  ChangeSprite(part, resModel ? resModel->Find(templatePath) : nullptr);
}

// Eye and mouth paths end in "/Normal", unlike those of the other parts: eye 3 comes from
// "Model/Body/Head/Face/Eye/3/Normal".
void FaceLiftMachineItem::ResetEye() {
  DrawPart("Face/Eye", "Model/Body/Head/Face/Eye/" + std::to_string(eyeId) + "/Normal");
}
void FaceLiftMachineItem::ResetNose() { DrawPart("Face/Nose", "Model/Body/Head/Face/Nose/" + std::to_string(noseId)); }
void FaceLiftMachineItem::ResetBrow() { DrawPart("Face/Brow", "Model/Body/Head/Face/Brow/" + std::to_string(browId)); }
void FaceLiftMachineItem::ResetMouth() {
  DrawPart("Face/Mouth", "Model/Body/Head/Face/Mouth/" + std::to_string(mouthId) + "/Normal");
}
void FaceLiftMachineItem::ResetFeature() {
  DrawPart("Face/Feature", "Model/Body/Head/Face/Feature/" + std::to_string(featureId));
}

void FaceLiftMachineItem::NextEye() { Step(*this, eyeId, MAX_EYE_ID, 1, &FaceLiftMachineItem::ResetEye); }
void FaceLiftMachineItem::NextNose() { Step(*this, noseId, MAX_NOSE_ID, 1, &FaceLiftMachineItem::ResetNose); }
void FaceLiftMachineItem::NextBrow() { Step(*this, browId, MAX_BROW_ID, 1, &FaceLiftMachineItem::ResetBrow); }
void FaceLiftMachineItem::NextMouth() { Step(*this, mouthId, MAX_MOUTH_ID, 1, &FaceLiftMachineItem::ResetMouth); }
void FaceLiftMachineItem::NextFeature() {
  Step(*this, featureId, MAX_FEATURE_ID, 1, &FaceLiftMachineItem::ResetFeature);
}
void FaceLiftMachineItem::NextColor() {
  colorIndex = NextIndex(colorIndex, colors.size());
  ResetColor();
}

void FaceLiftMachineItem::SetBtnState(engine::Node* button, bool isDown) { items::SetBtnState(button, isDown); }

void FaceLiftMachineItem::ChangeSprite(engine::Node* part, engine::Node* templateNode) {
  CharacterComponent::ChangeSprite(part, templateNode);
}
void FaceLiftMachineItem::ChangeSprite(engine::SpriteRenderer* renderer, engine::Node* templateNode) {
  CharacterComponent::ChangeSprite(renderer, templateNode);
}
void FaceLiftMachineItem::ChangeSprite(engine::SpriteRenderer* renderer, engine::SpriteRenderer* templateRenderer) {
  CharacterComponent::ChangeSprite(renderer, templateRenderer);
}

void FaceLiftMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<FaceLiftMachineItem> self(this);
  BaseItem::TouchDown(touchEventData);
  // The base call may destroy the machine, hence the test of self before any field is read.
  // Buttons are ignored while a run is under way, so a second confirm can't replace
  // selectCharacter.
  if (!self || anim != Anim::Static) return;
  engine::Node* button = PanelButton(*this, touchEventData.curPos);
  if (!button) return;
  if (button->GetName() == "BtnConfirm") {
    // Without a customer anim stays Static and the panel remains usable.
    if (!TakeCustomer(*this, button)) return;
    anim = Anim::MoveRight;
    animTimer = 0.0f;
    PlaySound(core::AudioConst::BTN_1);
    PlaySound(core::AudioConst::FACE_LIFT_MACHINE_1);
    return;
  }
  PressFaceButton(*this, button);
}

void FaceLiftMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<FaceLiftMachineItem> self(this);
  BaseItem::TouchUp(touchEventData);
  // Not tied to anim: confirm starts the run on touch down, so its button has to come up while the
  // mask is already moving.
  if (self) ReleaseButtons(btns);
}

void FaceLiftMachineItem::SetMaskX(float x) { core::ZPTransform::SetLocalX(mask.Get(), x); }

// Goes through MoveRight, StayRight and MoveLeft back to Static, at most one change per frame.
// Each change sets animTimer back to 0 and drops the time by which the phase overran, so a long
// frame lengthens the run slightly rather than skipping a phase.
void FaceLiftMachineItem::LateUpdate() {
  if (anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime();
  switch (anim) {
    case Anim::MoveRight:
      SetMaskX(engine::Mathf::Lerp(ORIGINAL_X, TARGET_X, animTimer / MOVE_TIME));
      if (animTimer >= MOVE_TIME) {
        anim = Anim::StayRight;
        animTimer = 0.0f;
        // The served character may be gone by now: then only the sound.
        if (CharacterItem* character = selectCharacter.Get()) {
          const engine::Vector3 at = character->GetPosition();
          // x and y follow the character but z is the machine's, so the burst appears at the
          // machine's depth.
          const engine::Vector3 effectAt{at.x + EFFECT_X, at.y, GetPosition().z};
          ShowNewItemBurst(effectAt, effectAt, EXPLODE_TIME);
        } else {
          PlaySound(core::AudioConst::EXPLODE);
        }
      }
      break;
    case Anim::StayRight:
      if (animTimer >= STAY_TIME) {
        anim = Anim::MoveLeft;
        animTimer = 0.0f;
        // If the character has gone, the face and the sound are skipped but the mask still
        // returns, so the machine becomes usable again.
        if (CharacterItem* character = selectCharacter.Get()) {
          // The ids are read at this moment, not at confirm, so the served face is what the fields
          // hold at the end of the stay.
          ServeFace(character, eyeId, noseId, browId, mouthId, featureId, PaletteColor(colors, colorIndex));
          character->SetColliderEnabled(true);
          PlaySound(core::AudioConst::FACE_LIFT_MACHINE_2);
        }
      }
      break;
    case Anim::MoveLeft:
      SetMaskX(engine::Mathf::Lerp(TARGET_X, ORIGINAL_X, animTimer / MOVE_TIME));
      if (animTimer >= MOVE_TIME) {
        anim = Anim::Static;
        animTimer = 0.0f;
      }
      break;
    case Anim::Static: break;
  }
}

// The phase and its timer are not added here, so a save in mid-run records the chosen face and not
// the run.
void FaceLiftMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  PackFace(obj, eyeId, browId, mouthId, noseId, featureId, colorIndex);
}

// ---- the B machine ----

void FaceLiftMachineBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btns = TakeButtons(*this);
  head = FindModelChild("Head");
  face = FindModelChild("Head/Face");
  faceMask = FindModelChild("FaceMask");
  core::ZPTransform::SetLocalZ(head.Get(), -0.00002f);
  core::ZPTransform::SetLocalZ(face.Get(), -0.00003f);
  SetLocalZ(*this, "Head/Face/Feature", 0.00001f);
  SetLocalZ(*this, "Body", -0.00001f);
  SetLocalZ(*this, "Hair", -0.00005f);
  SetLocalZ(*this, "Displayer", -0.00005f);
  if (faceMask) {
    for (int32_t i = 0; i < LIGHT_COUNT; ++i) {
      // Names count from 1 and slots from 0: "Light1" goes to lights[0]. A light that is missing,
      // or has no sprite renderer, leaves a null slot, which the light methods skip.
      engine::Node* light = faceMask->FindChild("Light" + std::to_string(i + 1));
      lights[static_cast<size_t>(i)] = light ? light->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
  }
  RestoreFace(*this);
}

void FaceLiftMachineBItem::InitFace(int32_t eye, int32_t nose, int32_t brow, int32_t mouth, int32_t feature) {
  StoreFace(*this, eye, nose, brow, mouth, feature);
}

void FaceLiftMachineBItem::InitColor(engine::Color32 color) {
  colorIndex = PaletteIndex(colors, color);
  ResetColor();
}

void FaceLiftMachineBItem::ResetColor() { TintHead(head.Get(), colors, colorIndex); }

// Instead of copying from a model tree, this machine looks up a body data row such as "eye3" for
// the sprite and its offset; without a row the part is given a null sprite at 0, 0.
void FaceLiftMachineBItem::DrawPart(const char* partPath, const std::string& rowId) {
  engine::Node* part = head ? head->Find(partPath) : nullptr;
  std::shared_ptr<scene::BodyData> row = scene::SceneModel::Instance().GetBodyData(rowId);
  if (!row) {
    ChangeSprite(part, nullptr, 0.0f, 0.0f);
    return;
  }
  ChangeSprite(part, core::AssetBundleManager::Instance().GetFaceSprite(row->sprite), row->spriteX, row->spriteY);
}

void FaceLiftMachineBItem::ResetEye() { DrawPart("Face/Eye", "eye" + std::to_string(eyeId)); }
void FaceLiftMachineBItem::ResetNose() { DrawPart("Face/Nose", "nose" + std::to_string(noseId)); }
void FaceLiftMachineBItem::ResetBrow() { DrawPart("Face/Brow", "brow" + std::to_string(browId)); }
void FaceLiftMachineBItem::ResetMouth() { DrawPart("Face/Mouth", "mouth" + std::to_string(mouthId)); }
void FaceLiftMachineBItem::ResetFeature() { DrawPart("Face/Feature", "feature" + std::to_string(featureId)); }

void FaceLiftMachineBItem::NextEye() { Step(*this, eyeId, MAX_EYE_ID, 1, &FaceLiftMachineBItem::ResetEye); }
void FaceLiftMachineBItem::NextNose() { Step(*this, noseId, MAX_NOSE_ID, 1, &FaceLiftMachineBItem::ResetNose); }
void FaceLiftMachineBItem::NextBrow() { Step(*this, browId, MAX_BROW_ID, 1, &FaceLiftMachineBItem::ResetBrow); }
void FaceLiftMachineBItem::NextMouth() { Step(*this, mouthId, MAX_MOUTH_ID, 1, &FaceLiftMachineBItem::ResetMouth); }
// The B machine offers "no feature" as id 0.
void FaceLiftMachineBItem::NextFeature() {
  Step(*this, featureId, MAX_FEATURE_ID, 0, &FaceLiftMachineBItem::ResetFeature);
}
void FaceLiftMachineBItem::NextColor() {
  colorIndex = NextIndex(colorIndex, colors.size());
  ResetColor();
}

void FaceLiftMachineBItem::SetBtnState(engine::Node* button, bool isDown) { items::SetBtnState(button, isDown); }

void FaceLiftMachineBItem::ChangeSprite(engine::Node* part, std::shared_ptr<engine::Sprite> sprite, float x, float y) {
  if (!part) return;
  CharacterComponent::ChangeSprite(CharacterComponent::FindSpriteRenderer(part), std::move(sprite), x, y);
}

void FaceLiftMachineBItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<FaceLiftMachineBItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self || anim != Anim::Static) return;
  engine::Node* button = PanelButton(*this, touchEventData.curPos);
  if (!button) return;
  if (button->GetName() == "BtnConfirm") {
    if (!TakeCustomer(*this, button)) return;
    // Starts the light sequence from slot 0, whatever slot the last run stopped at; no light
    // pulses until the mask is down.
    isLightOn = false;
    lightTimer = 0.0f;
    curLightIndex = 0;
    anim = Anim::MoveDown;
    animTimer = 0.0f;
    PlaySound(core::AudioConst::BTN_1);
    PlaySound(core::AudioConst::FACE_LIFT_MACHINE_1);
    return;
  }
  PressFaceButton(*this, button);
}

void FaceLiftMachineBItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<FaceLiftMachineBItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) ReleaseButtons(btns);
}

void FaceLiftMachineBItem::SetMaskY(float y) { core::ZPTransform::SetLocalY(faceMask.Get(), y); }

void FaceLiftMachineBItem::SetLightAlpha(engine::SpriteRenderer* light, float alpha) {
  if (light) light->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

void FaceLiftMachineBItem::HideLights() {
  for (const engine::Ref<engine::SpriteRenderer>& light : lights) {
    if (light) core::ZPTransform::SetObjectActive(light->GetNode(), false);
  }
}

void FaceLiftMachineBItem::NextLight() {
  HideLights();
  lightTimer = 0.0f;
  // An empty slot still takes its turn: its pulse time passes with no light showing.
  selectedLight = lights[static_cast<size_t>(curLightIndex)];
  if (engine::SpriteRenderer* light = selectedLight.Get()) {
    // Alpha goes to 0 before the node is shown, otherwise the light could appear for a moment with
    // the alpha left from earlier.
    SetLightAlpha(light, 0.0f);
    core::ZPTransform::SetObjectActive(light->GetNode(), true);
  }
  // Moves on in advance, so curLightIndex names the next light while selectedLight is the one now
  // pulsing; after the last slot it returns to 0.
  curLightIndex = curLightIndex + 1 >= LIGHT_COUNT ? 0 : curLightIndex + 1;
}

namespace {
// A light pulse: up to full in the first half, back to nothing in the second.
float PulseAlpha(float t) {
  constexpr float HALF = FaceLiftMachineBItem::PULSE_TIME / 2.0f;
  // A quarter of the way through the pulse gives 0.5, the middle 1, three quarters 0.5 again. Past
  // PULSE_TIME the result drops below 0, but LateUpdate hides that light in the same frame.
  return t <= HALF ? t / HALF : 1.0f - (t - HALF) / HALF;
}
}  // namespace

// Goes through MoveDown, Stay1, Stay2 and MoveUp back to Static. animTimer measures the phase and
// lightTimer the current pulse, so pulses can restart within a phase without lengthening it.
void FaceLiftMachineBItem::LateUpdate() {
  if (anim == Anim::Static) return;
  const float dt = engine::Time::GetDeltaTime();
  animTimer += dt;
  switch (anim) {
    case Anim::MoveDown:
      SetMaskY(engine::Mathf::Lerp(ORIGINAL_Y, TARGET_Y, animTimer / MOVE_TIME));
      if (animTimer >= MOVE_TIME) {
        anim = Anim::Stay1;
        animTimer = 0.0f;
        // Stays true through Stay1 and into Stay2, where the end of the joint pulse clears it.
        isLightOn = true;
        NextLight();
        PlayAudio(core::AudioConst::FACE_LIFT_MACHINE_B, false);
      }
      break;
    case Anim::Stay1:
      if (isLightOn) {
        lightTimer += dt;
        SetLightAlpha(selectedLight.Get(), PulseAlpha(lightTimer));
        if (lightTimer >= PULSE_TIME) NextLight();
      }
      if (animTimer >= STAY1_TIME) {
        anim = Anim::Stay2;
        animTimer = 0.0f;
        if (CharacterItem* character = selectCharacter.Get()) {
          // The face changes here, but the collider waits for the end of Stay2, so the customer
          // stays untouchable during the closing light pulse.
          ServeFace(character, eyeId, noseId, browId, mouthId, featureId, PaletteColor(colors, colorIndex));
          engine::Node* point = FindModelChild("EfcPoint");
          const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
          ShowNewItemBurst(at + EXPLODE_OFFSET, at + BLINK_OFFSET, EXPLODE_TIME);
          PlaySound(core::AudioConst::FACE_LIFT_MACHINE_2);
        }
        // Cuts off whatever pulse was running: the lights all start again from alpha 0, to rise
        // together in Stay2.
        lightTimer = 0.0f;
        for (const engine::Ref<engine::SpriteRenderer>& light : lights) {
          if (!light) continue;
          SetLightAlpha(light.Get(), 0.0f);
          core::ZPTransform::SetObjectActive(light->GetNode(), true);
        }
      }
      break;
    case Anim::Stay2:
      if (isLightOn) {
        lightTimer += dt;
        for (const engine::Ref<engine::SpriteRenderer>& light : lights)
          SetLightAlpha(light.Get(), PulseAlpha(lightTimer));
        if (lightTimer >= PULSE_TIME) {
          // Ends the lights after one joint pulse; any time left in Stay2 passes dark.
          isLightOn = false;
          HideLights();
        }
      }
      if (animTimer >= STAY2_TIME) {
        anim = Anim::MoveUp;
        animTimer = 0.0f;
        // The customer may have been removed during the run, so the reference is tested again; the
        // mask goes up either way.
        if (CharacterItem* character = selectCharacter.Get()) character->SetColliderEnabled(true);
      }
      break;
    case Anim::MoveUp:
      SetMaskY(engine::Mathf::Lerp(TARGET_Y, ORIGINAL_Y, animTimer / MOVE_TIME));
      if (animTimer >= MOVE_TIME) {
        anim = Anim::Static;
        animTimer = 0.0f;
      }
      break;
    case Anim::Static: break;
  }
}

void FaceLiftMachineBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Written with the same keys as the first machine, so RestoreFace can serve both.
  PackFace(obj, eyeId, browId, mouthId, noseId, featureId, colorIndex);
}

}  // namespace items::care
