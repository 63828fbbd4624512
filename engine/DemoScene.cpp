#include "engine/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"

namespace engine::demo {
namespace {

// The camera shows 7.2 units over the 720-pixel height: 100 pixels a unit, the sheet's own
// pixels per unit, so a sheet sprite at scale 2 shows each texture pixel as 2 x 2 pixels.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kOrthographicSize = 3.6f;
constexpr float kSpriteScale = 2.0f;
constexpr const char* kSheet = "StreamingAssets/assets/test/shapes";

// Depths: the finger ring and the bursts are drawn over every sprite.
constexpr float kRingZ = -1.0f;
constexpr float kBurstZ = -2.0f;
// A touch that moves further than this (pixels) from where it went down is no tap.
constexpr float kTapSlop = 30.0f;
// A burst lives 0.8 seconds at most; its instance goes back to the pool after this.
constexpr float kBurstSeconds = 1.0f;

std::shared_ptr<Sprite> SheetSprite(const char* name) {
  return Resources::Load<Sprite>(std::string(kSheet) + "/" + name);
}

// A flat-coloured sprite of one unit square.
std::shared_ptr<Sprite> PlainSprite(Color32 color) {
  std::shared_ptr<Texture> tex = Texture::Create(4, 4);
  tex->Fill(color);
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f, "plain");
}

Node* AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, const Vector3& position, float scale) {
  Node* node = Node::Create(name);
  node->SetLocalPosition(position);
  node->SetLocalScale({scale, scale, 1.0f});
  node->AddComponent<SpriteRenderer>()->SetSprite(std::move(sprite));
  return node;
}

AudioSource* AddSound(Node* parent, const std::string& name, const char* clipPath) {
  Node* node = Node::Create(name, parent);
  auto* source = node->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(clipPath);
  if (!clip) Log::Warning("demo scene: the sound '%s' is missing", clipPath);
  source->SetClip(clip);
  return source;
}

// Whole pixels, so the bobbing keeps sprites on the pixel grid.
float SnapToPixels(float units) { return std::round(units * kPixelsPerUnit) / kPixelsPerUnit; }

class DemoBob : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(DemoBob, Behaviour)

 public:
  float phase = 0.0f;
  float height = 0.08f;
  Vector3 home;

  void Start() override { home = GetNode()->GetLocalPosition(); }
  void Update() override {
    float offset = SnapToPixels(std::sin(Time::GetTime() * 2.0f + phase) * height);
    GetNode()->SetLocalPosition({home.x, home.y + offset, home.z});
  }
};

// Tints its sprite while its trigger overlaps any other collider.
class DemoOverlapTint : public Component {
  ENGINE_COMPONENT_NO_FIELDS(DemoOverlapTint, Component)

 public:
  Color normalColor = Color::White();
  Color overlapColor{0.45f, 1.0f, 0.45f, 1.0f};

  void OnTriggerEnter2D(Collider2D*) override {
    ++overlaps;
    Refresh();
  }
  void OnTriggerExit2D(Collider2D*) override {
    overlaps = std::max(0, overlaps - 1);
    Refresh();
  }

 private:
  void Refresh() {
    if (auto* r = GetNode()->GetComponent<SpriteRenderer>()) r->SetColor(overlaps > 0 ? overlapColor : normalColor);
  }
  int32_t overlaps = 0;
};

