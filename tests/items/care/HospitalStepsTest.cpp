// The machine steps the hospital tools added: the fill look taken from a model child, and the
// script-type test of an item.
#include <gtest/gtest.h>

#include "engine/Material.h"
#include "items/care/MachineSteps.h"
#include "items/framework/FillSprite.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using items::BaseItem;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class HospitalStepsTest : public hospitaltest::HospitalMachineTest {};

TEST_F(HospitalStepsTest, AFillSpriteIsTakenFromItsPathAndAMissingOneIsNull) {
  itemtest::ModelSpec spec;
  spec.children = {"Bottle/WaterFill", "Bare"};
  auto kind = Kind("bottle", 0);
  engine::Node* root = BuildModel(kind->id, spec);
  // Just this child gets a renderer. "Bare" exists without one and "Nowhere" does not exist at
  // all; both must give null, so a caller has one case to check for.
  root->Find("Model/Bottle/WaterFill")->AddComponent<engine::SpriteRenderer>();
  BaseItem* item = PlaceRoot<BaseItem>(root, kind, 0.0f, 0.0f);
  engine::SpriteRenderer* fill = items::care::TakeFillSprite(*item, "Bottle/WaterFill");
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(fill->GetMaterial(), nullptr);
  EXPECT_TRUE(fill->GetMaterial()->GetShader()->IsFill());
  items::SetFillLevel(fill, 0.25f);
  // The level is written to the renderer's own material as "_Fill", which works because
  // TakeFillSprite has put a fill shader there.
  EXPECT_FLOAT_EQ(fill->GetMaterial()->GetFloat("_Fill"), 0.25f);
  EXPECT_EQ(items::care::TakeFillSprite(*item, "Bare"), nullptr);
  EXPECT_EQ(items::care::TakeFillSprite(*item, "Nowhere"), nullptr);
}

TEST_F(HospitalStepsTest, TheScriptTypeTestReadsTheKind) {
  BaseItem* item = Place(Kind("pet", 220), 0.0f, 0.0f);
  EXPECT_TRUE(items::care::HasScriptType(item, 220));
  EXPECT_FALSE(items::care::HasScriptType(item, 1));
  // A null item has no type and answers false, so callers need no check of their own.
  EXPECT_FALSE(items::care::HasScriptType(nullptr, 220));
}

}  // namespace
