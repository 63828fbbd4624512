// Televisions: channels step and wrap on taps and are saved; the animated screen freezes on a
// frame, saves it and comes back frozen there.
#include <gtest/gtest.h>

#include <string>

#include "core/AtlasData.h"
#include "core/FrameAnimation.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Node.h"
#include "items/play/TVItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;

// Checks which picture a television shows and what it saves. MakeTV builds a set whose Light node
// holds pictures named p0, p1 and so on, with a chosen saved state, and Channel reads the name of
// the one on show. Taps are then compared with both the picture and the number packed under "33".
// The animated set is dressed separately, because its Light also needs a running FrameAnimation.
class TVItemTest : public itemtest::DressedItemTest {
 protected:
  template <class T>
  T* MakeTV(int32_t savedState, int32_t channels = 3) {
    itemtest::ModelSpec spec;
    spec.children = {"Light", "Btn"};
    return AddDressed<T>(
        MakeKind("tv", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::TV; }), 0.0f, 0.0f, spec,
        [channels](engine::Node* model) { itemtest::AddPictures(model->FindChild("Light"), itemtest::PictureNames(channels)); },
        [savedState](scene::ItemArchiveData& r) { r.state = savedState; });
  }
  std::string Channel(items::TVItem* tv) { return itemtest::Shown(tv->model->FindChild("Light")); }
};

TEST_F(TVItemTest, TapsStepThroughTheChannelsAndWrapToTheFirst) {
  auto* tv = MakeTV<items::TVItem>(0);
  EXPECT_EQ(Channel(tv), "p0");
  std::vector<std::string> seen;
  for (int32_t i = 0; i < 3; ++i) {
    Frames(12);
    Tap(tv);
    seen.push_back(Channel(tv));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"p1", "p2", "p0"}));
  EXPECT_EQ(PlayedCount("sound_tv_change"), 3);
  EXPECT_EQ(itemtest::Packed(tv)["33"], 0);
  // Tapping on from the first channel shows that the saved 0 was the channel's index and not a
  // value left unset.
  Tap(tv);
  EXPECT_EQ(itemtest::Packed(tv)["33"], 1);
}

TEST_F(TVItemTest, ASavedChannelOutsideTheSetWrapsOnLoad) {
  struct Case {
    int32_t saved;
    std::string shown;
    int32_t savedNext;
  };
  // Too high a number goes to the first channel and not to the remainder, as 5 % 3 would be 2; a
  // negative one goes to the last. The save already holds the corrected index without a tap.
  for (const Case& c : {Case{5, "p0", 0}, Case{-1, "p2", 2}, Case{2, "p2", 2}}) {
    auto* tv = MakeTV<items::TVItem>(c.saved);
    EXPECT_EQ(Channel(tv), c.shown) << c.saved;
    EXPECT_EQ(itemtest::Packed(tv)["33"], c.savedNext) << c.saved;
  }
}

TEST_F(TVItemTest, TheSecondSetShowsItsButtonOnlyWhileTheFingerIsDown) {
  auto* tv = MakeTV<items::TVCItem>(0);
  engine::Node* btn = tv->model->FindChild("Btn");
  // Hidden by hand first, so the button can be active below just because the finger went down.
  btn->SetActive(false);
  Down(tv, 0.0f, 0.5f);
  EXPECT_TRUE(btn->IsActiveSelf());
  Frames(1);
  Up();
  EXPECT_FALSE(btn->IsActiveSelf());
  EXPECT_EQ(Channel(tv), "p1");
}

TEST_F(TVItemTest, TheAnimatedSetFreezesOnAFrameSavesItAndReloadsFrozen) {
  auto dress = [](engine::Node* model) {
    engine::Node* light = model->FindChild("Light");
    itemtest::AddPictures(light, itemtest::PictureNames(8));
    // Made with its frames before its node first becomes active, as a prefab makes it.
    light->SetActive(false);
    auto* anim = light->AddComponent<core::FrameAnimation>();
    anim->assets = light->GetComponent<core::SpriteAssets>()->data;
    light->SetActive(true);
    anim->interval = 0.1f;
    anim->Play(true);
  };
  itemtest::ModelSpec spec;
  spec.children = {"Light"};
  auto kind = MakeKind("tvb");
  auto* tv = AddDressed<items::TVBItem>(kind, 0.0f, 0.0f, spec, dress);
  // Frame 4 shows after four intervals.
  for (int32_t i = 0; i < 120 && tv->frameAnim->curFrame != 4; ++i) Frames(1);
  ASSERT_EQ(tv->frameAnim->curFrame, 4);
  Tap(tv);
  EXPECT_TRUE(Played("sound_btn_1"));
  // The save holds the frame plus one, 4 + 1 = 5, which leaves 0 free to mean a running picture.
  EXPECT_EQ(itemtest::Packed(tv)["33"], 5);
  // A running animation would go on ten frames in this second and, with eight in the round, stand
  // on p6.
  Seconds(1.0f);
  EXPECT_EQ(itemtest::Shown(tv->model->FindChild("Light")), "p4");

  auto* reloaded = AddDressed<items::TVBItem>(kind, 3.0f, 0.0f, spec, dress,
                                              [](scene::ItemArchiveData& r) { r.state = 5; });
  Seconds(1.0f);
  EXPECT_EQ(itemtest::Shown(reloaded->model->FindChild("Light")), "p4");
  // dress starts the animation on this model too, so loading a frozen state has to stop it as well
  // as pick the frame.
  EXPECT_FALSE(reloaded->frameAnim->isPlaying);
  Tap(reloaded);
  EXPECT_EQ(itemtest::Packed(reloaded)["33"], 0);
  // Half a second is shorter than the 0.8 s round of eight frames, so a picture running on from p4
  // cannot be back there yet.
  Seconds(0.5f);
  EXPECT_NE(itemtest::Shown(reloaded->model->FindChild("Light")), "p4");
}

}  // namespace
