// The map's traffic: the first cars of each lane, the lane limit of five, the attempts at
// most once per lane per 5 s, cars leaving at the far edge, and a manager without parts.
#include "scene/mapview/MapViewCarManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "scene/mapview/MapViewCar.h"
#include "tests/scene/mapview/MapSceneryTestSupport.h"

namespace {

using engine::Node;
using mapscenerytest::kFrame;
using scene::MapViewCar;
using scene::MapViewCarManager;

class MapViewCarManagerTest : public mapscenerytest::MapCanvasTest {
 protected:
  // The manager with two inactive templates and both lanes.
  MapViewCarManager* MakeManager() {
    managerNode = Rect("CarManager");
    for (const char* name : {"CarA", "CarB"}) {
      Node* t = Rect(name, managerNode, {5.0f, 5.0f});
      Rect("LeftTyre", t, {-30.0f, -20.0f});
      Rect("RightTyre", t, {30.0f, -20.0f});
      t->SetActive(false);
      templates.push_back(t);
    }
    top = Rect("Top", managerNode);
    bottom = Rect("Bottom", managerNode);
    return managerNode->AddComponent<MapViewCarManager>();
  }
  // Cars shown on a lane: active children of its parent.
  static int32_t Shown(Node* lane) {
    int32_t n = 0;
    for (Node* c : lane->GetChildren()) n += c->IsActiveSelf() && !c->IsDestroyPending() ? 1 : 0;
    return n;
  }
  static void Park(MapViewCarManager* m) {
    for (bool isTop : {true, false}) {
      for (MapViewCar* c : m->GetCars(isTop)) c->speed = 0.0f;
    }
  }

