/*
 * Builds the toy car from its saved record and repaints it or changes its tyres afterwards. Init
 * finds the model parts, collects the sprites of both paint layers, adds touch triggers to paint
 * areas and wheels, then applies the saved colours and tyre ids. The sprites themselves hold the
 * paint, so GetColor and PackData read it back from a layer's first sprite, while tyre ids live in
 * fields beside the pictures. Dragging turns both wheels through one shared angle.
 */
#include "items/play/CarItem.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"

namespace play {

namespace {

using TriggerType = items::ItemComponentTrigger::Type;

const engine::Color32 WHITE(255, 255, 255, 255);

// Multiplies the current z, so a second call on the same node would shrink it again. An authored z
// of -2 becomes -0.00002 after one call.
void ScaleLocalZ(engine::Node* node) {
  engine::Vector3 p = node->GetLocalPosition();
  p.z *= CarItem::PART_Z_SHARE;
  node->SetLocalPosition(p);
}

void SetLayerColor(const std::vector<engine::Ref<engine::SpriteRenderer>>& layer, engine::Color32 color) {
  for (const engine::Ref<engine::SpriteRenderer>& sprite : layer) {
    if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetColor32(color);
  }
}

// Alpha is left out of the record.
void PackColor(nlohmann::ordered_json& obj, const std::string& r, const std::string& g, const std::string& b,
               engine::Color32 color) {
  obj[r] = color.r;
  obj[g] = color.g;
  obj[b] = color.b;
}

}  // namespace

// `layer` must not be null. A child without a sprite renderer is still flattened but not listed,
// and deeper descendants are left alone.
std::vector<engine::Ref<engine::SpriteRenderer>> CarItem::TakeLayerSprites(engine::Node* layer) {
  std::vector<engine::Ref<engine::SpriteRenderer>> out;
  for (engine::Node* child : layer->GetChildren()) {
    ScaleLocalZ(child);
    if (auto* renderer = child->GetComponent<engine::SpriteRenderer>()) out.emplace_back(renderer);
  }
  return out;
}

// One sprite can speak for the whole layer because SetLayerColor gives all its sprites the same
// colour.
engine::Color32 CarItem::FirstColor(const std::vector<engine::Ref<engine::SpriteRenderer>>& layer) {
  // A layer without sprites (or whose first sprite is gone) reads as white.
  const engine::SpriteRenderer* first = layer.empty() ? nullptr : layer.front().Get();
  return first ? engine::Color32(first->GetColor()) : WHITE;
}

void CarItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // Without a record no part is bound; the later methods then find null parts and empty layers and
  // skip them.
  if (!data) return;
  color1 = FindModelChild("Front/Color1");
  if (engine::Node* layer = color1.Get()) {
    color1s = TakeLayerSprites(layer);
    AddPartTrigger(this, layer, TriggerType::CarColor);
    SetColor1(data->bodyColor);
  }
  if (engine::Node* front = frontMask.Get(); front && front->FindChild("Color2")) {
    engine::Node* layer = front->FindChild("Color2");
    color2 = layer;
    color2s = TakeLayerSprites(layer);
    AddPartTrigger(this, layer, TriggerType::CarColor);
    SetColor2(data->color);
    // "Color3" gets a trigger only. Its sprites are not collected, so a hit there repaints the
    // sprites of "Color2" through the fallback in ChangeColor.
    AddPartTrigger(this, front->FindChild("Color3"), TriggerType::CarColor);
    core::ZPTransform::SetLocalZ(layer, COLOR2_Z);
  }
  if (engine::Node* bodyNode = FindModelChild("Front/Body")) {
    for (engine::Node* child : bodyNode->GetChildren()) ScaleLocalZ(child);
  }
  // Has to be bound before SetLeftTyre and SetRightTyre run below: GetSprite reads from it and
  // gives null without it.
  if (model) tyreAssets = model->GetComponent<core::SpriteAssets>();
  leftTyre = FindModelChild("Front/Body/LeftTyre");
  rightTyre = FindModelChild("Front/Body/RightTyre");
  AddPartTrigger(this, leftTyre.Get(), TriggerType::LeftTyre);
  AddPartTrigger(this, rightTyre.Get(), TriggerType::RightTyre);
  SetLeftTyre(data->intParam1);
  SetRightTyre(data->intParam2);
}

void CarItem::SetColor1(engine::Color32 color) { SetLayerColor(color1s, color); }

void CarItem::SetColor2(engine::Color32 color) { SetLayerColor(color2s, color); }

