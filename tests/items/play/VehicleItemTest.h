#pragma once
// The fixture of the vehicle tests: the play items' fixture with the place's scene number
// changeable, taps at a point of an item, the carriers' global events noted with the game
// time at which they came, and cars with paint areas one above the other and two wheels.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "core/SpriteAssets.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "items/play/CarItem.h"
#include "engine/Time.h"
#include "scene/MapData.h"
#include "tests/items/play/PlayItemTest.h"

namespace vehicletest {

// One global event: its name, its value as text and the game time it came at.
struct Noted {
  std::string name;
  std::string value;
  float time = 0.0f;
};

struct EventLog : core::Trackable {
  void OnEvent(const core::BaseEvent& evt) {
    const core::EventValue& v = evt.Parameters();
    std::string text;
    if (std::optional<bool> b = v.TryBool()) {
      text = *b ? "true" : "false";
    } else if (std::optional<int32_t> i = v.TryInt()) {
      text = std::to_string(*i);
    } else {
      text = std::to_string(v.AsUInt());
    }
    events.push_back({evt.EventName(), text, engine::Time::GetTime()});
  }
  // The events of that name, in order.
  std::vector<Noted> Of(const std::string& name) const {
    std::vector<Noted> out;
    for (const Noted& n : events) {
      if (n.name == name) out.push_back(n);
    }
    return out;
  }
  std::vector<Noted> events;
};

// The paint of a new car: the first layer and the second.
inline const engine::Color32 RED(200, 10, 10, 255);
inline const engine::Color32 BLUE(10, 20, 200, 255);
// The wheels, under "Front/Body", left and right of the car's middle.
constexpr float WHEEL_X = 1.0f;

class VehicleItemTest : public playtest::PlayItemTest {
 protected:
  using ModelSpec = playtest::ModelSpec;

  void SetUp() override {
    PlayItemTest::SetUp();
    for (const std::string* name : {&core::GameEvent::CAN_TOUCH_UI, &core::GameEvent::CAN_TOUCH_SCENE,
                                    &core::GameEvent::CHANGE_SCENE_BY_ESTATE_CAR,
                                    &core::GameEvent::CHANGE_SCENE_BY_CABLE_CAR, &core::GameEvent::REMOVE_ITEM}) {
      core::GlobalEventSystem::Bind(*name, core::MakeHandler(&noted, &EventLog::OnEvent));
    }
  }

  // The place shown is scene `id`.
  static void InScene(int32_t id) {
    scene::Scene& s = scene::Scene::Instance();
    s.mapData = std::make_shared<scene::MapData>(id, 1.0f, 0.0f, 0.0f);
    s.map->mapId = id;
  }

  // A quick touch on `item` at (x, y): down, up a frame later.
  void TapAt(items::BaseItem* item, float x, float y) {
    Down(item, x, y);
    Frames(1);
    Up();
  }

  // A kinematic body under a draggable item, as the scene gives draggable kinds, so that
  // it meets the parts of items without one.
  template <class T>
  static T* WithBody(T* item) {
    item->GetNode()->template AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    return item;
  }

  // ---- cars ----
  static std::shared_ptr<scene::ItemData> CarKind(const std::string& model, int32_t tyre = 1) {
    return playtest::MakeKind("car", [model, tyre](scene::ItemData& k) {
      k.model = model;
      k.scriptType = 24;
      k.canDrag = true;
      k.bodyColor = RED;
      k.color = BLUE;
      k.tyreId = tyre;
    });
  }
  // The car's model: paint parts (with "Color2" and "Color3" when asked), wheels with their
  // areas, and the tyre pictures 1 and 2.
  static ModelSpec CarSpec(bool secondLayer, bool firstLayerSprites = true) {
    ModelSpec spec;
    spec.children = {"Front/Body/LeftTyre", "Front/Body/RightTyre", "Front/Color1", "Front/Color3"};
    if (firstLayerSprites) {
      spec.children.push_back("Front/Color1/Door");
      spec.children.push_back("Front/Color1/Roof");
    }
    if (secondLayer) spec.children.push_back("Front/Color2/Stripe");
    return spec;
  }
  static void DecorateCar(engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas({"tyre_1", "tyre_2"});
    for (auto [path, y] : {std::pair<const char*, float>{"Front/Color1", 0.0f}, {"Front/Color2", 1.0f},
                           {"Front/Color3", 2.0f}}) {
      if (engine::Node* area = model->Find(path)) {
        area->SetLocalPosition({0.0f, y, 0.0f});
        area->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.5f});
      }
    }
    for (const char* part : {"Front/Color1/Door", "Front/Color1/Roof", "Front/Color2/Stripe"}) {
      if (engine::Node* n = model->Find(part)) {
        n->AddComponent<engine::SpriteRenderer>();
        n->SetLocalPosition({0.0f, 0.0f, 2.0f});
      }
    }
    for (auto [path, x] : {std::pair<const char*, float>{"Front/Body/LeftTyre", -WHEEL_X}, {"Front/Body/RightTyre", WHEEL_X}}) {
      engine::Node* wheel = model->Find(path);
      wheel->SetLocalPosition({x, -0.4f, 0.0f});
      wheel->AddComponent<engine::SpriteRenderer>();
      wheel->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
  }
  // A car at (x, 0) with its body (it can be dragged).
  play::CarItem* MakeCar(bool secondLayer = true, const std::string& modelName = "car_1", int32_t tyre = 1,
                         bool firstLayerSprites = true, float x = 0.0f) {
    return WithBody(Make<play::CarItem>(CarKind(modelName, tyre), x, 0.0f, CarSpec(secondLayer, firstLayerSprites),
                                        DecorateCar));
  }

  // True when `clip` was started looping.
  static bool PlayedLooping(const std::string& clip) {
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) {
      if (s.clip == clip && s.loop) return true;
    }
    return false;
  }

  EventLog noted;
};

}  // namespace vehicletest