  Node* managerNode = nullptr;
  Node* top = nullptr;
  Node* bottom = nullptr;
  std::vector<Node*> templates;
};

TEST_F(MapViewCarManagerTest, EachLaneStartsWithTwoToFourCarsDrivingItsWay) {
  MapViewCarManager* m = MakeManager();
  Frames(1);
  for (bool isTop : {true, false}) {
    SCOPED_TRACE(isTop ? "top" : "bottom");
    Node* lane = isTop ? top : bottom;
    const std::vector<MapViewCar*> cars = m->GetCars(isTop);
    EXPECT_GE(cars.size(), 2u);
    EXPECT_LE(cars.size(), 4u);
    EXPECT_EQ(Shown(lane), static_cast<int32_t>(cars.size()));
    for (MapViewCar* car : cars) {
      Node* n = car->GetNode();
      EXPECT_EQ(n->GetParent(), lane);
      EXPECT_TRUE(n->IsActiveSelf());
      EXPECT_EQ(car->moveRight, isTop);
      EXPECT_FLOAT_EQ(mapscenerytest::Anchored(n).y, isTop ? 658.0f : 585.0f);
      EXPECT_FLOAT_EQ(n->GetLocalScale().x, isTop ? -1.0f : 1.0f);
      EXPECT_FLOAT_EQ(mapscenerytest::Anchored(n).x, car->curX);
      EXPECT_GE(car->curX, -1400.0f);
      EXPECT_LE(car->curX, 1400.0f);
      EXPECT_EQ(car->speed, static_cast<float>(static_cast<int32_t>(car->speed)));
      EXPECT_GE(car->speed, 70.0f);
      EXPECT_LE(car->speed, 139.0f);
      ASSERT_NE(car->leftTyre.Get(), nullptr);
      EXPECT_EQ(car->leftTyre->GetParent(), n);
    }
  }
  // The templates stay hidden where they were.
  for (Node* t : templates) {
    EXPECT_FALSE(t->IsActiveSelf());
    EXPECT_EQ(t->GetParent(), managerNode);
  }
}

TEST_F(MapViewCarManagerTest, ALaneWithFiveCarsGetsNoNewCarUntilOneLeaves) {
  MapViewCarManager* m = MakeManager();
  Frames(1);
  while (m->GetCars(true).size() < 5) ASSERT_NE(m->CreateNewCar(true, true, top), nullptr);
  Park(m);
  for (int32_t frame = 0; frame < 30 * 16; ++frame) {
    Frames(1);
    ASSERT_EQ(m->GetCars(true).size(), 5u) << "frame " << frame;
    ASSERT_EQ(Shown(top), 5) << "frame " << frame;
    ASSERT_LE(m->GetCars(false).size(), 5u);
  }

  // One leaves at the far (right) edge.
  MapViewCar* leaving = m->GetCars(true).front();
  engine::Ref<Node> leavingNode = leaving->GetNode();
  leaving->curX = 1399.0f;
  leaving->speed = 100.0f;
  Frames(1);
  EXPECT_TRUE(leavingNode.IsNull());
  ASSERT_EQ(m->GetCars(true).size(), 4u);
  std::vector<engine::Ref<MapViewCar>> before;
  for (MapViewCar* c : m->GetCars(true)) before.emplace_back(c);

  // Within a minute the lane is full again, with a car that came in at the left edge.
  MapViewCar* newcomer = nullptr;
  for (int32_t frame = 0; frame < 60 * 16 && !newcomer; ++frame) {
    Frames(1);
    ASSERT_LE(m->GetCars(true).size(), 5u);
    for (MapViewCar* c : m->GetCars(true)) {
      bool old = false;
      for (const auto& b : before) old = old || b.Get() == c;
      if (!old) newcomer = c;
    }
  }
  ASSERT_NE(newcomer, nullptr);
  EXPECT_EQ(m->GetCars(true).size(), 5u);
  EXPECT_TRUE(newcomer->moveRight);
  EXPECT_EQ(newcomer->GetNode()->GetParent(), top);
  // Seen in the frame it was made: at the lane's start, not yet driven.
  EXPECT_FLOAT_EQ(newcomer->curX, -1400.0f);
  EXPECT_FLOAT_EQ(mapscenerytest::Anchored(newcomer->GetNode()).x, -1400.0f);
  EXPECT_FLOAT_EQ(newcomer->GetNode()->GetLocalScale().x, -1.0f);
}

TEST_F(MapViewCarManagerTest, ALaneTriesForANewCarAtMostOnceInFiveSeconds) {
  MapViewCarManager* m = MakeManager();
  Frames(1);
  Park(m);
  for (MapViewCar* c : m->GetCars(false)) m->RemoveCar(false, c);
  Frames(1);
  ASSERT_EQ(m->GetCars(false).size(), 0u);
  ASSERT_EQ(Shown(bottom), 0);

  std::vector<engine::Ref<MapViewCar>> seen;
  std::vector<int32_t> madeAt;
  for (int32_t frame = 0; frame < 90 * 16; ++frame) {
    Frames(1);
    const std::vector<MapViewCar*> cars = m->GetCars(false);
    ASSERT_LE(cars.size(), 5u);
    for (MapViewCar* c : cars) {
      bool known = false;
      for (const auto& s : seen) known = known || s.Get() == c;
      if (known) continue;
      seen.emplace_back(c);
      madeAt.push_back(frame);
      // New bottom cars come in at the right edge, driving left.
      EXPECT_FALSE(c->moveRight);
      EXPECT_FLOAT_EQ(c->curX, 1400.0f);
      EXPECT_FLOAT_EQ(mapscenerytest::Anchored(c->GetNode()).y, 585.0f);
    }
  }
  // About seven in ten attempts make a car: 18 attempts in 90 s.
  ASSERT_GE(madeAt.size(), 5u);
  for (size_t i = 1; i < madeAt.size(); ++i) {
    EXPECT_GT(static_cast<float>(madeAt[i] - madeAt[i - 1]) * kFrame, 5.0f) << i;
  }
}

TEST_F(MapViewCarManagerTest, WithoutTemplatesOrLanesThereAreNoCarsAndNoCrash) {
  core::ClientConfig::SetShowLog(true);
  coretest::LogCapture log;
  Node* bare = Rect("CarManager");
  auto* noTemplates = bare->AddComponent<MapViewCarManager>();
  Rect("Top", bare);
  Node* laneless = Rect("CarManager2");
  Rect("CarA", laneless)->SetActive(false);
  auto* noLanes = laneless->AddComponent<MapViewCarManager>();
  Frames(20 * 16);
  core::ClientConfig::SetShowLog(false);
  for (MapViewCarManager* m : {noTemplates, noLanes}) {
    EXPECT_TRUE(m->GetCars(true).empty());
    EXPECT_TRUE(m->GetCars(false).empty());
  }
  EXPECT_TRUE(log.Contains("地图车辆模板不存在"));
  EXPECT_TRUE(log.Contains("地图车道不存在"));
}

}  // namespace
