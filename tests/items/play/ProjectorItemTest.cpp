// Projectors: the slide projector's pictures by slide and by screen tap, its power button;
// the sky projector's rings and turning, and the drop of everything on it when switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BlinkObject.h"
#include "core/consts/ItemTypeConst.h"
#include "engine/Node.h"
#include "items/play/ProjectorItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;

// The screen's and the button's world centres (the model stands at y 0.5).
constexpr float SCREEN_X = 0.0f, SCREEN_Y = 2.0f;
constexpr float BTN_X = 1.5f, BTN_Y = 0.5f;

class ProjectorItemTest : public itemtest::DressedItemTest {
 protected:
  // Builds a projector at the origin with `pictures` pictures, p0 upwards, under "Displayer". The
  // screen's box is 1 by 1 and the button's 0.4 by 0.4, with centres 1.5 apart both ways, so a tap
  // on one centre can't land on the other.
  items::ProjectorItem* MakeProjector(int32_t pictures) {
    itemtest::ModelSpec spec;
    // "Btn/Down" and "Btn/Up" also create their parent "Btn", which is looked up below.
    spec.children = {"Displayer", "Btn/Down", "Btn/Up", "Open", "Close"};
    return AddDressed<items::ProjectorItem>(MakeKind("projector"), 0.0f, 0.0f, spec, [pictures](engine::Node* model) {
      engine::Node* screen = model->FindChild("Displayer");
      // Children are placed relative to the model, so its 0.5 is taken off: world y 2.0 becomes
      // local y 1.5, and the button's 0.5 becomes 0.
      screen->SetLocalPosition({SCREEN_X, SCREEN_Y - 0.5f, 0.0f});
      itemtest::AddPictures(screen, itemtest::PictureNames(pictures));
      itemtest::AddSizedBox(screen, {1.0f, 1.0f});
      engine::Node* btn = model->FindChild("Btn");
      btn->SetLocalPosition({BTN_X, BTN_Y - 0.5f, 0.0f});
      itemtest::AddSizedBox(btn, {0.4f, 0.4f});
    });
  }
  items::BaseItem* MakeSlide(const std::string& params, int32_t type = core::ItemTypeConst::PROJECTOR_TILE) {
    // The parameters are part of the kind's name, so slides with different parameters are of
    // different kinds.
    return Add(MakeKind("slide_" + params, [&](scene::ItemData& k) {
                 k.type = type;
                 k.scriptParams = params;
               }),
               0.0f, 1.0f);
  }
  std::string Picture(items::ProjectorItem* p) { return itemtest::Shown(p->displayer.Get()); }
};

TEST_F(ProjectorItemTest, ASlideShowsThePictureItNamesAndOnlySlidesArePlaced) {
  struct Case {
    std::string params;
    std::string shown;
  };
  // With five pictures, "3" picks p3, and "9", past the end, falls back to p0. "slide" and "2x"
  // are not whole numbers and leave the picture as it was.
  for (const Case& c : {Case{"3", "p3"}, Case{"9", "p0"}, Case{"slide", "p2"}, Case{"2x", "p2"}}) {
    auto* projector = MakeProjector(5);
    // Starting from 2 tells the outcomes apart: p2 means the slide changed nothing, p0 means the
    // index was put back to the first picture.
    projector->SetDisplayerIndex(2);
    items::BaseItem* slide = MakeSlide(c.params);
    EXPECT_TRUE(projector->CanPlaceItem(slide));
    ASSERT_TRUE(projector->AttachItem(slide, items::DepthType::Front, items::BaseItem::AttachType::Place, true));
    EXPECT_EQ(Picture(projector), c.shown) << c.params;
  }
  // A fresh projector holds no slide yet, so the refusal comes from the item's type and not from a
  // place already taken.
  auto* projector = MakeProjector(5);
  EXPECT_FALSE(projector->CanPlaceItem(MakeSlide("1", core::ItemTypeConst::DEFAULT)));
}

TEST_F(ProjectorItemTest, ScreenTapsCycleThePicturesWhileOnAndTheButtonSwitchesItOff) {
  auto* projector = MakeProjector(4);
  std::vector<std::string> seen;
  for (int32_t i = 0; i < 4; ++i) {
    Frames(12);
    TapAt(projector, SCREEN_X, SCREEN_Y);
    seen.push_back(Picture(projector));
  }
  // The projector starts on p0, so the first tap shows p1 and the fourth wraps round from p3 to
  // p0.
  EXPECT_EQ(seen, (std::vector<std::string>{"p1", "p2", "p3", "p0"}));
  EXPECT_EQ(PlayedCount("sound_btn_1"), 4);

  engine::Node* btn = projector->btn.Get();
  // Pressing and lifting are done apart so that the pressed picture can be seen while the button
  // is held.
  Down(projector, BTN_X, BTN_Y);
  EXPECT_TRUE(btn->FindChild("Down")->IsActiveSelf());
  EXPECT_FALSE(btn->FindChild("Up")->IsActiveSelf());
  Frames(1);
  Up();
  EXPECT_FALSE(btn->FindChild("Down")->IsActiveSelf());
  EXPECT_TRUE(projector->isClose);
  EXPECT_FALSE(projector->displayer->IsActiveSelf());
  EXPECT_TRUE(projector->closeTrans->IsActiveSelf());
  EXPECT_FALSE(projector->openTrans->IsActiveSelf());

  TapAt(projector, SCREEN_X, SCREEN_Y);
  // The index is still the 0 that the fourth tap left, so a tap on the dark screen moves nothing
  // on.
  EXPECT_EQ(projector->displayerIndex, 0);
  const auto saved = itemtest::Packed(projector);
  // The record carries the off state as 1 under "33" and the picture's index as 0 under "59".
  EXPECT_EQ(saved["33"], 1);
  EXPECT_EQ(saved["59"], 0);
}

