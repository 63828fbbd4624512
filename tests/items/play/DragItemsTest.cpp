// The drag and touch-move items: an effect shown only while held, a tinted effect, the
// sliders and their stages, the held looks and the pulled part.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "items/play/ColorDragEfcItem.h"
#include "items/play/DragEffectItem.h"
#include "items/play/DragHorizontalMoveItem.h"
#include "items/play/DragModelItem.h"
#include "items/play/TouchMoveItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

// Holds, moves and releases items with a simulated pointer and checks what shows during the hold,
// what stays after it and what is saved. Slider and AnimSpec supply kinds and models for the
// horizontal sliders, and TwelveFrames adds the animation whose frames stand for the stages.
// Packed reads the saved record by its short keys, and Reload yields a new item from it, so the
// tests go on with the pointer it returns.
class DragItemsTest : public playtest::PlayItemTest {
 protected:
  static std::shared_ptr<scene::ItemData> Slider(const std::string& params) {
    return MakeKind("slider", [&](scene::ItemData& k) {
      k.scriptParams = params;
      k.scriptType = 310;
    });
  }
  static playtest::ModelSpec AnimSpec() {
    playtest::ModelSpec spec;
    spec.children = {"Anim"};
    return spec;
  }
  static void TwelveFrames(engine::Node* root) {
    playtest::AddFrameAnimation(root->Find("Model/Anim"), playtest::MakeFrames(12), 0.05f, true);
  }
};

TEST_F(DragItemsTest, TheDragEffectShowsOnlyWhileHeld) {
  RegisterEffect("efc_star");
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  auto* wand = Make<play::DragEffectItem>(MakeKind("wand", [](scene::ItemData& k) {
                                            k.canDrag = true;
                                            k.dragEfc = "efc_star";
                                          }),
                                          0.0f, 0.0f, spec);
  DragTo(wand, 1.0f, 0.0f);
  ASSERT_TRUE(wand->dragEfc);
  EXPECT_TRUE(wand->dragEfc->IsActiveSelf());
  Up();
  // The effect node outlives the release and is only switched off, so reading it here is valid and
  // the next hold can show it again.
  EXPECT_FALSE(wand->dragEfc->IsActiveSelf());
  Down(wand, 1.0f, 0.0f);
  EXPECT_TRUE(wand->dragEfc->IsActiveSelf());
  Up();
}

TEST_F(DragItemsTest, TheGlitterIsTintedBetweenFourFifthsOfTheColourAndTheColour) {
  RegisterEffect("efc_glitter");
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  struct Case {
    engine::Color32 color;
    bool tinted;
    engine::Color32 lower;
  };
  // The lower bound is four fifths of each colour channel with alpha kept: 200, 100, 50 becomes
  // 160, 80, 40. White counts as no tint, even with an alpha of 128.
  for (const Case& c : {Case{{200, 100, 50, 255}, true, {160, 80, 40, 255}}, Case{{255, 255, 255, 128}, false, {}}}) {
    auto* wand = Make<play::ColorDragEfcItem>(MakeKind("glitter", [&](scene::ItemData& k) {
                                                k.canDrag = true;
                                                k.dragEfc = "efc_glitter";
                                                k.color = c.color;
                                              }),
                                              0.0f, 0.0f, spec);
    Down(wand, 0.0f, 0.0f);
    ASSERT_TRUE(wand->dragEfc);
    const engine::ParticleColor start = wand->dragEfc->GetComponent<engine::ParticleSystem>()->GetStartColor();
    if (c.tinted) {
      EXPECT_EQ(start.mode, engine::ParticleColorMode::RandomBetweenTwoColors);
      EXPECT_EQ(engine::Color32(start.colorMin), c.lower);
      EXPECT_EQ(engine::Color32(start.colorMax), c.color);
    } else {
      EXPECT_EQ(start.mode, engine::ParticleColorMode::Color);
    }
    Up();
    Forget(wand);
  }
}

