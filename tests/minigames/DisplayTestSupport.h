#pragma once
// The fixture of the display's tests: a display model built in the case (the model with its
// up button and the nine inactive screen templates, every tapped piece with a box collider
// on the default layer and a sprite), the display placed in the scene, a pooled blink
// effect, and a finger that taps pieces where they are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GamePoolManager.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ShaderConst.h"
#include "engine/Collider2D.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "minigames/OperationComponent.h"
#include "minigames/OperationDisplayerItem.h"
#include "tests/items/framework/ItemClassTest.h"

namespace minitest {

using minigames::OperationDisplayerItem;
using Type = OperationDisplayerItem::Type;

// What a case changes of the display's model.
struct DisplaySpec {
  // "Box" slots of the germ game.
  int32_t germBoxes = 6;
  // The needle game's wound numbers; it counts its wounds as its children less three.
  std::vector<int32_t> needleWounds{1, 2, 3, 4, 5, 6, 7};
  // Children of the needle game besides the wounds, "BtnBack" and "Needle".
  std::vector<std::string> needleOthers{"Back"};
};

// The templates' local place and scale under the model, which each copy takes.
inline constexpr engine::Vector3 SCREEN_POSITION{0.1f, -0.2f, -0.001f};
inline constexpr engine::Vector3 SCREEN_SCALE{0.9f, 0.9f, 1.0f};
// Where the game screens' back button and the display's up button sit.
inline constexpr engine::Vector2 BACK_AT{-2.6f, 3.6f};
inline constexpr engine::Vector2 UP_AT{2.6f, 3.6f};
// The liquid sprite's rectangle in its 64-pixel-high texture.
inline constexpr engine::Rect WATER_RECT{0.0f, 16.0f, 8.0f, 32.0f};

inline engine::Node* Node(engine::Node* parent, const std::string& name, float x, float y, bool active = true) {
  engine::Node* node = engine::Node::Create(name, parent);
  node->SetLocalPosition({x, y, 0.0f});
  node->SetActive(active);
  return node;
}

inline engine::SpriteRenderer* AddSprite(engine::Node* node) {
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(8, 8), engine::Rect(0, 0, 8, 8), {0.5f, 0.5f},
                                           100.0f, node->GetName()));
  return sprite;
}

// A tapped piece: a sprite and a box collider of that size on the default layer.
inline engine::Node* Piece(engine::Node* parent, const std::string& name, float x, float y, float w = 0.4f,
                           float h = 0.4f) {
  engine::Node* node = Node(parent, name, x, y);
  AddSprite(node);
  node->AddComponent<engine::BoxCollider2D>()->SetSize({w, h});
  return node;
}

// An inactive template of a screen under the model, with its back button for a game.
inline engine::Node* Screen(engine::Node* model, const std::string& name, bool backButton = true) {
  engine::Node* screen = Node(model, name, SCREEN_POSITION.x, SCREEN_POSITION.y, false);
  screen->SetLocalPosition(SCREEN_POSITION);
  screen->SetLocalScale(SCREEN_SCALE);
  if (backButton) Piece(screen, "BtnBack", BACK_AT.x, BACK_AT.y);
  return screen;
}