// The scene's touch handling: picks up, drags and drops the draggable, turns other touches
// into taps, and shows the ring under the first finger held on the scene.
class DemoTouches : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(DemoTouches, Behaviour)

 public:
  Ref<Node> draggable;
  Ref<SpriteRenderer> ring;
  Ref<AudioSource> tapSound;
  Ref<AudioSource> popSound;

  void Update() override {
    Camera* camera = Camera::GetMain();
    if (!camera) return;
    for (const Touch& t : Input::GetTouches()) Handle(*camera, t);
    UpdateRing(*camera);
  }

 private:
  struct Finger {
    int32_t id = -1;
    bool overUI = false;  // began over the UI: the scene ignores it
    bool dragging = false;
    Vector2 down;         // screen pixels where it went down
    Vector2 position;     // screen pixels now
    Vector2 grabOffset;   // from the finger to the draggable, world units
  };

  static Vector2 ToWorld(const Camera& camera, const Vector2& screen) {
    Vector3 w = camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y};
  }

  Finger* Find(int32_t id) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers.end() ? nullptr : &*it;
  }

  bool AnyDragging() const {
    return std::any_of(fingers.begin(), fingers.end(), [](const Finger& f) { return f.dragging; });
  }

  void Handle(const Camera& camera, const Touch& t) {
    const Vector2 world = ToWorld(camera, t.position);
    if (t.phase == TouchPhase::Began) {
      Finger f;
      f.id = t.fingerId;
      f.down = f.position = t.position;
      f.overUI = EventSystem::IsPointerOverGameObject(t.fingerId);
      Node* target = draggable.Get();
      if (!f.overUI && target && !AnyDragging()) {
        Ref<Collider2D> hit = Physics2D::OverlapPoint(world);
        if (hit && hit->GetNode() == target) {
          f.dragging = true;
          const Vector3 p = target->GetPosition();
          f.grabOffset = Vector2{p.x, p.y} - world;
          if (AudioSource* s = popSound.Get()) s->Play();
        }
      }
      fingers.push_back(f);
      return;
    }
    Finger* f = Find(t.fingerId);
    if (!f) return;
    f->position = t.position;
    if (f->dragging) {
      if (Node* target = draggable.Get()) {
        const Vector2 p = world + f->grabOffset;
        target->SetPosition({p.x, p.y, target->GetPosition().z});
      }
    }
    if (t.phase == TouchPhase::Ended && !f->overUI && !f->dragging &&
        Vector2::Distance(t.position, f->down) <= kTapSlop) {
      Tap(world);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      fingers.erase(fingers.begin() + (f - fingers.data()));
    }
  }

  void Tap(const Vector2& world) {
    if (AudioSource* s = tapSound.Get()) s->Play();
    if (Node* fx = Pool::Spawn(kBurstPool, {world.x, world.y, kBurstZ})) Pool::Despawn(fx, kBurstSeconds);
  }

  void UpdateRing(const Camera& camera) {
    SpriteRenderer* r = ring.Get();
    if (!r) return;
    auto held = std::find_if(fingers.begin(), fingers.end(), [](const Finger& f) { return !f.overUI; });
    r->SetEnabled(held != fingers.end());
    if (held == fingers.end()) return;
    const Vector2 w = ToWorld(camera, held->position);
    r->GetNode()->SetPosition({w.x, w.y, kRingZ});
  }

  std::vector<Finger> fingers;
};

class DemoPrefs : public Component {
  ENGINE_COMPONENT_NO_FIELDS(DemoPrefs, Component)

 public:
  void OnApplicationFocus(bool hasFocus) override {
    if (!hasFocus) PlayerPrefs::SetInt("demo.focusLost", PlayerPrefs::GetInt("demo.focusLost") + 1);
  }
  void OnApplicationQuit() override { PlayerPrefs::SetInt("demo.lastFrame", Time::GetFrameCount()); }
};

// A button in the top-right corner whose label counts its clicks.
void BuildButton() {
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* btn = Node::Create(kButtonName, canvasNode);
  auto* rt = btn->AddComponent<RectTransform>();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({220, 80});
  rt->SetAnchoredPosition({-24, -24});
  btn->AddComponent<ui::Image>()->SetColor(Color32(255, 214, 80));
  auto* button = btn->AddComponent<ui::Button>();
  Node* labelNode = Node::Create("Label", btn);
  auto* lrt = labelNode->AddComponent<RectTransform>();
  lrt->SetAnchorMin({0, 0});
  lrt->SetAnchorMax({1, 1});
  lrt->SetSizeDelta({0, 0});
  auto* label = labelNode->AddComponent<ui::Text>();
  label->SetText("点我");
  label->SetFontSize(36);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  Ref<ui::Text> labelRef(label);
  // The count lives outside the listener: the event calls copies of its listeners, so a
  // mutable lambda's own state would not last from one click to the next.
  auto count = std::make_shared<int32_t>(0);
  button->onClick.AddListener([labelRef, count] {
    if (labelRef) labelRef->SetText("点了 " + std::to_string(++*count) + " 次");
  });
}

}  // namespace

