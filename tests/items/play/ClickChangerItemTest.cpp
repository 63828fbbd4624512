// The click changers: open and closed with the collider of each shape where it sits, with and
// without an animation, and "33" only when open; the sprite list wrapped at both ends and an
// empty list; a loop a drag does not stop, back after a reload; a change into a listed kind.
#include "items/play/ClickChangerItem.h"

#include <gtest/gtest.h>

#include "scene/SceneModel.h"
#include "tests/items/framework/ItemBaseTestSupport.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::ClickChangerBItem;
using play::ClickChangerCItem;
using play::ClickChangerDItem;
using play::ClickChangerItem;
using playtest::MakeKind;
using playtest::ModelSpec;

// Builds shutters with a known collider shape for each look, and checks which of the two the item
// has taken over.
class ClickChangerItemTest : public playtest::PlayItemTest {
 protected:
  // The box only carries a shape for the item to copy. The item's collider should end up at the
  // node's position plus the box's offset: for Open that is 0.5 + 0.1 = 0.6 across and 0.2 up.
  static void AddShape(engine::Node* node, engine::Vector2 at, engine::Vector2 offset, engine::Vector2 size) {
    node->SetLocalPosition({at.x, at.y, 0.0f});
    auto* box = node->AddComponent<engine::BoxCollider2D>();
    box->SetOffset(offset);
    box->SetSize(size);
    // Switched off, so the box serves as a measure and takes no hits beside the item's own
    // collider.
    box->SetEnabled(false);
  }
  ClickChangerItem* Shutter(bool animated, std::vector<std::string> sounds, int32_t state = 0) {
    ModelSpec spec;
    spec.children = {"Open", "Close"};
    auto kind = MakeKind("shutter", [&](scene::ItemData& k) {
      // The list is moved out of a parameter captured by reference, so the lambda can deliver the
      // sounds just once.
      k.canTouch = true;
      k.quicklyClickSound = std::move(sounds);
    });
    // The record is built by hand so that a test can choose the saved state; each item takes a
    // fresh index.
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = state;
    return Make<ClickChangerItem>(kind, 0.0f, 0.0f, spec, [animated](engine::Node* root) {
      AddShape(root->Find("Model/Open"), {0.5f, 0.2f}, {0.1f, 0.0f}, {2.0f, 1.0f});
      AddShape(root->Find("Model/Close"), {0.0f, -0.1f}, {0.0f, 0.3f}, {1.0f, 1.5f});
      // Three frames, f0 to f2, at 0.1 s each; the half-second waits in the test outlast them.
      if (animated) playtest::AddFrameAnimation(root->FindChild("Model"), playtest::MakeFrames(3), 0.1f);
    }, record);
  }
  static void ExpectShape(const ClickChangerItem* item, bool open) {
    const engine::Vector2 offset = item->coll->GetOffset();
    const engine::Vector2 size = item->coll->GetSize();
    EXPECT_NEAR(offset.x, open ? 0.6f : 0.0f, 1e-4f);
    // The height is 0.2 for both looks, as -0.1 + 0.3 for Close equals 0.2 + 0.0 for Open. The x
    // offset and the size are what tell them apart.
    EXPECT_NEAR(offset.y, open ? 0.2f : 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(size.x, open ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(size.y, open ? 1.0f : 1.5f);
  }
};

TEST_F(ClickChangerItemTest, TheChangerOpensAndClosesWithTheShapeOfEachLookAndItsTwoSounds) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "two children");
    ClickChangerItem* shutter = Shutter(animated, {"sound_btn_1", "sound_di"});
    ExpectShape(shutter, false);
    EXPECT_FALSE(Packed(shutter).contains("33"));
    engine::Audio::ClearPlayedSounds();
    Tap(shutter);
    EXPECT_TRUE(Played("sound_btn_1"));
    EXPECT_FALSE(Played("sound_di"));
    if (animated) {
      EXPECT_EQ(shutter->anim, ClickChangerItem::Anim::Open);
      // With an animation the state changes when the frames have run, not at the tap. Until then
      // only anim shows that the shutter is opening.
      EXPECT_EQ(shutter->state, ClickChangerItem::State::Close);
      // A tap while it plays is ignored.
      Tap(shutter);
      EXPECT_EQ(shutter->anim, ClickChangerItem::Anim::Open);
      Seconds(0.5f);
      EXPECT_EQ(itemtest::ShownFrame(shutter->model.Get()), "f2");
    } else {
      EXPECT_TRUE(shutter->open->IsActiveSelf());
      EXPECT_FALSE(shutter->close->IsActiveSelf());
    }
    // Without an animation no time has passed since the tap, so the change must be complete at
    // once. With one, it is complete after the wait.
    EXPECT_EQ(shutter->anim, ClickChangerItem::Anim::Static);
    EXPECT_EQ(shutter->state, ClickChangerItem::State::Open);
    ExpectShape(shutter, true);
    EXPECT_EQ(Packed(shutter).value("33", -1), 1);
    engine::Audio::ClearPlayedSounds();
    Frames(12);
    Tap(shutter);
    Seconds(0.5f);
    EXPECT_TRUE(Played("sound_di"));
    EXPECT_EQ(shutter->state, ClickChangerItem::State::Close);
    ExpectShape(shutter, false);
    if (animated) {
      // Closing ends on the first frame again, so the same frames serve for both directions.
      EXPECT_EQ(itemtest::ShownFrame(shutter->model.Get()), "f0");
    }
    Forget(shutter);
  }
}

