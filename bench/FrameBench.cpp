// One whole frame of the first place furnished with 300 items and four characters (kinds
// character1 to character4 of the built content, plain items until their own code lands),
// one item dragged to and fro by a synthetic finger: touch routing, item updates, trigger
// contacts, depth sorting and rendering to the 1280 x 720 software target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/GameBenchSupport.h"
#include "core/Compressor.h"
#include "core/SaveManager.h"
#include "engine/AtomicFile.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemArchiveData.h"
#include "scene/Scene.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int32_t ITEMS = 300;
constexpr int32_t CHARACTERS = 4;
constexpr uint32_t DRAGGED_INDEX = 1001;
constexpr float FLOOR_Y = 0.8f;
constexpr float CAMERA_X = 10.24f;
// Small kinds of the demo content, spread along the floor of the place.
const char* const KINDS[] = {"apple",   "ball",        "banana",      "bread",       "carrot",    "book_red",
                             "book_blue", "book_green", "teddy_bear", "football",    "plate",     "milk_carton",
                             "pill_bottle", "thermometer", "bandage",  "spade",       "sand_bucket", "globe",
                             "flower_pot", "watering_can", "knife"};

Json Record(uint32_t index, const std::string& kind, float x, float y) {
  Json r;
  r["0"] = index;
  r["54"] = 1;
  r["1"] = kind;
  r["4"] = 0;
  r["5"] = 1;
  r["2"] = scene::ItemArchiveData::FormatFixed(x, 5);
  r["3"] = scene::ItemArchiveData::FormatFixed(y, 5);
  return r;
}

// The saved world the game starts on: the items on the first place's floor (the dragged
// ball first, in the middle of the view), the characters in the storage box list.
void WriteWorld(const std::filesystem::path& folder) {
  Json items = Json::array();
  items.push_back(Record(DRAGGED_INDEX, "ball", CAMERA_X, FLOOR_Y));
  const int32_t kinds = static_cast<int32_t>(std::size(KINDS));
  for (int32_t i = 1; i < ITEMS; ++i) {
    float x = 0.6f + 18.0f * static_cast<float>(i) / static_cast<float>(ITEMS);
    // A gap around the ball, so that the finger finds it on top.
    if (x > CAMERA_X - 0.6f) x += 1.2f;
    items.push_back(Record(DRAGGED_INDEX + static_cast<uint32_t>(i), KINDS[i % kinds], x, FLOOR_Y));
  }
  Json characters = Json::array();
  for (int32_t i = 0; i < CHARACTERS; ++i) {
    characters.push_back(Record(DRAGGED_INDEX + static_cast<uint32_t>(ITEMS + i), "character" + std::to_string(i + 1),
                                3.0f + 4.5f * static_cast<float>(i), FLOOR_Y));
  }
  Json root;
  root["mapsData"] = Json::array({{{"key", "1"}, {"data", std::move(items)}}});
  root["sbData"] = std::move(characters);
  root["elevatorData"] = Json::array();
  root["estateCarData"] = Json::array();
  root["cableCarData"] = Json::array();
  root["mapBasicDataJson"] = {{"maxItemIndex", DRAGGED_INDEX + ITEMS + CHARACTERS},
                              {"mapBasicData", Json::array({{{"mapId", 1}, {"cameraX", CAMERA_X}}})}};
  const std::vector<uint8_t> archive = core::Compressor::Compress(root.dump());
  std::string error;
  engine::AtomicFile::Write((folder / core::SaveManager::ARCHIVE_KEY).string(), archive, error);
  // The archive format this world is in; without it the game starts a new world.
  const std::string prefs =
      R"({"format": 1, "values": {"gameVersion": {"type": "string", "value": "1.0"},)"
      R"( "isEnterFreeScene": {"type": "int", "value": 1}}})";
  engine::AtomicFile::Write((folder / "prefs.json").string(), std::vector<uint8_t>(prefs.begin(), prefs.end()),
                            error);
}

// Arg 1: rectangle copies by the engine's own blitter (the game's path); 0: by SDL's software
// back-end, for comparison on the same frames.
void UseBlitter(benchmark::State& state) {
  const bool direct = state.range(0) != 0;
  engine::GraphicsSystem::Get().SetDirectBlit(direct);
  state.SetLabel(direct ? "engine blitter" : "SDL software back-end");
}

void BM_PlaceFrame(benchmark::State& state) {
  gamebench::GameRun run(WriteWorld);
  UseBlitter(state);
  if (!run.ok || !run.RunUntilShown("MainView")) return state.SkipWithError("the title screen did not show");
  run.Tap(gamebench::START_X, gamebench::START_Y);
  if (!run.RunUntilShown("MapView")) return state.SkipWithError("the map did not show");
  run.Tap(gamebench::PLACE_X, gamebench::PLACE_Y);
  if (!run.RunUntilShown("GameView")) return state.SkipWithError("the place did not show");

  scene::Scene& place = scene::Scene::Instance();
  int32_t items = 0, characters = 0;
  for (const engine::Ref<items::BaseItem>& item : place.items) {
    if (!item || !item->archiveData || !item->archiveData->itemData) continue;
    if (item->archiveData->itemData->scriptType == 1) {
      ++characters;
    } else {
      ++items;
    }
  }
  engine::Ref<items::BaseItem> dragged(place.GetItem(DRAGGED_INDEX));
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!dragged || !camera) return state.SkipWithError("no ball to drag");
  // The ball's model centre, in top-left pixels.
  const engine::Vector3 world = dragged.Get()->GetPosition() + engine::Vector3(0.0f, 0.3f, 0.0f);
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const float x0 = screen.x;
  const float y0 = static_cast<float>(gamebench::HEIGHT) - screen.y;
  run.Input().QueueTouch(engine::RawTouchKind::Down, 0, x0, y0);
  run.Frame();
  run.Frame();

  int64_t frame = 0;
  for (auto _ : state) {
    // To and fro over 400 pixels in four seconds, a little up and down.
    const float t = static_cast<float>(frame++) / 60.0f;
    const float x = x0 + 200.0f * std::sin(t * 1.5707964f);
    const float y = y0 - 150.0f - 50.0f * std::sin(t * 3.1415927f);
    run.Input().QueueTouch(engine::RawTouchKind::Move, 0, x, y);
    run.Frame();
  }
  state.counters["items"] = items;
  state.counters["characters"] = characters;
  state.counters["dragging"] = dragged && dragged.Get()->isDrag ? 1 : 0;
  run.Input().QueueTouch(engine::RawTouchKind::Up, 0, x0, y0);
  run.Frame();
}

// One frame of the title screen, its buttons idle.
void BM_TitleFrame(benchmark::State& state) {
  gamebench::GameRun run;
  UseBlitter(state);
  if (!run.ok || !run.RunUntilShown("MainView")) return state.SkipWithError("the title screen did not show");
  // Past the curtain's opening.
  for (int32_t i = 0; i < 120; ++i) run.Frame();
  for (auto _ : state) run.Frame();
}

BENCHMARK(BM_PlaceFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_TitleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