bool BuildScene() {
  const std::shared_ptr<Sprite> box = SheetSprite("box"), ball = SheetSprite("ball"),
                                triangle = SheetSprite("triangle"), star = SheetSprite("star"),
                                label = SheetSprite("label"), ring = SheetSprite("ring");
  if (!box || !ball || !triangle || !star || !label || !ring) {
    Log::Error("demo scene: the sprites of '%s' are missing from the content folder", kSheet);
    return false;
  }

  Node* cameraNode = Node::Create("Main Camera");
  // Half a pixel off the grid: texel and sprite edges then fall between the points the
  // rasteriser samples, so tiny rounding differences between builds do not move them.
  constexpr float kHalfPixel = 0.5f / kPixelsPerUnit;
  cameraNode->SetLocalPosition({kHalfPixel, kHalfPixel, -6.0f});
  Camera* camera = cameraNode->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(kOrthographicSize);
  camera->SetBackgroundColor(Color32(135, 199, 235));
  cameraNode->AddComponent<DemoPrefs>();

  // Farthest first: the ground, a greeting sign, then three shapes that overlap.
  Node* ground = AddSprite("Ground", PlainSprite(Color32(96, 168, 72)), {0.0f, -2.6f, 5.0f}, 1.0f);
  ground->SetLocalScale({14.0f, 2.0f, 1.0f});
  AddSprite("Sign", label, {-4.2f, 2.3f, 4.0f}, kSpriteScale);

  // Each shape gets a static collider of its outline (sheet pixels / 100, centred).
  Node* boxNode = AddSprite("Box", box, {-2.2f, -0.5f, 3.0f}, kSpriteScale);
  boxNode->AddComponent<BoxCollider2D>()->SetSize({0.52f, 0.52f});
  Node* ballNode = AddSprite("Ball", ball, {-1.4f, -1.0f, 2.0f}, kSpriteScale);
  ballNode->AddComponent<CircleCollider2D>()->SetRadius(0.28f);
  Node* triangleNode = AddSprite("Triangle", triangle, {-0.6f, -0.6f, 1.0f}, kSpriteScale);
  triangleNode->AddComponent<PolygonCollider2D>()->SetPoints({{0.0f, 0.27f}, {0.28f, -0.26f}, {-0.28f, -0.26f}});
  const float phases[] = {0.0f, 2.1f, 4.2f};
  Node* stack[] = {boxNode, ballNode, triangleNode};
  for (int32_t i = 0; i < 3; ++i) stack[i]->AddComponent<DemoBob>()->phase = phases[i];

  // The draggable star: a trigger on a kinematic body, so it reports overlaps with the
  // static shapes while code moves it.
  Node* starNode = AddSprite(kDraggableName, star, {2.6f, -0.4f, 0.0f}, kSpriteScale);
  starNode->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  auto* starCollider = starNode->AddComponent<CircleCollider2D>();
  starCollider->SetRadius(0.3f);
  starCollider->SetIsTrigger(true);
  starNode->AddComponent<DemoOverlapTint>();

  Node* ringNode = AddSprite("FingerRing", ring, {0.0f, 0.0f, kRingZ}, kSpriteScale);
  auto* ringRenderer = ringNode->GetComponent<SpriteRenderer>();
  ringRenderer->SetEnabled(false);

  if (!Pool::HasPool(kBurstPool)) {
    std::shared_ptr<Prefab> burst = Resources::Load<Prefab>(kBurstPool);
    if (!burst) Log::Warning("demo scene: the prefab '%s' is missing; taps show no burst", kBurstPool);
    PoolOptions options;
    options.preloadAmount = 2;
    options.limitAmount = 12;
    if (burst) Pool::CreatePool(kBurstPool, burst, options);
  }

  Node* touchesNode = Node::Create("Touches");
  auto* touches = touchesNode->AddComponent<DemoTouches>();
  touches->draggable = starNode;
  touches->ring = ringRenderer;
  touches->tapSound = AddSound(touchesNode, "TapSound", "StreamingAssets/assets/test/tap");
  touches->popSound = AddSound(touchesNode, "PopSound", "StreamingAssets/assets/test/pop");

  BuildButton();
  return true;
}

void RegisterScenes(Engine& engine) { engine.RegisterScene(0, "Demo", [] { return BuildScene(); }); }

}  // namespace engine::demo
