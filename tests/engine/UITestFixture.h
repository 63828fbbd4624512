#pragma once
// A headless engine with a software target and a screen-space canvas, plus helpers to build
// UI nodes, inject touches (screen pixels, origin bottom-left) and read screen pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FontRaster.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/UIWidgets.h"

namespace engine::uitest {

inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float tolerance = 0.01f) {
  if (std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance || std::abs(a.width - b.width) > tolerance ||
      std::abs(a.height - b.height) > tolerance) {
    return ::testing::AssertionFailure() << "got (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") expected (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                         << ")";
  }
  return ::testing::AssertionSuccess();
}

class UIFixture : public ::testing::Test {
 protected:
  // Target size; a test may change these before calling Start (SetUp uses them).
  int32_t width = 200;
  int32_t height = 100;

  void SetUp() override { Start(width, height); }
  void TearDown() override {
    eng.reset();
    // Fonts stay open for the process otherwise; closing them keeps leak checks quiet.
    FontRaster::ClearCache();
  }

  void Start(int32_t w, int32_t h) {
    eng.reset();
    width = w;
    height = h;
    EngineOptions opts;
    opts.fixedDeltaTime = 1.0f / 60.0f;
    opts.seed = 1;
    opts.width = w;
    opts.height = h;
    eng = std::make_unique<Engine>(opts);
    graphics = &eng->GetSystem<GraphicsSystem>();
    ASSERT_TRUE(graphics->InitHeadless(w, h));
    input = &eng->GetSystem<InputSystem>();
  }

  // A root canvas at one canvas unit per pixel, unless a reference resolution is given.
  Canvas* MakeCanvas(const std::string& name = "Canvas", int32_t sortingOrder = 0) {
    Node* n = Node::Create(name);
    auto* c = n->AddComponent<Canvas>();
    c->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    c->SetScaleFactor(1.0f);
    c->SetSortingOrder(sortingOrder);
    return c;
  }

  // A rectangle anchored at the parent's lower-left corner: `r` is its place in the parent
  // rectangle (canvas pixels when the parent is the canvas).
  static RectTransform* Place(Node* n, const Rect& r) {
    auto* rt = n->GetComponent<RectTransform>();
    if (!rt) rt = n->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
  }

  static ui::Image* MakeImage(Node* parent, const std::string& name, const Rect& r, const Color& color) {
    Node* n = Node::Create(name, parent);
    Place(n, r);
    auto* img = n->AddComponent<ui::Image>();
    img->SetColor(color);
    return img;
  }

  static std::shared_ptr<Sprite> SolidSprite(int32_t w, int32_t h, Color32 color) {
    auto t = Texture::Create(w, h);
    t->Fill(color);
    t->SetFilterMode(FilterMode::Point);
    t->Apply();
    return Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  }

  // ---- touches, in screen pixels with the origin at the bottom-left ----
  void Down(int64_t finger, float x, float y) { input->QueueTouch(RawTouchKind::Down, finger, x, static_cast<float>(height) - y); }
  void Move(int64_t finger, float x, float y) { input->QueueTouch(RawTouchKind::Move, finger, x, static_cast<float>(height) - y); }
  void Up(int64_t finger, float x, float y) { input->QueueTouch(RawTouchKind::Up, finger, x, static_cast<float>(height) - y); }
  // Press and release at one point over two frames.
  void Tap(float x, float y) {
    Down(1, x, y);
    Frame();
    Up(1, x, y);
    Frame();
  }

  void Frame() { eng->RunFrame(); }
  // Renders one frame and reads the screen.
  void Render() {
    eng->RunFrame();
    screen = graphics->ReadPixels();
  }
  // The screen pixel at (x, y), y from the bottom.
  Color32 At(int32_t x, int32_t y) const { return screen.GetPixel(x, height - 1 - y); }

  std::unique_ptr<Engine> eng;
  GraphicsSystem* graphics = nullptr;
  InputSystem* input = nullptr;
  engine::Image screen;
};

// Records every event a node receives, in order.
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  ENGINE_COMPONENT_NO_FIELDS(EventRecorder, Component)

 public:
  std::vector<std::string> events;
  std::vector<Vector2> dragDeltas;
  std::vector<Vector2> dragPositions;

  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { events.push_back("init"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    dragDeltas.push_back(e.delta);
    dragPositions.push_back(e.position);
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

}  // namespace engine::uitest
