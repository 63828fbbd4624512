// One frame (update, late update, render to a 1280 x 720 software target) of a scene of
// sprites under nested nodes, ten children per parent.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

namespace {

using namespace engine;

// Turns its node a little every frame, so world matrices change under the parents.
class Spinner : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Spinner, Behaviour)

 public:
  void Update() override {
    Vector3 e = GetNode()->GetLocalEulerAngles();
    GetNode()->SetLocalEulerAngles({0.0f, 0.0f, e.z + 0.5f});
  }
  void LateUpdate() override {
    Vector3 p = GetNode()->GetLocalPosition();
    // Writes the position back as it was read, so the late pass calls the setter without moving
    // the node.
    GetNode()->SetLocalPosition({p.x, p.y, p.z});
  }
};

// Fills the tree depth first. remaining is one counter shared by the whole recursion, so a branch
// takes all it can before the next sibling starts: with 100 sprites and depth 3, the root's first
// child and its subtree hold all of them.
void BuildLevel(Node* parent, int32_t depth, int32_t& remaining, const std::vector<std::shared_ptr<Sprite>>& sprites) {
  for (int32_t i = 0; i < 10 && remaining > 0; ++i) {
    Node* n = Node::Create("Item", parent);
    n->SetLocalPosition({Random::Range(-5.0f, 5.0f), Random::Range(-3.0f, 3.0f), Random::Range(-0.5f, 0.5f)});
    // Every fourth item faces left, as items mirror by their direction.
    const float facing = remaining % 4 == 0 ? -1.0f : 1.0f;
    n->SetLocalScale({facing, 1.0f, 1.0f});
    // Nodes that may get children shrink to 0.6 and stay closer to their parent. Scales multiply
    // downwards, so a leaf under three of them shows at 0.6 x 0.6 x 0.6 = 0.216, and a mirrored
    // parent mirrors its subtree.
    if (depth > 0) {
      n->SetLocalScale({0.6f * facing, 0.6f, 1.0f});
      n->SetLocalPosition({Random::Range(-2.0f, 2.0f), Random::Range(-1.5f, 1.5f), Random::Range(-0.1f, 0.1f)});
    }
    auto* r = n->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites[static_cast<size_t>(remaining) % sprites.size()]);
    r->SetSortingOrder(remaining % 3);
    if (remaining % 10 == 0) n->AddComponent<Spinner>();
    // Counted down before the recursion, so the children go on from the next number and no number
    // is used twice.
    --remaining;
    if (depth > 0) BuildLevel(n, depth - 1, remaining, sprites);
  }
}

void BM_RenderFrame(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.width = 1280;
  opts.height = 720;
  Engine engine(opts);
  GraphicsSystem& graphics = engine.GetSystem<GraphicsSystem>();
  graphics.InitHeadless(1280, 720);
  Node* cam = Node::Create("Main Camera");
  cam->SetPosition({0.0f, 0.0f, -6.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(3.6f);  // 100 pixels per unit

  // A few 32 x 32 sheets, as items share atlases.
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int32_t k = 0; k < 4; ++k) {
    auto t = Texture::Create(64, 64);
    for (int32_t y = 0; y < 64; ++y) {
      for (int32_t x = 0; x < 64; ++x) {
        // x * 4 and y * 4 reach 252 at most and k * 60 reaches 180, so the casts to a byte lose
        // nothing.
        t->SetPixel32(x, y, Color32(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(k * 60),
                                    (x + y) % 7 == 0 ? 0 : 255));
      }
    }
    t->Apply();
    for (int32_t s = 0; s < 4; ++s) {
      sprites.push_back(Sprite::Create(t, Rect(static_cast<float>(s % 2) * 32.0f, static_cast<float>(s / 2) * 32.0f, 32, 32)));
    }
  }
  // At depth 3 one root takes up to 10 + 100 + 1000 + 10000 = 11110 sprites, so a second root is
  // made only for a larger count.
  int32_t remaining = count;
  while (remaining > 0) {
    Node* root = Node::Create("Root");
    BuildLevel(root, 3, remaining, sprites);
  }
  // Run before the timed loop, so that work done only in the first frames stays out of the result.
  engine.RunFrames(3);
  for (auto _ : state) {
    engine.RunFrame();
  }
  state.counters["renderers"] = graphics.GetLastStats().renderers;
  state.counters["batches"] = graphics.GetLastStats().batches;
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