// Runs the same steps on both slider classes, which differ in script type, in the extra stage
// count of the B parameters and in the key of the touched flag.
TEST_F(DragItemsTest, TheSliderStaysInsideItsBoundsAndKeepsItsXOnlyOnceTouched) {
  for (bool b : {false, true}) {
    auto kind = Slider(b ? "-2,3,1" : "-2,3");
    kind->scriptType = b ? 310 : 257;
    auto* slider = b ? static_cast<items::BaseItem*>(Make<play::DragHorizontalMoveBItem>(kind, 5.0f, 0.0f))
                     : static_cast<items::BaseItem*>(Make<play::DragHorizontalMoveItem>(kind, 5.0f, 0.0f));
    // Untouched it stays where it was placed, outside its bounds, through a reload.
    items::BaseItem* again = b ? static_cast<items::BaseItem*>(Reload(static_cast<play::DragHorizontalMoveBItem*>(slider)))
                               : static_cast<items::BaseItem*>(Reload(static_cast<play::DragHorizontalMoveItem*>(slider)));
    // The bounds of -2 to 3 are not applied on load, so 5 survives; the first drag is what brings
    // the slider inside.
    EXPECT_FLOAT_EQ(again->GetPosition().x, 5.0f) << b;
    Down(again, 5.0f, 0.5f);
    Move(-40.0f, 0.5f);
    EXPECT_FLOAT_EQ(again->GetPosition().x, -2.0f) << b;
    Move(40.0f, 0.5f);
    EXPECT_FLOAT_EQ(again->GetPosition().x, 3.0f) << b;
    // The slider follows the pointer's steps, not its position. From 3, where the bound stopped
    // it, a step from 40 to 38.5 moves it by -1.5 to 1.5.
    Move(38.5f, 0.5f);
    EXPECT_FLOAT_EQ(again->GetPosition().x, 1.5f) << b;
    Up();
    const nlohmann::ordered_json saved = Packed(again);
    // The B slider keeps its stage under "33", so its touched flag is saved under "59" instead.
    EXPECT_EQ(saved.value(b ? "59" : "33", -1), 1) << b;
    EXPECT_FLOAT_EQ(saved.value("62", 0.0f), 1.5f) << b;
    items::BaseItem* loaded = b ? static_cast<items::BaseItem*>(Reload(static_cast<play::DragHorizontalMoveBItem*>(again)))
                                : static_cast<items::BaseItem*>(Reload(static_cast<play::DragHorizontalMoveItem*>(again)));
    EXPECT_FLOAT_EQ(loaded->GetPosition().x, 1.5f) << b;
    Forget(loaded);
  }
}

TEST_F(DragItemsTest, TheBlindRestsOnItsStageFramesAndATapPlaysOnToTheNext) {
  auto* blind = Make<play::DragHorizontalMoveBItem>(Slider("-2,3,3"), 0.0f, 0.0f, AnimSpec(), &TwelveFrames);
  EXPECT_EQ(blind->maxFrame, 12);
  // Twelve frames over three stages make 4 each. Stage 1 therefore rests on frame 3 and stage 2 on
  // frame 7, the last of their share, while stage 0 rests on frame 0.
  EXPECT_EQ(blind->eachFrame, 4);
  std::vector<int32_t> rests;
  for (int i = 0; i < 4; ++i) {
    // The frame is noted before the tap, so the list starts with the untouched blind. The fourth
    // entry is stage 0 again, and the fourth tap leaves the blind in stage 1.
    rests.push_back(blind->anim->curFrame);
    Tap(blind);
    EXPECT_TRUE(Played("sound_btn_1"));
    Seconds(1.0f);
    EXPECT_FALSE(blind->anim->isPlaying);
  }
  EXPECT_EQ(rests, (std::vector<int32_t>{0, 3, 7, 0}));
  // Now in stage 1; a second tap while it plays is ignored.
  Tap(blind);
  Tap(blind);
  Seconds(1.0f);
  // Had the second tap counted, the blind would have gone past stage 2.
  EXPECT_EQ(blind->curStage, 2);
  EXPECT_EQ(blind->anim->curFrame, 7);
  EXPECT_EQ(Packed(blind).value("33", -1), 2);
}

TEST_F(DragItemsTest, TheBlindLoadedInAStageShowsItsFrameAtOnceWithoutPlaying) {
  struct Case {
    int32_t saved;
    int32_t frame;
  };
  // Stages run from 0 to 2, so 3 is just past the end and -4 below the start; both show frame 0.
  for (const Case& c : {Case{2, 7}, Case{1, 3}, Case{3, 0}, Case{-4, 0}}) {
    auto kind = Slider("-2,3,3");
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->state = c.saved;
    auto* blind = Make<play::DragHorizontalMoveBItem>(kind, 0.0f, 0.0f, AnimSpec(), &TwelveFrames, record);
    EXPECT_EQ(blind->anim->curFrame, c.frame) << c.saved;
    // Leaves time for a playback that would start only after loading to be noticed.
    Frames(10);
    EXPECT_FALSE(blind->anim->isPlaying) << c.saved;
    EXPECT_EQ(blind->anim->curFrame, c.frame) << c.saved;
    Forget(blind);
  }
}