TEST_F(ClickChangerItemTest, WithoutExactlyTwoSoundsATapIsSilentAndTheSavedStateComesBack) {
  // None, one and three sounds: the pair is used only when there are exactly two, so even a longer
  // list that contains both stays silent.
  for (const std::vector<std::string>& sounds : {std::vector<std::string>{}, std::vector<std::string>{"sound_btn_1"},
                                                 std::vector<std::string>{"sound_btn_1", "sound_di", "sound_eat"}}) {
    // State 1 is the open one, so the shutter has to load with the open shape before any tap.
    ClickChangerItem* shutter = Shutter(false, sounds, 1);
    EXPECT_EQ(shutter->state, ClickChangerItem::State::Open);
    ExpectShape(shutter, true);
    engine::Audio::ClearPlayedSounds();
    Tap(shutter);
    EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty()) << sounds.size();
    Forget(shutter);
  }
}

TEST_F(ClickChangerItemTest, TheSpriteChangerWrapsAtBothEndsAndWithoutSpritesShowsNone) {
  struct Case {
    int32_t sprites;
    int32_t saved;
    int32_t starts;
  };
  // A saved index past the end starts at 0 and is not wrapped, as 7 % 3 would give 1. One below
  // zero starts at the last sprite, 2. With no sprites the index is 0 whatever was saved.
  for (const Case& c : {Case{3, 0, 0}, Case{3, 7, 0}, Case{3, -1, 2}, Case{0, 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.sprites) + " sprites, saved " + std::to_string(c.saved));
    auto kind = MakeKind("frame", [](scene::ItemData& k) { k.canTouch = true; });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->state = c.saved;
    auto* frame = Make<ClickChangerBItem>(kind, 0.0f, 0.0f, {}, [&](engine::Node* root) {
      auto* assets = root->FindChild("Model")->AddComponent<core::SpriteAssets>();
      // The component is there in all cases, so the last one tests an empty list and not a missing
      // component.
      if (c.sprites > 0) assets->data = playtest::MakeFrames(c.sprites);
    }, record);
    auto* renderer = frame->model->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(frame->index, c.starts);
    auto shown = [&] { return renderer->GetSprite() ? renderer->GetSprite()->name : std::string("none"); };
    EXPECT_EQ(shown(), c.sprites ? "f" + std::to_string(c.starts) : "none");
    for (int32_t tap = 1; tap <= 3; ++tap) {
      Tap(frame);
      Frames(12);
      // Starting at 2 of 3, the taps give 0, 1 and 2. The check for zero sprites also keeps the
      // remainder from dividing by zero.
      const int32_t expected = c.sprites ? (c.starts + tap) % c.sprites : 0;
      EXPECT_EQ(frame->index, expected);
      EXPECT_EQ(shown(), c.sprites ? "f" + std::to_string(expected) : "none");
      // Unlike the shutter, this changer stores its index even when it is 0; the default of -1
      // would reveal a missing key.
      EXPECT_EQ(Packed(frame).value("33", -1), expected);
    }
    EXPECT_TRUE(Played("sound_btn_1"));
    Forget(frame);
  }
}