// Only an exact match with `color1` picks the first layer. Every other node, null included, goes
// to the second one, and nothing happens when the car has none.
void CarItem::ChangeColor(const engine::Node* node, engine::Color32 color) {
  if (node && node == color1.Get()) {
    SetColor1(color);
  } else if (color2) {
    SetColor2(color);
  }
}

engine::Color32 CarItem::GetColor(const engine::Node* node) const {
  if (!node) return WHITE;
  if (node == color1.Get()) return FirstColor(color1s);
  if (node == color2.Get()) return FirstColor(color2s);
  return WHITE;
}

std::shared_ptr<engine::Sprite> CarItem::GetSprite(int32_t id) const {
  const core::SpriteAssets* assets = tyreAssets.Get();
  return assets ? assets->GetSprite("tyre_" + std::to_string(id)) : nullptr;
}

// The id is stored before the wheel is looked up, so a model without this wheel still saves the
// tyre it was given.
void CarItem::SetLeftTyre(int32_t id) {
  leftTyreId = id;
  if (engine::Node* wheel = leftTyre.Get()) {
    if (auto* renderer = wheel->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(GetSprite(id));
  }
}

void CarItem::SetRightTyre(int32_t id) {
  rightTyreId = id;
  if (engine::Node* wheel = rightTyre.Get()) {
    if (auto* renderer = wheel->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(GetSprite(id));
  }
}

void CarItem::ChangeTyre(bool isLeft, int32_t id) {
  // Creating and dropping the loose tyre runs code outside this class. If the car is destroyed
  // meanwhile, this reference reads null and the method stops before it touches its own fields.
  engine::Ref<CarItem> self(this);
  // Looked up before SetLeftTyre or SetRightTyre overwrites the old id. When no kind matches,
  // nothing falls and no burst shows, but the new tyre is still fitted with its sound.
  std::shared_ptr<scene::ItemData> oldKind =
      scene::SceneModel::Instance().GetItemDataByTyreId(isLeft ? leftTyreId : rightTyreId);
  if (oldKind) {
    const engine::Vector3 car = GetPosition();
    engine::Node* wheel = (isLeft ? leftTyre : rightTyre).Get();
    const engine::Vector3 wheelPos = wheel ? wheel->GetPosition() : car;
    // Just above the car's ground line, at the wheel.
    const engine::Vector3 p(wheelPos.x, car.y + 0.01f, car.z);
    if (items::BaseItem* loose = scene::Scene::Instance().CreateItem(oldKind->id, wheelPos.x, wheelPos.y, 0)) {
      loose->DropDown(p + engine::Vector3(0.0f, 0.01f, 0.0f), false);
    }
    if (!self) return;
    items::ShowNewItemBurst(p + engine::Vector3(0.0f, 0.5f, -0.0004f));
  }
  if (isLeft) {
    SetLeftTyre(id);
  } else {
    SetRightTyre(id);
  }
  PlaySound(core::AudioConst::EMBED);
}

void CarItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  // A frame of 0.02 s takes off 7.2 degrees. The angle carries over from one drag to the next.
  angle -= engine::Time::GetDeltaTime() * SPEED;
  SetTyreRotate(angle);
}

void CarItem::SetTyreRotate(float angleValue) {
  // A car without a record counts as facing left.
  const bool facingRight = archiveData && archiveData->dirX > 0;
  const float a = facingRight ? angleValue : -angleValue;
  for (engine::Node* wheel : {leftTyre.Get(), rightTyre.Get()}) {
    if (wheel) wheel->SetEulerAngles({0.0f, 0.0f, a});
  }
}

void CarItem::PlayDragSound() {
  const scene::ItemData* data = itemData();
  // A '1' anywhere in the model name selects the first sound, so a name with 12 in it does too.
  const bool first = data && data->model.find('1') != std::string::npos;
  PlayAudio(first ? core::AudioConst::CAR_1 : core::AudioConst::CAR_2, true);
}

void CarItem::StopDragSound() { RemoveAudioPlayer(); }

void CarItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  using AN = core::AttributeName;
  obj[AN::INT_PARAM_1] = leftTyreId;
  obj[AN::INT_PARAM_2] = rightTyreId;
  PackColor(obj, AN::BODY_COLOR_R, AN::BODY_COLOR_G, AN::BODY_COLOR_B, FirstColor(color1s));
  if (color2) PackColor(obj, AN::COLOR_R, AN::COLOR_G, AN::COLOR_B, FirstColor(color2s));
}

}  // namespace play