inline void BuildGames(engine::Node* model, const DisplaySpec& spec) {
  engine::Node* menu = Screen(model, "Main", false);
  for (int32_t i = 0; i < 8; ++i) {
    Piece(menu, std::to_string(i + 1), -1.8f + 1.2f * static_cast<float>(i % 4), i < 4 ? 1.0f : -1.0f, 0.6f, 0.6f);
  }

  engine::Node* germs = Screen(model, "Game1");
  for (int32_t i = 0; i < spec.germBoxes; ++i) {
    Node(germs, "Box" + std::to_string(i + 1), -2.0f + 1.3f * static_cast<float>(i % 3), i < 3 ? 1.5f : -1.5f);
  }
  Piece(germs, "GermDemo", 0.0f, 0.0f, 0.3f, 0.3f)->SetActive(false);

  engine::Node* sutures = Screen(model, "Game2");
  for (int32_t n = 1; n <= 3; ++n) {
    engine::Node* wound = Piece(sutures, "Wound" + std::to_string(n), 0.0f, 0.0f, 0.3f, 0.3f);
    Node(wound, "Complete", 0.0f, 0.0f, false);
  }
  AddSprite(Node(sutures, "SutureDemo", 0.0f, 0.0f, false));

  engine::Node* wiping = Screen(model, "Game3");
  Piece(wiping, "CottonBall", 0.0f, -2.0f, 0.4f, 0.4f);
  for (int32_t n = 1; n <= 4; ++n) Piece(wiping, "Wound" + std::to_string(n), 0.0f, 0.0f, 0.8f, 0.8f);

  for (const char* name : {"Game4", "Game8"}) {
    engine::Node* tiles = Screen(model, name);
    Piece(tiles, "Tile1", 0.0f, 0.0f, 0.3f, 0.3f);
    Piece(tiles, "Tile1Box", 0.5f, 0.5f, 0.3f, 0.3f);
    Piece(tiles, "Tile2", 0.0f, 0.0f, 0.3f, 0.3f);
    Piece(tiles, "Tile2Box", -0.5f, -0.5f, 0.3f, 0.3f);
  }

  engine::Node* pairs = Screen(model, "Game5");
  Piece(pairs, "Tile1A", 0.0f, 2.0f, 0.2f, 0.4f);
  Piece(pairs, "Tile1B", 0.0f, 1.0f, 0.2f, 0.4f);
  Piece(pairs, "Tile2A", 0.0f, 0.0f, 0.2f, 0.4f);
  Piece(pairs, "Tile2B", 0.0f, -1.0f, 0.2f, 0.4f);

  engine::Node* injection = Screen(model, "Game6");
  engine::Node* syringe = Piece(injection, "NeedleTubing", 1.0f, 0.0f, 0.4f, 0.4f);
  engine::Node* water = Node(syringe, "WaterFill", 0.0f, 0.0f);
  auto* liquid = water->AddComponent<engine::SpriteRenderer>();
  liquid->SetSprite(engine::Sprite::Create(engine::Texture::Create(8, 64), WATER_RECT, {0.5f, 0.5f}, 100.0f, "water"));
  auto fill = engine::Material::Create(core::ShaderConst::FILL);
  fill->SetFloat("_Fill", 1.0f);
  liquid->SetSharedMaterial(fill);
  engine::Node* pole = Piece(syringe, "Pole", 0.0f, 3.955f, 0.3f, 0.3f);
  // Pulled only once the syringe is locked.
  pole->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  Node(injection, "Target", 0.0f, 0.0f);

  engine::Node* needles = Screen(model, "Game7");
  Piece(needles, "Needle", 0.0f, 0.0f, 0.2f, 0.3f)->SetActive(false);
  for (const std::string& other : spec.needleOthers) Node(needles, other, 0.0f, 0.0f);
  for (int32_t n : spec.needleWounds) {
    const int32_t i = n - 1;
    engine::Node* wound = Node(needles, "Wound" + std::to_string(n), -2.0f + 1.0f * static_cast<float>(i % 4),
                               i < 4 ? 2.0f : -1.0f, false);
    engine::Node* point = Node(wound, "Point", 0.3f, 0.0f);
    AddSprite(Node(point, "Sprite", 0.0f, 0.0f));
  }
}

class DisplayTest : public itemtest::ItemClassTest {
 protected:
  void SetUp() override {
    itemtest::ItemClassTest::SetUp();
    engine::Node* fx = engine::Node::Create(core::EffectConst::BLINK_1);
    fx->AddComponent<engine::ParticleSystem>();
    fx->SetActive(false);
    core::GamePoolManager::Instance().InitPrefabPool(BlinkPath(), fx, 1, 20, 20, 1);
  }

  static std::string BlinkPath() { return core::PathConst::EFFECT + core::EffectConst::BLINK_1; }
  static int32_t BlinksShown() { return engine::Pool::GetSpawnedCount(BlinkPath()); }

  // The display at the origin, its model up at the authored height.
  OperationDisplayerItem* MakeDisplay(const DisplaySpec& spec = {}) {
    engine::Node* root = engine::Node::Create("Displayer", layer);
    engine::Node* model = Node(root, "Model", 0.0f, OperationDisplayerItem::MAX_Y);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({6.0f, 8.0f});
    Piece(model, "BtnUp", UP_AT.x, UP_AT.y);
    BuildGames(model, spec);
    auto kind = itemtest::MakeKind("displayer", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::OPERATION_DISPLAYER;
      k.canDrag = false;
    });
    display = PlaceRoot<OperationDisplayerItem>(root, kind, 0.0f, 0.0f);
    return display;
  }

  float ModelY() const { return display->model->GetLocalPosition().y; }
  engine::Node* ScreenNode() const { return display->selectObj.Get(); }
  template <class T>
  T* ScreenAs() const {
    return dynamic_cast<T*>(display->selectScript.Get());
  }
  // The current screen's piece at a slash path.
  engine::Node* Part(const std::string& path) const {
    engine::Node* screen = ScreenNode();
    return screen ? screen->Find(path) : nullptr;
  }

  // ---- the finger on the display ----
  void DownAt(engine::Vector2 p) { Down(display, p.x, p.y); }
  void DownOn(const engine::Node* node) {
    const engine::Vector3 p = node->GetPosition();
    DownAt({p.x, p.y});
  }
  void MoveBy(float dx, float dy) { Move(finger.curPos.x + dx, finger.curPos.y + dy); }
  void TapAt(engine::Vector2 p) {
    DownAt(p);
    Frames(1);
    Up();
    // Past the sound manager's repeat guard and the double-tap time.
    Frames(15);
  }
  void TapOn(const engine::Node* node) {
    const engine::Vector3 p = node->GetPosition();
    TapAt({p.x, p.y});
  }
  // Opens the display at once and taps the menu's option of `game`.
  void OpenGame(Type game) {
    if (display->type == Type::None) display->SetRunningState();
    if (display->type != Type::Main) display->ChangeType(Type::Main);
    TapOn(Part(std::to_string(static_cast<int32_t>(game) - 1)));
  }

  OperationDisplayerItem* display = nullptr;
};

}  // namespace minitest
