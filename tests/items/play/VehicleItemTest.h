#pragma once
// The fixture of the vehicle tests: the play items' fixture with the place's scene number
// changeable, taps at a point of an item, and the carriers' global events noted with the
// game time at which they came.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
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

class VehicleItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    for (const std::string* name : {&core::GameEvent::CAN_TOUCH_UI, &core::GameEvent::CAN_TOUCH_SCENE,
                                    &core::GameEvent::CHANGE_SCENE_BY_ESTATE_CAR,
                                    &core::GameEvent::CHANGE_SCENE_BY_CABLE_CAR, &core::GameEvent::REMOVE_ITEM}) {
      core::GlobalEventSystem::Bind(*name, core::MakeHandler(&log, &EventLog::OnEvent));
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

  EventLog log;
};

}  // namespace vehicletest