TEST_F(ProjectorItemTest, ASavedProjectorComesBackOffOnItsPicture) {
  itemtest::ModelSpec spec;
  spec.children = {"Displayer", "Btn", "Open", "Close"};
  auto* projector = AddDressed<items::ProjectorItem>(
      MakeKind("projector"), 0.0f, 0.0f, spec,
      [](engine::Node* model) { itemtest::AddPictures(model->FindChild("Displayer"), itemtest::PictureNames(4)); },
      [](scene::ItemArchiveData& r) {
        // State 1 brings the projector back switched off, and the first integer parameter, 3,
        // picks p3. The picture is set even though the screen is dark, so it is there when the
        // projector is switched on.
        r.state = 1;
        r.intParam1 = 3;
      });
  EXPECT_TRUE(projector->isClose);
  EXPECT_EQ(Picture(projector), "p3");
  EXPECT_FALSE(projector->displayerColl->IsEnabled());
}

class ProjectorBItemTest : public itemtest::DressedItemTest {
 protected:
  items::ProjectorBItem* MakeSky() {
    itemtest::ModelSpec spec;
    spec.children = {"Displayer", "Btn/Down", "Btn/Up", "CenterPoint", "Eye"};
    return AddDressed<items::ProjectorBItem>(MakeKind("sky"), 0.0f, 0.0f, spec, [](engine::Node* model) {
      itemtest::AddSizedBox(model, {3.0f, 3.0f});
      engine::Node* btn = model->FindChild("Btn");
      btn->SetLocalPosition({BTN_X, BTN_Y - 0.5f, 0.0f});
      itemtest::AddSizedBox(btn, {0.4f, 0.4f});
    });
  }
  // A star whose centre stands `dist` right of the model's origin (its height is 1).
  items::BaseItem* PutOn(items::ProjectorBItem* sky, float dist) {
    // The star's foot is at y 0 and its centre at 0.5, level with the model's origin, so its
    // distance from the centre of the rings is just `dist`.
    items::BaseItem* star = Add(MakeKind("star"), dist, 0.0f);
    EXPECT_TRUE(sky->AttachItem(star, items::DepthType::Front, items::BaseItem::AttachType::Place, false));
    return star;
  }
};

TEST_F(ProjectorBItemTest, AnItemGlidesToTheNearestRingAndTurnsOnIt) {
  struct Case {
    float start;
    float ring;
    float afterTenth;
  };
  // The glide covers 0.5 a second, so 0.05 in the first tenth: 2.5 moves in to 2.45 and 0.5 moves
  // out to 0.55. The star at 1.2 is only 0.012 short of its ring and is already there. The longest
  // way, 0.327, takes about 0.65 s, so all three are on their rings when the full second is up.
  for (const Case& c : {Case{1.2f, 1.212f, 1.212f}, Case{2.5f, 2.359f, 2.45f}, Case{0.5f, 0.827f, 0.55f}}) {
    auto* sky = MakeSky();
    items::BaseItem* star = PutOn(sky, c.start);
    ASSERT_EQ(sky->items.size(), 1u);
    EXPECT_FLOAT_EQ(sky->items[0].targetDist, c.ring);
    // Half the star's height: the item's position is at its foot, while the ring runs through its
    // centre.
    EXPECT_NEAR(sky->items[0].difY, 0.5f, 1e-5f);
    Seconds(0.1f);
    EXPECT_NEAR(sky->items[0].dist, c.afterTenth, 1e-3f) << c.start;
    Seconds(0.9f);
    // `timer` is the angle in radians. It grows by 0.2 a second from 0, the star's right-hand
    // start, and also runs during the glide.
    const float angle = sky->items[0].timer;
    EXPECT_NEAR(angle, 0.2f, 1e-3f);
    const engine::Vector3 local = star->GetLocalPosition();
    EXPECT_NEAR(local.x, std::cos(angle) * c.ring, 1e-3f) << c.start;
    // The centre is at sin(angle) times the ring, and the foot hangs 0.5 below it.
    EXPECT_NEAR(local.y, std::sin(angle) * c.ring - 0.5f, 1e-3f) << c.start;
  }
}

TEST_F(ProjectorBItemTest, SwitchingOffDropsEveryItemAndHidesTheSky) {
  auto* sky = MakeSky();
  // The test's model gives "Eye" no blinking component, so the item must have added it during
  // set-up.
  EXPECT_NE(sky->eye->GetComponent<core::BlinkObject>(), nullptr);
  std::vector<items::BaseItem*> stars = {PutOn(sky, 1.0f), PutOn(sky, 1.5f), PutOn(sky, 2.0f)};
  Seconds(0.5f);
  TapAt(sky, BTN_X, BTN_Y);
  EXPECT_TRUE(sky->isClose);
  // The sky keeps its own list of turning items beside the base class's children. Both must be
  // emptied, or a dropped star would still be listed as held.
  EXPECT_TRUE(sky->items.empty());
  EXPECT_TRUE(sky->childItems.empty());
  EXPECT_FALSE(sky->displayer->IsActiveSelf());
  EXPECT_FALSE(sky->eye->IsActiveSelf());
  EXPECT_FALSE(sky->displayerColl->IsEnabled());
  EXPECT_EQ(itemtest::Packed(sky)["33"], 1);
  // Three seconds give the stars time to fall to the floor.
  Seconds(3.0f);
  for (items::BaseItem* star : stars) {
    EXPECT_EQ(star->parentItem.Get(), nullptr);
    EXPECT_NEAR(star->GetPosition().y, FLOOR_Y, 1e-3f);
  }
}

}  // namespace
