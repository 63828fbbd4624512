#pragma once
// The fixture of the home items' tests: the generic items' fixture (models finished before
// the class's Init, pooled effects, reloads) with saved records made up by a case, cups
// carried under outlets, looping sounds and angles.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"
#include "items/framework/CupItem.h"
#include "scene/ItemArchiveData.h"
#include "tests/items/framework/DressedItemTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace hometest {

using itemtest::AddSizedBox;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using playtest::Decorate;

inline bool SameRgb(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// An angle in degrees brought into [0, 360).
inline float Degrees(float angle) {
  float d = std::fmod(angle, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d;
}

class HomeItemTest : public playtest::PlayItemTest {
 protected:
  // An empty draggable cup at (x, 0) whose liquid sprite is on "WaterFill".
  items::CupItem* MakeCup(float x) {
    auto kind = MakeKind("cup", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::CUP;
      k.canDrag = true;
      k.bodyColor = {255, 255, 255, 255};
      k.parmsVal = {"0"};
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    spec.children = {"WaterFill"};
    auto* cup = Make<items::CupItem>(kind, x, 0.0f, spec, [this](engine::Node* root) {
      auto* sprite = root->Find("Model/WaterFill")->AddComponent<engine::SpriteRenderer>();
      sprite->SetSprite(engine::Sprite::Create(liquidTexture, engine::Rect(0, 0, 16, 16)));
    });
    cup->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    return cup;
  }
  // Picks the cup up and holds its model on `target` for `frames` frames.
  void HoldAt(items::CupItem* cup, engine::Vector3 target, int32_t frames = 10) {
    const engine::Vector3 p = cup->GetPosition();
    if (!cup->isDrag) Down(cup, p.x, p.y);
    Move(target.x, target.y - cup->model->GetLocalPosition().y);
    Frames(frames);
  }
  // A quick touch at a world point on the item.
  void TapAt(items::BaseItem* item, float x, float y) {
    Down(item, x, y);
    Frames(1);
    Up();
  }
  // A small plain item of its own kind at (x, y) in the scene.
  items::BaseItem* MakeThing(const std::string& id, float x, float y) {
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    return Make<items::BaseItem>(MakeKind(id, [](scene::ItemData& k) { k.placeType = 1; }), x, y, spec);
  }
  // A draggable item of its own kind at (x, y), riding a kinematic body as the scene gives it.
  items::BaseItem* MakeDraggable(const std::string& id, float x, float y,
                                 const std::function<void(scene::ItemData&)>& edit = {}) {
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    auto* item = Make<items::BaseItem>(MakeKind(id, [&](scene::ItemData& k) {
                                         k.canDrag = true;
                                         k.placeType = 1;
                                         if (edit) edit(k);
                                       }),
                                       x, y, spec);
    item->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    return item;
  }
  // Carries the item until its root rests at world (x, y) and holds it there.
  void CarryTo(items::BaseItem* item, float x, float y) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Move(x, y);
    Frames(30);
    const engine::Vector3 at = item->GetPosition();
    Move(x + (x - at.x), y + (y - at.y));
    Frames(30);
  }
  // A record of `kind` at (x, y) as the archive gives it back, edited by `edit`.
  std::shared_ptr<scene::ItemArchiveData> Saved(const std::shared_ptr<scene::ItemData>& kind, float x, float y,
                                                const std::function<void(scene::ItemArchiveData&)>& edit) {
    auto record = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    if (edit) edit(*record);
    return record;
  }
  // The same at the origin.
  std::shared_ptr<scene::ItemArchiveData> Record(const std::shared_ptr<scene::ItemData>& kind,
                                                 const std::function<void(scene::ItemArchiveData&)>& edit = {}) {
    return Saved(kind, 0.0f, 0.0f, edit);
  }
  static engine::Color32 Liquid(items::CupItem* cup) { return engine::Color32(cup->waterSprite->GetColor()); }

  static bool Looping(const std::string& clip) {
    for (const engine::ActiveSound& s : engine::Audio::GetActiveSounds()) {
      if (s.clip == clip && s.loop) return true;
    }
    return false;
  }
  static float LocalZ(const engine::Node* node) { return Degrees(node->GetLocalEulerAngles().z); }
  static float WorldZ(const engine::Node* node) { return Degrees(node->GetEulerAngles().z); }

  std::shared_ptr<engine::Texture> liquidTexture = engine::Texture::Create(16, 16);
};

}  // namespace hometest