TEST_F(ClickChangerItemTest, TheLoopChangerKeepsItsLoopThroughADragAndAfterAReload) {
  auto kind = MakeKind("windmill", [](scene::ItemData& k) {
    k.canTouch = true;
    k.canDrag = true;
    k.dragSound = {"sound_drag"};
  });
  ModelSpec spec;
  spec.children = {"Anim"};
  // Kept in a variable because the reload has to build the same animated model again.
  playtest::Decorate anim = [](engine::Node* root) {
    playtest::AddFrameAnimation(root->Find("Model/Anim"), playtest::MakeFrames(4), 0.1f, true);
  };
  auto* windmill = Make<ClickChangerCItem>(kind, 0.0f, 0.0f, spec, anim);
  EXPECT_FALSE(windmill->anim->isPlaying);
  Tap(windmill);
  EXPECT_TRUE(windmill->isPlayAnim);
  EXPECT_TRUE(windmill->anim->isPlaying);
  ASSERT_TRUE(windmill->audioPlayer);
  EXPECT_TRUE(windmill->audioPlayer.IsPlaying());
  EXPECT_TRUE(Played("sound_btn_1"));
  // Carried and put down: the loop goes on.
  DragTo(windmill, 4.0f, 0.0f);
  Up();
  Frames(30);
  // The kind has a drag sound of its own, yet the player must still be running after the item is
  // put down.
  EXPECT_TRUE(windmill->audioPlayer && windmill->audioPlayer.IsPlaying());
  EXPECT_EQ(Packed(windmill).value("33", -1), 1);
  ClickChangerCItem* back = Reload(windmill, spec, anim);
  EXPECT_TRUE(back->isPlayAnim);
  EXPECT_TRUE(back->anim->isPlaying);
  // The reload starts the sound again along with the animation, since the loop is what was saved.
  EXPECT_TRUE(back->audioPlayer && back->audioPlayer.IsPlaying());
  Frames(12);
  Tap(back);
  EXPECT_FALSE(back->anim->isPlaying);
  EXPECT_FALSE(back->audioPlayer);
  // Stopped is written as 0 and not left out.
  EXPECT_EQ(Packed(back).value("33", -1), 0);
}

TEST_F(ClickChangerItemTest, TheKindChangerBecomesAListedKindAndDropsInPlace) {
  // The changer knows its targets only by id, so their model and their kinds have to be in place
  // before the tap.
  ASSERT_TRUE(itemtest::AddLoadedModel("box_model", itemtest::ModelSpec{}));
  for (const char* id : {"gift_open", "gift_bow"}) {
    scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) { k.model = "box_model"; }));
  }
  auto* gift = Make<ClickChangerDItem>(MakeKind("gift", [](scene::ItemData& k) {
                                         k.canTouch = true;
                                         k.changeIds = {"gift_open", "gift_bow"};
                                       }),
                                       2.0f, FLOOR_Y);
  // Read before the tap, because the gift may be gone afterwards. The new item is then found under
  // the same index.
  const uint32_t index = gift->archiveData->index;
  Tap(gift);
  Seconds(1.0f);
  items::BaseItem* changed = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(changed, nullptr);
  // Either listed kind is accepted, so the test does not depend on which one is picked.
  EXPECT_TRUE(changed->itemData()->id == "gift_open" || changed->itemData()->id == "gift_bow");
  EXPECT_NEAR(changed->GetPosition().x, 2.0f, 1e-3f);
  EXPECT_NEAR(changed->GetPosition().y, FLOOR_Y, 1e-3f);

  // Without change ids a tap changes nothing.
  auto* plain = Make<ClickChangerDItem>(MakeKind("plain", [](scene::ItemData& k) { k.canTouch = true; }), 5.0f, FLOOR_Y);
  Tap(plain);
  Frames(2);
  // The same pointer under the same index shows that the item was not replaced by a copy.
  EXPECT_EQ(scene::Scene::Instance().GetItem(plain->archiveData->index), plain);
}

}  // namespace
