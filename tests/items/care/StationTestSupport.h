#pragma once
// The hospital stations' tests: characters beside machines built through the real engine,
// with the digit pictures "0" to "9" on a machine's model, two-digit displays, buttons with
// box colliders, frame animations, the sounds played and the record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/GamePoolManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/PathConst.h"
#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "items/framework/BaseItem.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace stationtest {

inline constexpr float FLOOR_Y = -2.0f;
inline constexpr float EPS = 1e-3f;

class StationTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    engine::Random::InitState(42);
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
    PoolChangeEffects();
  }

  // A machine of class T, script type `scriptType`, with the model children of `spec`;
  // `furnish` finishes the model before the item is set up. The record is a fresh one unless
  // `edit` changes it.
  template <class T>
  T* Machine(const std::string& id, int32_t scriptType, itemtest::ModelSpec spec,
             const std::function<void(engine::Node* model)>& furnish = {}, float x = 0.0f,
             const std::function<void(scene::ItemArchiveData&)>& edit = {},
             const std::function<void(scene::ItemData&)>& editKind = {}) {
    auto kind = itemtest::MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.canPlaceTypes = {6666};
      if (editKind) editKind(k);
    });
    engine::Node* root = BuildModel(kind->id, spec);
    if (furnish) furnish(root->Find("Model"));
    auto data = items::BaseItem::CreateBasicData(kind, 0, x, FLOOR_Y, false);
    if (edit) edit(*data);
    T* item = PlaceRoot<T>(root, kind, x, FLOOR_Y, data);
    return item;
  }

  // The digit pictures on the model.
  static void AddDigits(engine::Node* model) {
    std::shared_ptr<core::AtlasData> digits;
    for (int32_t d = 0; d < 10; ++d) chartables::AddSprite(digits, std::to_string(d));
    model->AddComponent<core::SpriteAssets>()->data = digits;
  }
  // A two-digit display at `path` under `parent`.
  static engine::Node* AddDisplay(engine::Node* parent, const std::string& path) {
    engine::Node* display = parent->Find(path);
    if (!display) display = engine::Node::Create(path, parent);
    for (const char* digit : {"0", "1"}) engine::Node::Create(digit, display)->AddComponent<engine::SpriteRenderer>();
    return display;
  }
  // The two digits a display shows ("" before any is drawn).
  static std::string Shown(engine::Node* display) {
    if (!display) return "?";
    return itemtest::ShownFrame(display->FindChild("0")) + itemtest::ShownFrame(display->FindChild("1"));
  }
  // The number a display shows; -1 before any is drawn.
  static int32_t ShownNumber(engine::Node* display) {
    const std::string text = Shown(display);
    return text.size() == 2 ? std::stoi(text) : -1;
  }
  // A button at `localX` of the model with a box, "Down" and "Up" children.
  static engine::Node* AddButton(engine::Node* model, const std::string& name, float localX) {
    engine::Node* btn = model->FindChild(name);
    if (!btn) btn = engine::Node::Create(name, model);
    btn->SetLocalPosition({localX, 0.0f, 0.0f});
    itemtest::AddBox(btn, {}, {0.2f, 0.2f});
    for (const char* look : {"Down", "Up", "Sprite"}) engine::Node::Create(look, btn);
    return btn;
  }
  // A touch at a node's centre on `item`: down now, up a frame later.
  void Press(items::BaseItem* item, engine::Node* at) {
    const engine::Vector3 p = at->GetPosition();
    Down(item, p.x, p.y);
    Frames(1);
    Up();
  }

  // The clips started since the last call, in order.
  std::vector<std::string> PlayedNow() {
    std::vector<std::string> out;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) out.push_back(s.clip);
    engine::Audio::ClearPlayedSounds();
    return out;
  }
  static bool Contains(const std::vector<std::string>& clips, const std::string& clip) {
    for (const std::string& c : clips) {
      if (c == clip) return true;
    }
    return false;
  }
  static nlohmann::ordered_json Packed(items::BaseItem* item) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    item->PackData(obj);
    return obj;
  }
  // A plain item that can be put anywhere.
  items::BaseItem* Thing(const std::string& id, float x, int32_t type = 0) {
    auto kind = itemtest::MakeKind(id, [type](scene::ItemData& k) {
      k.canDrag = true;
      k.type = type;
      k.canEat = true;
    });
    return Place(kind, x, FLOOR_Y);
  }
  void Seconds(float seconds) { StepSeconds(seconds); }
  static bool Active(engine::Node* node) { return node && node->IsActiveSelf(); }
};

}  // namespace stationtest
