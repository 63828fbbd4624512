// The animation behaviours declared in a prefab by name, with their tuned fields.
#include "core/CoreBehaviourTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/BlinkObject.h"
#include "core/BreathObject.h"
#include "core/ButtonObject.h"
#include "core/DragObject.h"
#include "core/FloatObject.h"
#include "core/Line.h"
#include "core/MoveAnimAObject.h"
#include "core/RotateObject.h"
#include "core/ShakeObject.h"
#include "core/ZoomInOutObject.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "tests/core/CoreTest.h"

namespace {

// Adds nothing to CoreEngineTest and exists to give the case its own suite name. The base resets
// the singletons and provides the headless engine before the body runs.
class CoreBehaviourTypesTest : public coretest::CoreEngineTest {};

// Builds one tree holding ten behaviours, then checks that the tuned values and the references
// between nodes arrive on the live components, and that Clone carries them over.
TEST_F(CoreBehaviourTypesTest, PrefabsDeclareTheBehavioursWithTheirFields) {
  core::RegisterCoreBehaviourTypes();
  core::RegisterCoreBehaviourTypes();  // twice is harmless
  // Capturing starts after both registrations, so the level check below covers the lines logged by
  // parsing and instantiating, not those of registration.
  coretest::LogCapture log;
  // References are written as text. "Window:RectTransform" names a node and one of its component
  // types, while "Rod/Bait" is a node path that starts below the root. The JSON sits in a raw
  // string with the plain delimiter, so it must not contain a closing parenthesis directly
  // followed by a double quote.
  auto prefab = engine::Prefab::Parse("test/toys", std::string(R"({
    "name": "Toys",
    "children": [
      {"name": "Eye", "components": [{"type": "BlinkObject"}]},
      {"name": "Glow", "components": [{"type": "SpriteRenderer"},
        {"type": "BreathObject", "fields": {"isRandom": false, "delayTime": 1.5, "intervalTime": 3,
                                            "minAlpha": 0.3, "maxAlpha": 0.9, "type": 0}}]},
      {"name": "Btn", "components": [{"type": "ButtonObject", "fields": {"zoomInScaleX": 1.25, "zoomInScaleY": 1.25,
                                                                          "zoomOutScaleX": 1, "zoomOutScaleY": 1}}]},
      {"name": "Window", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Handle", "components": [{"type": "RectTransform"},
          {"type": "DragObject", "fields": {"targetObject": "Window:RectTransform"}}]}]},
      {"name": "Duck", "components": [{"type": "FloatObject", "fields": {"floatType": 1, "height": 0.2, "speed": 2}}]},
      {"name": "Rod", "children": [{"name": "Bait"}],
       "components": [{"type": "LineRenderer"}, {"type": "Line", "fields": {"point1": "Rod", "point2": "Rod/Bait"}}]},
      {"name": "Marker", "components": [{"type": "SpriteRenderer"},
        {"type": "MoveAnimAObject", "fields": {"points": [[0, 0], [1, 0], [1, 1]], "speed": 3}}]},
      {"name": "Wheel", "components": [{"type": "RotateObject", "fields": {"isLeft": true, "speed": 90}}]},
      {"name": "Sign", "components": [{"type": "ShakeObject", "fields": {"speed": 2, "angle": 10}}]},
      {"name": "Badge", "components": [{"type": "ZoomInOutObject", "fields": {"speed": 1.5, "range": 0.1}}]}
    ]})"));
  ASSERT_NE(prefab, nullptr);
  engine::Node* root = prefab->Instantiate();
  // A line at any level but Info fails the case and prints its text, so a warning about one entry
  // shows up even when the other checks pass.
  for (const auto& line : log.lines) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;

  // The Eye entry sets no fields, so its presence is the whole check.
  EXPECT_NE(root->Find("Eye")->GetComponent<core::BlinkObject>(), nullptr);
  auto* breath = root->Find("Glow")->GetComponent<core::BreathObject>();
  // A fatal check, because the lines below dereference the pointer. The other behaviours whose
  // fields are read follow the same pattern.
  ASSERT_NE(breath, nullptr);
  EXPECT_FALSE(breath->isRandom);
  EXPECT_FLOAT_EQ(breath->delayTime, 1.5f);
  // The JSON holds the integer 3 here, so this also covers a whole number filling a float field.
  EXPECT_FLOAT_EQ(breath->intervalTime, 3.0f);
  EXPECT_FLOAT_EQ(breath->minAlpha, 0.3f);
  EXPECT_FLOAT_EQ(breath->maxAlpha, 0.9f);
  auto* button = root->Find("Btn")->GetComponent<core::ButtonObject>();
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->zoomInScaleX, 1.25f);
  EXPECT_FLOAT_EQ(button->zoomOutScaleY, 1.0f);
  auto* drag = root->Find("Window/Handle")->GetComponent<core::DragObject>();
  ASSERT_NE(drag, nullptr);
  // The text reference must end up as the RectTransform of this instantiated tree, which is why it
  // is compared with a component looked up from root.
  EXPECT_EQ(drag->targetObject.Get(), root->Find("Window")->GetComponent<engine::RectTransform>());
  auto* duck = root->Find("Duck")->GetComponent<core::FloatObject>();
  ASSERT_NE(duck, nullptr);
  // The enum is given by number in the prefab: floatType 1 must read back as Sine.
  EXPECT_EQ(duck->floatType, core::FloatObject::FloatType::Sine);
  EXPECT_FLOAT_EQ(duck->height, 0.2f);
  auto* line = root->Find("Rod")->GetComponent<core::Line>();
  ASSERT_NE(line, nullptr);
  // A reference may point at the node that carries the component itself, and the next line covers
  // one to its child.
  EXPECT_EQ(line->point1.Get(), root->Find("Rod"));
  EXPECT_EQ(line->point2.Get(), root->Find("Rod/Bait"));
  auto* marker = root->Find("Marker")->GetComponent<core::MoveAnimAObject>();
  ASSERT_NE(marker, nullptr);
  // Fatal, since points[2] is read next and would be out of range on a shorter list.
  ASSERT_EQ(marker->points.size(), 3u);
  // The points are given as pairs, and a missing third number reads as z = 0, so [1, 1] becomes
  // (1, 1, 0).
  EXPECT_EQ(marker->points[2], engine::Vector3(1, 1, 0));
  // The prefab text gives no spriteRender field, yet the reference must be set once the node,
  // which also has a SpriteRenderer, is instantiated.
  EXPECT_NE(marker->spriteRender.Get(), nullptr);
  auto* wheel = root->Find("Wheel")->GetComponent<core::RotateObject>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->isLeft);
  EXPECT_FLOAT_EQ(wheel->speed, 90.0f);
  auto* sign = root->Find("Sign")->GetComponent<core::ShakeObject>();
  ASSERT_NE(sign, nullptr);
  EXPECT_FLOAT_EQ(sign->angle, 10.0f);
  auto* badge = root->Find("Badge")->GetComponent<core::ZoomInOutObject>();
  ASSERT_NE(badge, nullptr);
  EXPECT_FLOAT_EQ(badge->range, 0.1f);

  // A copy keeps the tuning.
  engine::Node* copy = root->Clone();
  EXPECT_FLOAT_EQ(copy->Find("Sign")->GetComponent<core::ShakeObject>()->speed, 2.0f);
  // References inside the tree must be redirected to the copy. A plain copy of the reference would
  // still point at the Bait under root and fail this comparison.
  EXPECT_EQ(copy->Find("Rod")->GetComponent<core::Line>()->point2.Get(), copy->Find("Rod/Bait"));
}

}  // namespace