// The two toys change their look in different ways. The duck puts the sprite of DragModel on its
// own renderer and shifts the model by that node's offset, 0.5 + 0.25 = 0.75, while the dog
// switches the DragModel node itself on.
TEST_F(DragItemsTest, ThePullToysChangeTheirLookOnlyWhileHeldAndCarryingNothing) {
  playtest::ModelSpec spec;
  spec.children = {"DragModel", "Platform"};
  auto held = playtest::MakeSprite("held");
  auto own = playtest::MakeSprite("own");
  auto look = [&](engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->GetComponent<engine::SpriteRenderer>()->SetSprite(own);
    engine::Node* drag = model->FindChild("DragModel");
    drag->AddComponent<engine::SpriteRenderer>()->SetSprite(held);
    drag->SetLocalPosition({0.0f, 0.25f, 0.0f});
    // The node has to start hidden, or the dog's look would show before it is held.
    drag->SetActive(false);
  };
  auto kind = MakeKind("duck", [](scene::ItemData& k) { k.canDrag = true; });
  auto* duck = Make<play::DragModelItem>(kind, 0.0f, 0.0f, spec, look);
  auto* sprite = duck->model->GetComponent<engine::SpriteRenderer>();
  Down(duck, 0.0f, 0.5f);
  EXPECT_EQ(sprite->GetSprite(), held);
  EXPECT_NEAR(duck->model->GetLocalPosition().y, 0.75f, 1e-5f);
  Up();
  EXPECT_EQ(sprite->GetSprite(), own);
  EXPECT_NEAR(duck->model->GetLocalPosition().y, 0.5f, 1e-5f);

  auto* dog = Make<play::DragModelBItem>(kind, 3.0f, 0.0f, spec, look);
  engine::Node* dogLook = dog->model->FindChild("DragModel");
  Down(dog, 3.0f, 0.5f);
  EXPECT_TRUE(dogLook->IsActiveSelf());
  Up();
  EXPECT_FALSE(dogLook->IsActiveSelf());

  // Carrying another item they keep their own look.
  auto* ball = Make<items::BaseItem>(MakeKind("ball"), 0.0f, 1.0f);
  for (items::BaseItem* toy : {static_cast<items::BaseItem*>(duck), static_cast<items::BaseItem*>(dog)}) {
    Seconds(1.0f);
    ASSERT_TRUE(toy->AttachItem(ball, items::DepthType::Front, items::BaseItem::AttachType::Pack, true));
    // Read afresh after the second has passed, since the toy need not be where it was made.
    const engine::Vector3 p = toy->GetPosition();
    Down(toy, p.x, p.y + 0.5f);
    EXPECT_EQ(sprite->GetSprite(), own);
    EXPECT_FALSE(dogLook->IsActiveSelf());
    Up();
    // Frees the ball so that the second toy can carry the same one.
    toy->ReleaseAttachItem(ball);
  }
}

TEST_F(DragItemsTest, ThePulledPartStaysInItsBoundsAndItsHeightIsSavedWithThreeDecimals) {
  auto kind = MakeKind("lever", [](scene::ItemData& k) {
    k.scriptType = 121;
    k.scriptParams = "0,1";
  });
  auto* lever = Make<play::TouchMoveItem>(kind, 0.0f, 0.0f);
  // The model starts at the saved height 0, inside the bounds.
  EXPECT_FLOAT_EQ(lever->model->GetLocalPosition().y, 0.0f);
  Down(lever, 0.0f, 0.0f);
  // The pull of 5 stops at the upper bound of 1. The next step, from 5 to 4.5, lowers the part by
  // 0.5 from there.
  Move(0.0f, 5.0f);
  EXPECT_FLOAT_EQ(lever->model->GetLocalPosition().y, 1.0f);
  Move(0.0f, 4.5f);
  EXPECT_FLOAT_EQ(lever->model->GetLocalPosition().y, 0.5f);
  Up();
  // Only the model moves inside the item, so the item's own position stays put and the height
  // needs its own saved text under "39".
  EXPECT_FLOAT_EQ(lever->GetPosition().y, 0.0f);
  const nlohmann::ordered_json saved = Packed(lever);
  EXPECT_EQ(saved.value("39", std::string()), "0.500");
  EXPECT_FLOAT_EQ(Reload(lever)->model->GetLocalPosition().y, 0.5f);
}

TEST_F(DragItemsTest, APulledPartWithoutTwoBoundsIsPinnedAtZero) {
  // Three numbers are not a pair of bounds. The item logs an error that begins with its kind's id
  // and does not move when pulled.
  auto* lever = Make<play::TouchMoveItem>(MakeKind("lever", [](scene::ItemData& k) { k.scriptParams = "0,1,2"; }), 0.0f, 0.0f);
  EXPECT_TRUE(log.Contains("lever配置错误"));
  Down(lever, 0.0f, 0.0f);
  Move(0.0f, 2.0f);
  Up();
  EXPECT_FLOAT_EQ(lever->model->GetLocalPosition().y, 0.0f);
}

}  // namespace
