// How the map screen's scenery gets onto its nodes: by name (with the first-visit rule for
// the figures), the tapped decorations, and the behaviours a map prefab declares.
#include "scene/mapview/MapScenery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BlinkObject.h"
#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "scene/mapview/MapViewBtnSunItem.h"
#include "scene/mapview/MapViewCableCar.h"
#include "scene/mapview/MapViewCar.h"
#include "scene/mapview/MapViewCarManager.h"
#include "scene/mapview/MapViewCat.h"
#include "scene/mapview/MapViewCharacter.h"
#include "scene/mapview/MapViewClock.h"
#include "scene/mapview/MapViewClound.h"
#include "scene/mapview/MapViewFlyItem.h"
#include "scene/mapview/MapViewSwingItem.h"
#include "scene/mapview/MapViewTouchItemA.h"
#include "scene/mapview/MapEditor.h"
#include "tests/scene/mapview/MapSceneryTestSupport.h"

namespace {

using engine::Node;
using namespace scene;

class MapSceneryTest : public mapscenerytest::MapCanvasTest {};

// What puts a node's behaviour into one of these values, so that the table below can state each
// rule as a single word per visit.
enum class Got { Nothing, Figure, Blink, Cloud, Clock };

// The one scenery behaviour the node has (and a failure when it has more).
Got What(const Node* n) {
  // Collects every match instead of returning the first, so that a node given two kinds of
  // behaviour is reported. Two of the same kind look like one here; the component count in the
  // test below catches those.
  std::vector<Got> got;
  if (n->GetComponent<MapViewCharacter>()) got.push_back(Got::Figure);
  if (n->GetComponent<core::BlinkObject>()) got.push_back(Got::Blink);
  if (n->GetComponent<MapViewClound>()) got.push_back(Got::Cloud);
  if (n->GetComponent<MapViewClock>()) got.push_back(Got::Clock);
  EXPECT_LE(got.size(), 1u) << n->GetName();
  return got.empty() ? Got::Nothing : got.front();
}

// Runs the same tree through both visits. On the first one CharacterC is the only figure that gets
// its behaviour; the others get it afterwards. Clouds, clocks and blinking eyes do not depend on
// the visit.
TEST_F(MapSceneryTest, NodesGetTheirSceneryByNameAndFiguresWaveOnlyAfterTheFirstVisit) {
  struct Expect {
    const char* path;
    Got beforeFirstVisit;
    Got afterwards;
  };
  // CharacterEye stays without a behaviour on the first visit: the figure rule claims it and then
  // holds it back, and it does not fall through to the eye rule. The lower-case "character" shows
  // that the match minds the case.
  const Expect expects[] = {
      {"", Got::Nothing, Got::Nothing},
      {"CharacterA", Got::Nothing, Got::Figure},
      {"CharacterC", Got::Figure, Got::Figure},
      {"CharacterCat", Got::Nothing, Got::Figure},
      {"Town/CharacterB", Got::Nothing, Got::Figure},
      {"Town/EyeOfTheShop", Got::Blink, Got::Blink},
      {"Clound1", Got::Cloud, Got::Cloud},
      {"Sky/Clound2", Got::Cloud, Got::Cloud},
      {"Clock", Got::Clock, Got::Clock},
      // The first test that matches decides.
      {"CharacterEye", Got::Nothing, Got::Figure},
      {"EyeClock", Got::Blink, Got::Blink},
      {"CloundClock", Got::Cloud, Got::Cloud},
      // Not at the start of the name, or not quite the name.
      {"BigClock", Got::Nothing, Got::Nothing},
      {"Cloud3", Got::Nothing, Got::Nothing},
      {"character", Got::Nothing, Got::Nothing},
      // Switched off, or under a node that is.
      {"Clound9", Got::Nothing, Got::Nothing},
      {"Hidden/Clock2", Got::Nothing, Got::Nothing},
  };
  // Each visit gets a tree of its own, since the behaviours added in one round would still be on
  // the nodes in the next.
  for (bool isEnterFreeScene : {false, true}) {
    SCOPED_TRACE(isEnterFreeScene ? "after the first visit" : "first visit");
    Node* main = Rect(isEnterFreeScene ? "MainContentB" : "MainContentA");
    for (const char* name : {"CharacterA", "CharacterC", "CharacterCat", "Clound1", "Clock", "CharacterEye", "EyeClock",
                             "CloundClock", "BigClock", "Cloud3", "character", "Clound9"}) {
      Rect(name, main);
    }
    Node* town = Rect("Town", main);
    Rect("CharacterB", town);
    Rect("EyeOfTheShop", town);
    Rect("Clound2", Rect("Sky", main));
    Rect("Clock2", Rect("Hidden", main));
    // Switched off before the scenery is attached, because a node's state at that moment decides
    // whether it is passed over.
    main->Find("Hidden")->SetActive(false);
    main->Find("Clound9")->SetActive(false);
    // The screen may still be hidden while it is built.
    canvas->SetActive(false);

    // With the canvas off, no node here is active in the hierarchy, yet Clound1 must get its
    // behaviour while Clound9 must not. So only the nodes' own switches count, not whether the
    // canvas above them is shown.
    AttachMapScenery(main, isEnterFreeScene);
    AttachMapScenery(main, isEnterFreeScene);  // a second pass adds nothing
    canvas->SetActive(true);
    for (const Expect& e : expects) {
      Node* n = std::string(e.path).empty() ? main : main->Find(e.path);
      ASSERT_NE(n, nullptr) << e.path;
      // Cast to int so that a failure shows the enum value as a number.
      EXPECT_EQ(static_cast<int>(What(n)), static_cast<int>(isEnterFreeScene ? e.afterwards : e.beforeFirstVisit))
          << e.path;
      EXPECT_LE(n->GetComponentCount(), 2) << e.path;  // its rectangle and at most one behaviour
    }
  }
  // There is nothing to check but that the call returns: a null root is accepted and has no nodes
  // to go through.
  AttachMapScenery(nullptr, true);
}

TEST_F(MapSceneryTest, TheTappedDecorationsGetTheirBehavioursAndAMissingOneIsLogged) {
  core::ClientConfig::SetShowLog(true);
  coretest::LogCapture log;
  Node* main = Rect("MainContent");
  Node* swing1 = Rect("Swing1", main);
  Rect("Image", swing1);
  Node* swing2 = Rect("Swing2", Rect("Park", main));  // deeper than a child
  Node* btnSun = Rect("BtnSun", main);
  Node* sun = Rect("Sun", btnSun);
  Node* moon = Rect("Moon", btnSun);
  // TouchItem3 is left out on purpose, to see that the gap is logged and that the fourth item
  // keeps its own slot.
  for (const char* name : {"TouchItem1", "TouchItem2", "TouchItem4"}) Rect(name, main);

  const MapSceneryButtons buttons = AttachMapSceneryButtons(main, false);
  // Switched back before the first ASSERT, which would leave the test early and keep logging on
  // for the tests after it. The lines already captured stay in log.
  core::ClientConfig::SetShowLog(false);
  EXPECT_EQ(buttons.swing1.Get(), swing1->GetComponent<MapViewSwingItem>());
  EXPECT_EQ(buttons.swing2.Get(), swing2->GetComponent<MapViewSwingItem>());
  // Needed besides the two comparisons above, which would also hold if both sides were null.
  ASSERT_NE(buttons.swing1.Get(), nullptr);
  ASSERT_NE(buttons.swing2.Get(), nullptr);
  ASSERT_NE(buttons.btnSun.Get(), nullptr);
  EXPECT_FALSE(buttons.btnSun->isSun);
  EXPECT_NE(buttons.touchItems[0].Get(), nullptr);
  EXPECT_NE(buttons.touchItems[1].Get(), nullptr);
  // Slot i belongs to TouchItem i + 1, and a missing item leaves its slot null without shifting
  // the others.
  EXPECT_EQ(buttons.touchItems[2].Get(), nullptr);
  EXPECT_NE(buttons.touchItems[3].Get(), nullptr);
  EXPECT_TRUE(log.Contains("TouchItem3"));

  // The button shows its side only once it has run a frame; attached with false, it shows the moon
  // and hides the sun.
  Frames(1);
  EXPECT_TRUE(moon->IsActiveSelf());
  EXPECT_FALSE(sun->IsActiveSelf());
  // The screen's click on a swing's image reaches the swing.
  buttons.swing1->Touch();
  EXPECT_TRUE(buttons.swing1->isShake);
  EXPECT_EQ(ButtonSounds(), 1);

  // A null root gives back empty handles, so a caller has to check them before use.
  const MapSceneryButtons none = AttachMapSceneryButtons(nullptr, true);
  EXPECT_EQ(none.btnSun.Get(), nullptr);
}

TEST_F(MapSceneryTest, AMapPrefabDeclaresTheSceneryThatComesWithIt) {
  // Comes before the prefab is parsed and instantiated, as the prefab names its behaviours only by
  // their type strings.
  RegisterMapSceneryTypes();
  RegisterMapSceneryTypes();  // twice is harmless
  coretest::LogCapture log;
  // The field values differ from what the behaviours use without them, so a field that is ignored
  // shows. The bird otherwise flies 80 a second between -1350 and 200, the cable car runs at 50,
  // and a swing starts at 10°.
  auto prefab = engine::Prefab::Parse("test/map", std::string(R"({
    "name": "Map",
    "components": [{"type": "RectTransform"}, {"type": "MapEditor"}],
    "children": [
      {"name": "Cat", "components": [{"type": "RectTransform"}, {"type": "MapViewCat"}],
       "children": [{"name": "Eye", "components": [{"type": "RectTransform"}]}]},
      {"name": "Bird", "components": [{"type": "RectTransform"},
        {"type": "MapViewFlyItem", "fields": {"minX": -100, "maxX": 100, "speedX": 40}}]},
      {"name": "Clound1", "components": [{"type": "RectTransform"},
        {"type": "MapViewClound", "fields": {"minY": 200, "maxY": 210}}]},
      {"name": "CableCar", "position": [1500, 300], "components": [{"type": "RectTransform"},
        {"type": "MapViewCableCar", "fields": {"speed": 100}}],
       "children": [{"name": "Body", "components": [{"type": "RectTransform"}]}]},
      {"name": "Swing1", "components": [{"type": "RectTransform"},
        {"type": "MapViewSwingItem", "fields": {"SHAKE_ANGLE": 20}}]},
      {"name": "Cars", "components": [{"type": "RectTransform"}, {"type": "MapViewCarManager"}],
       "children": [
         {"name": "CarTaxi", "active": false, "components": [{"type": "RectTransform"}],
          "children": [{"name": "LeftTyre"}, {"name": "RightTyre"}]},
         {"name": "Top", "components": [{"type": "RectTransform"}]},
         {"name": "Bottom", "components": [{"type": "RectTransform"}]}]}
    ]})"));
  ASSERT_NE(prefab, nullptr);
  Node* map = prefab->Instantiate(canvas);
  // A line at a level other than Info fails the test, so trouble reported while the prefab is
  // parsed or instantiated is seen even if the nodes come out.
  for (const auto& line : log.lines) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
  ASSERT_NE(map->GetComponent<MapEditor>(), nullptr);
  ASSERT_NE(map->Find("Cat")->GetComponent<MapViewCat>(), nullptr);
  auto* bird = map->Find("Bird")->GetComponent<MapViewFlyItem>();
  auto* cloud = map->Find("Clound1")->GetComponent<MapViewClound>();
  // Its only frame moves it by 100 / 16 = 6.25, so it must be at 1506.25; at its usual speed it
  // would be at 1503.125.
  auto* cableCar = map->Find("CableCar")->GetComponent<MapViewCableCar>();
  auto* swing = map->Find("Swing1")->GetComponent<MapViewSwingItem>();
  auto* cars = map->Find("Cars")->GetComponent<MapViewCarManager>();
  ASSERT_TRUE(bird && cloud && cableCar && swing && cars);

  Frames(1);
  EXPECT_GE(bird->curX, -100.0f);
  EXPECT_LE(bird->curX, 100.0f);
  EXPECT_GE(cloud->curY, 200.0f);
  EXPECT_LE(cloud->curY, 210.0f);
  // From its place in the layout at 100 a second.
  EXPECT_FLOAT_EQ(mapscenerytest::Anchored(map->Find("CableCar")).x, 1500.0f + 100.0f * mapscenerytest::kFrame);
  swing->Touch();
  // The first swing after a touch has the full declared angle, before the swings get smaller.
  EXPECT_FLOAT_EQ(swing->shakeAngle, 20.0f);
  EXPECT_GE(cars->GetCars(true).size(), 2u);
  EXPECT_GE(cars->GetCars(false).size(), 2u);
  // Each car must sit directly under its lane's node, not beside CarTaxi under Cars.
  for (MapViewCar* car : cars->GetCars(true)) EXPECT_EQ(car->GetNode()->GetParent(), map->Find("Cars/Top"));
}

}  // namespace
