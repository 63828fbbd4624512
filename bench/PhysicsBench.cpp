// Per-frame physics cost of a scene of N items while one of them is dragged across the
// others: syncing the moved collider, the trigger contacts of the fixed step and the point
// query under the finger. A broad phase keeps this close to linear in N (only the moved
// collider is rebuilt; the rest is a cheap check per collider).
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Joint2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace {

using engine::BodyType;
using engine::Node;
using engine::Vector2;

constexpr float kSpacing = 0.8f;  // unit boxes 0.8 apart: each overlaps its neighbours
constexpr int32_t kItemLayer = 9;

struct DragScene {
  std::unique_ptr<engine::Engine> engine;
  Node* dragged = nullptr;
  int32_t columns = 1;

  explicit DragScene(int32_t count, bool withRope) {
    engine::EngineOptions opts;
    opts.fixedDeltaTime = 1.0f / 60.0f;
    engine = std::make_unique<engine::Engine>(opts);
    engine->GetTimeState().fixedDeltaTime = 1.0f / 60.0f;
    columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int32_t i = 0; i < count; ++i) {
      // Like a scene item: a kinematic body on the root, the box collider on its model.
      Node* item = Node::Create("item");
      item->SetPosition({static_cast<float>(i % columns) * kSpacing, static_cast<float>(i / columns) * kSpacing, 0.0f});
      item->AddComponent<engine::Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
      Node* model = Node::Create("Model", item);
      model->SetLayer(kItemLayer);
      auto* box = model->AddComponent<engine::BoxCollider2D>();
      if (i == 0) {
        box->SetIsTrigger(true);
        dragged = item;
      }
    }
    if (withRope) {
      // A rope keeps the simulation running, so every collider is mirrored in it too.
      Node* top = Node::Create("rope");
      top->SetPosition({-5.0f, 5.0f, 0.0f});
      engine::Rigidbody2D* previous = top->AddComponent<engine::Rigidbody2D>();
      previous->SetBodyType(BodyType::Kinematic);
      for (int32_t k = 1; k <= 4; ++k) {
        Node* link = Node::Create("link");
        link->SetPosition({-5.0f, 5.0f - 0.5f * static_cast<float>(k), 0.0f});
        auto* rb = link->AddComponent<engine::Rigidbody2D>();
        auto* hinge = link->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(previous);
        hinge->SetAnchor({0.0f, 0.25f});
        previous = rb;
      }
    }
    engine->RunFrame();
  }

  // A finger path that sweeps back and forth over the whole grid.
  Vector2 PathAt(int64_t frame) const {
    const float extent = static_cast<float>(columns - 1) * kSpacing;
    const float t = static_cast<float>(frame % 2000) / 1000.0f;  // 0..2
    const float u = t <= 1.0f ? t : 2.0f - t;
    const float rows = 6.0f;
    return {u * extent, std::fmod(u * rows, 1.0f) * extent};
  }
};

size_t DragFrame(DragScene& scene, int64_t frame);

void RunDrag(benchmark::State& state, bool withRope) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  DragScene scene(count, withRope);
  int64_t frame = 0;
  int64_t hits = 0;
  for (auto _ : state) hits += static_cast<int64_t>(DragFrame(scene, frame++));
  const auto& stats = scene.engine->GetSystem<engine::PhysicsSystem>().GetStats();
  state.counters["contacts"] = stats.contacts;
  state.counters["hitsPerQuery"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(frame));
  state.counters["nsPerItem"] = benchmark::Counter(static_cast<double>(count),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  state.SetComplexityN(count);
}

void BM_DragAcrossItems(benchmark::State& state) { RunDrag(state, false); }
void BM_DragAcrossItemsWithRope(benchmark::State& state) { RunDrag(state, true); }

// The landing search of a drop: sixteen rays and up to fifty growing box casts, with no
// transform change between them.
size_t LandingSearch() {
  const int32_t mask = engine::LayerMask::GetMask({kItemLayer});
  const Vector2 start{-3.0f, -3.0f};  // outside the grid, so the casts grow for a while
  size_t found = 0;
  for (int32_t i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / 16.0f;
    found += engine::Physics2D::RaycastAll(start, {std::cos(a), std::sin(a)}, 20.0f, mask).size();
  }
  for (int32_t s = 2; s <= 100; s += 2) {
    auto hits = engine::Physics2D::BoxCastAll(start, {static_cast<float>(s), static_cast<float>(s)}, 0.0f, {0, 0},
                                              15.0f, mask);
    found += hits.size();
    if (hits.size() > 8) break;
  }
  return found;
}

void BM_LandingSearch(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  DragScene scene(count, false);
  for (auto _ : state) benchmark::DoNotOptimize(LandingSearch());
  state.SetComplexityN(count);
}

// One frame of a drag: the dragged item follows the finger, the frame runs, the point query.
size_t DragFrame(DragScene& scene, int64_t frame) {
  const int32_t mask = engine::LayerMask::GetMask({kItemLayer});
  Vector2 finger = scene.PathAt(frame);
  scene.dragged->SetPosition({finger.x, finger.y, 0.0f});
  scene.engine->RunFrame();
  return engine::Physics2D::OverlapPointAll(finger, mask).size();
}

// Microseconds per call of `work`: the best of five runs of `rounds` calls, so that other
// load on the machine counts as little as it can.
template <class F>
double MicrosPerCall(int32_t rounds, F&& work) {
  double best = 0.0;
  int32_t call = 0;
  for (int32_t run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < rounds; ++i) work(call++);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const double each = spent.count() / static_cast<double>(rounds);
    if (run == 0 || each < best) best = each;
  }
  return best;
}

// The judged ratios, measured side by side: the landing search at 10,000 items against 100
// (within 5), and a drag with a rope alive at 10,000 items against 1,000 (at most 10: linear).
// Each engine is current only while its scene exists, so the scenes take turns.
void BM_QueryScaling(benchmark::State& state) {
  double landing100 = 0.0;
  double landing10000 = 0.0;
  double rope1000 = 0.0;
  double rope10000 = 0.0;
  for (auto _ : state) {
    auto search = [](int32_t) { benchmark::DoNotOptimize(LandingSearch()); };
    {
      DragScene scene(100, false);
      landing100 = MicrosPerCall(200, search);
    }
    {
      DragScene scene(10000, false);
      landing10000 = MicrosPerCall(200, search);
    }
    {
      DragScene scene(1000, true);
      rope1000 = MicrosPerCall(200, [&](int32_t i) { benchmark::DoNotOptimize(DragFrame(scene, i)); });
    }
    {
      DragScene scene(10000, true);
      rope10000 = MicrosPerCall(200, [&](int32_t i) { benchmark::DoNotOptimize(DragFrame(scene, i)); });
    }
  }
  state.counters["landing100_us"] = landing100;
  state.counters["landing10000_us"] = landing10000;
  state.counters["landingRatio"] = landing10000 / landing100;
  state.counters["ropeDrag1000_us"] = rope1000;
  state.counters["ropeDrag10000_us"] = rope10000;
  state.counters["ropeDragRatio"] = rope10000 / rope1000;
}

BENCHMARK(BM_DragAcrossItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_DragAcrossItemsWithRope)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_LandingSearch)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_QueryScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
