// The spray can and the car tool: the paint area under the nozzle blending to the can's
// colour, the frontmost of two cars, leaving the area early, moving to another area, the
// colour kept in the car's record, a car gone during the blend; the spanner's rocking.
#include "items/play/CarSprayItem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/ParticleSystem.h"
#include "items/play/CarToolItem.h"
#include "tests/items/play/VehicleItemTest.h"

namespace {

using vehicletest::BLUE;
using vehicletest::RED;

const engine::Color32 GREEN(0, 200, 0, 255);
const engine::Color32 WHITE(255, 255, 255, 255);
// Where the can stands for its nozzle box to sit on a paint area whose middle is at (x, y).
const engine::Vector2 NOZZLE(-1.5f, 1.17f);

class CarSprayItemTest : public vehicletest::VehicleItemTest {
 protected:
  void SetUp() override {
    VehicleItemTest::SetUp();
    RegisterEffect("efc_spray");
  }
  // The can with its nozzle over the middle of `area`.
  play::CarSprayItem* CanOver(const engine::Node* area) {
    const engine::Vector3 p = area->GetPosition();
    playtest::ModelSpec spec;
    spec.children = {"DragEfc"};
    return WithBody(Make<play::CarSprayItem>(playtest::MakeKind("spray", [](scene::ItemData& k) {
                                               k.scriptType = 26;
                                               k.canDrag = true;
                                               k.color = GREEN;
                                               k.dragEfc = "efc_spray";
                                             }),
                                             p.x - NOZZLE.x, p.y - NOZZLE.y, spec));
  }
  // The can held still where it stands for `frames` frames.
  void Hold(play::CarSprayItem* can, int32_t frames) {
    const engine::Vector3 p = can->GetPosition();
    Down(can, p.x, p.y);
    Frames(frames);
  }
  static engine::Color32 LayerColor(const play::CarItem* car, const char* part) {
    return engine::Color32(car->frontMask->Find(part)->GetComponent<engine::SpriteRenderer>()->GetColor());
  }
  // Each channel within one step of the other's (whole steps are cut from the blend).
  static bool Near(engine::Color32 a, engine::Color32 b) {
    auto close = [](uint8_t x, uint8_t y) { return std::abs(static_cast<int32_t>(x) - static_cast<int32_t>(y)) <= 1; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a == b.a;
  }
};

TEST_F(CarSprayItemTest, HeldOverAPaintAreaTheCanBlendsItsLayerToTheCansColourInThreeSeconds) {
  struct Case {
    const char* area;
    const char* sprayed;
    const char* kept;
  };
  for (const Case& c : {Case{"Color1", "Color1/Door", "Color2/Stripe"}, Case{"Color2", "Color2/Stripe", "Color1/Door"},
                        Case{"Color3", "Color2/Stripe", "Color1/Roof"}}) {
    SCOPED_TRACE(c.area);
    play::CarItem* car = MakeCar();
    play::CarSprayItem* can = CanOver(car->frontMask->FindChild(c.area));
    const engine::Color32 kept = LayerColor(car, c.kept);
    Hold(can, 30);
    EXPECT_NE(LayerColor(car, c.sprayed), GREEN);
    Frames(165);
    EXPECT_EQ(LayerColor(car, c.sprayed), GREEN);
    EXPECT_EQ(LayerColor(car, c.kept), kept);
    Up();
    Forget(can);
    Forget(car);
  }
}

TEST_F(CarSprayItemTest, OfTwoCarsTheFrontmostAreaIsSprayed) {
  play::CarItem* back = MakeCar(true, "car_1", 1, true, 0.0f);
  play::CarItem* front = MakeCar(true, "car_1", 1, true, 0.5f);
  back->GetNode()->SetPosition({0.0f, 0.0f, 0.2f});
  front->GetNode()->SetPosition({0.5f, 0.0f, -0.2f});
  play::CarSprayItem* can = CanOver(back->frontMask->FindChild("Color1"));
  Hold(can, 200);
  EXPECT_EQ(LayerColor(front, "Color1/Door"), GREEN);
  EXPECT_EQ(LayerColor(back, "Color1/Door"), RED);
}

TEST_F(CarSprayItemTest, LeavingAfterOneAndAHalfSecondsLeavesTheAreaHalfway) {
  play::CarItem* car = MakeCar();
  play::CarSprayItem* can = CanOver(car->frontMask->FindChild("Color1"));
  Hold(can, 90);
  Up();
  // Halfway from (200, 10, 10) to (0, 200, 0).
  const engine::Color32 half = LayerColor(car, "Color1/Door");
  EXPECT_TRUE(Near(half, engine::Color32(100, 105, 5, 255)));
  EXPECT_EQ(can->stayTime, 0.0f);
  EXPECT_FALSE(can->targetItem);
  Frames(60);
  EXPECT_EQ(LayerColor(car, "Color1/Door"), half);
  // The new colour is the car's: it is in its record.
  const nlohmann::ordered_json obj = Packed(car);
  EXPECT_EQ(obj["27"], half.r);
  EXPECT_EQ(obj["28"], half.g);
  EXPECT_EQ(obj["29"], half.b);
}

TEST_F(CarSprayItemTest, MovingToAnotherAreaStartsAgainFromThatAreasColour) {
  play::CarItem* car = MakeCar();
  play::CarSprayItem* can = CanOver(car->frontMask->FindChild("Color1"));
  Hold(can, 90);
  // One unit up: the nozzle is over "Color2".
  const engine::Vector3 p = can->GetPosition();
  Move(p.x, p.y + 1.0f);
  Frames(20);
  const engine::Color32 half = LayerColor(car, "Color1/Door");
  EXPECT_NE(half, RED);
  EXPECT_NE(half, GREEN);
  ASSERT_EQ(can->targetObject.Get(), car->color2->GetComponent<engine::Collider2D>());
  EXPECT_EQ(can->originalColor, BLUE);
  EXPECT_LT(can->stayTime, 20.0f / 60.0f);
  Frames(200);
  EXPECT_EQ(LayerColor(car, "Color2/Stripe"), GREEN);
  EXPECT_EQ(LayerColor(car, "Color1/Door"), half);
}

TEST_F(CarSprayItemTest, ACarGoneDuringTheBlendEndsIt) {
  play::CarItem* car = MakeCar();
  play::CarSprayItem* can = CanOver(car->frontMask->FindChild("Color1"));
  Hold(can, 30);
  ASSERT_TRUE(can->targetItem);
  Forget(car);
  Frames(30);
  EXPECT_FALSE(can->targetItem);
  EXPECT_FALSE(can->targetObject);
  EXPECT_EQ(can->stayTime, 0.0f);
  Up();
}

TEST_F(CarSprayItemTest, TheSprayStartsBetweenTheCansColourAndWhite) {
  play::CarItem* car = MakeCar();
  play::CarSprayItem* can = CanOver(car->frontMask->FindChild("Color1"));
  Hold(can, 1);
  ASSERT_TRUE(can->dragEfc);
  const engine::ParticleColor start = can->dragEfc->GetComponent<engine::ParticleSystem>()->GetStartColor();
  EXPECT_EQ(start.mode, engine::ParticleColorMode::RandomBetweenTwoColors);
  EXPECT_EQ(engine::Color32(start.colorMin), GREEN);
  EXPECT_EQ(engine::Color32(start.colorMax), WHITE);
}

TEST_F(CarSprayItemTest, TheSpannerRocksFifteenDegreesEachWayOnceASecondWhileDragged) {
  playtest::ModelSpec spec;
  spec.children = {"Tool"};
  auto* spanner = WithBody(Make<play::CarToolItem>(playtest::MakeKind("spanner", [](scene::ItemData& k) {
                                                     k.scriptType = 90;
                                                     k.canDrag = true;
                                                   }),
                                                   0.0f, 0.0f, spec));
  auto angle = [&] {
    const float z = spanner->tool->GetLocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  Down(spanner, 0.0f, 0.5f);
  Frames(8);
  // A quarter swing takes a quarter of a second: halfway up after an eighth.
  EXPECT_NEAR(angle(), 8.0f, 0.1f);
  float lo = 0.0f;
  float hi = 0.0f;
  for (int32_t i = 0; i < 70; ++i) {
    Frames(1);
    lo = std::min(lo, angle());
    hi = std::max(hi, angle());
  }
  EXPECT_NEAR(lo, -15.0f, 1e-3f);
  EXPECT_NEAR(hi, 15.0f, 1e-3f);
  Up();
  EXPECT_FLOAT_EQ(angle(), 0.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(angle(), 0.0f);
}

}  // namespace
