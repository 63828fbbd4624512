#pragma once
// Arm and leg models as the character's model holds them, built through the real engine, with
// the body and clothing sprite lists and the clothing tables filled in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "characters/Hand.h"
#include "characters/Leg.h"
#include "core/AssetBundleManager.h"
#include "core/AtlasData.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "scene/BodyData.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace limbtest {

inline constexpr float DT = 1.0f / 60.0f;

// A local z rotation as set, in (-180, 180].
inline float AngleZ(const engine::Node* node) {
  float z = node->GetLocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

using chartables::Renderer;
using LimbSpec = chartables::LimbSpec;

// One row of a swing table: the limb's angle and pending swings, the frames run, and what
// they leave.
struct SwingCase {
  const char* name;
  float angle, up, down;
  int32_t frames;
  float expectAngle, expectUp, expectDown;
};

class LimbTest : public itemtest::ItemTest {
 protected:
  // An arm or a leg tree below the layer, as chartables::AddArm and AddLeg build it.
  engine::Node* BuildArm(const std::string& name, const LimbSpec& spec = {}) {
    return chartables::AddArm(layer, name, spec);
  }
  engine::Node* BuildLeg(const std::string& name, const LimbSpec& spec = {}) {
    return chartables::AddLeg(layer, name, spec);
  }

  // A left or right arm (for a Hand) or leg (for a Leg) and the limb over it; node is the
  // limb's root.
  template <class Limb>
  std::unique_ptr<Limb> MakeLimb(typename Limb::Dir dir = Limb::Dir::Left, const LimbSpec& spec = {}) {
    const bool left = dir == Limb::Dir::Left;
    if constexpr (std::is_same_v<Limb, characters::Hand>) {
      node = BuildArm(left ? "LeftHand" : "RightHand", spec);
    } else {
      node = BuildLeg(left ? "LeftLeg" : "RightLeg", spec);
    }
    return std::make_unique<Limb>(node, dir);
  }

  static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) { return chartables::MakeSprite(name); }

  // Sprites named as given go into the body or the clothing list.
  void AddBodySprites(const std::vector<std::string>& names) { AddTo(Bundles().bodySprites, names); }
  void AddClothingSprites(const std::vector<std::string>& names) { AddTo(Bundles().clothingSprites, names); }

  static core::AssetBundleManager& Bundles() { return core::AssetBundleManager::Instance(); }
  static scene::SceneModel& Model() { return scene::SceneModel::Instance(); }
  static std::shared_ptr<engine::Sprite> BodySprite(const std::string& name) { return Bundles().GetBodySprite(name); }
  static std::shared_ptr<engine::Sprite> ClothingSprite(const std::string& name) {
    return Bundles().GetClothingSprite(name);
  }

  static std::shared_ptr<scene::BodyData> BodyRow(const std::string& id, int32_t typeId, const std::string& sprite,
                                                  float x, float y) {
    return chartables::MakeBodyRow(id, typeId, sprite, x, y);
  }

  // One frame of the test clock, then the limb's own per-frame update.
  template <class Limb>
  void Step(Limb& limb, int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      Frames(1);
      limb.LatedUpdate();
    }
  }

  // Runs a swing row on a fresh limb; set sets its starting angle.
  template <class Limb, class Set>
  void ExpectSwing(const SwingCase& c, const Set& set) {
    SCOPED_TRACE(c.name);
    auto limb = MakeLimb<Limb>();
    set(*limb, c.angle);
    limb->upAngle = c.up;
    limb->downAngle = c.down;
    Step(*limb, c.frames);
    const char* upperPath = std::is_same_v<Limb, characters::Hand> ? "UpperArm" : "UpperLeg";
    EXPECT_NEAR(limb->upperAngle, c.expectAngle, 1e-3f);
    EXPECT_NEAR(AngleZ(node->Find(upperPath)), c.expectAngle, 1e-3f);
    EXPECT_NEAR(limb->upAngle, c.expectUp, 1e-3f);
    EXPECT_NEAR(limb->downAngle, c.expectDown, 1e-3f);
  }

  engine::Node* node = nullptr;

 private:
  static void AddTo(std::shared_ptr<core::AtlasData>& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) chartables::AddSprite(list, name);
  }
};

}  // namespace limbtest
