// The click-animation changer: a tap switches the collision box at once and plays the
// model's animation, taps are ignored while it plays, the tap sound follows the list's
// length, and the state is saved and restored with the last frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "items/framework/ClickAnimChangerItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::ClickAnimChangerItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Taps a two-state changer and checks what follows from each tap. MakeBook gives the model three
// box widths, 1.0 on the model itself, 0.8 on State1 and 1.6 on State2, so the width read from the
// item tells which shape is in use. The tests tap, let frames pass, and then compare state, width,
// shown frame and played sounds. The saving test sends one book's packed data through UnpackData
// and builds a second book from the state that comes out.
const engine::Vector2 CLOSED_SIZE{0.8f, 1.0f};
const engine::Vector2 OPENED_SIZE{1.6f, 1.0f};
// Kept even because the first test spends it in two halves of 13 around a second tap; an odd
// number would lose a tick.
constexpr int32_t ANIM_TICKS = 26;

class ClickAnimChangerItemTest : public itemtest::ItemBaseTest {
 protected:
  ClickAnimChangerItem* MakeBook(std::vector<std::string> sounds, int32_t state = 0, bool animated = true) {
    ModelSpec spec;
    spec.colliderSize = {1.0f, 1.0f};
    spec.children = {"State1", "State2"};
    engine::Node* root = BuildModel("book", spec);
    engine::Node* model = root->FindChild("Model");
    itemtest::AddBox(model->FindChild("State1"), {0.0f, 0.0f}, CLOSED_SIZE);
    itemtest::AddBox(model->FindChild("State2"), {0.0f, 0.0f}, OPENED_SIZE);
    // The animation sits on the model node, not on State1 or State2. Leaving it out gives the book
    // on which taps have no effect.
    if (animated) itemtest::AddFrameAnim(model, 3);
    auto* item = root->AddComponent<ClickAnimChangerItem>();
    auto kind = MakeKind("book", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.quicklyClickSound = std::move(sounds);
    });
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->index = nextIndex++;
    // The state goes into the data before Init, so a restored book starts from it without a tap.
    data->state = state;
    item->Init(data);
    item->ResetState();
    return item;
  }
};

TEST_F(ClickAnimChangerItemTest, TheBoxChangesAtTheTapTheAnimationPlaysAndTapsWaitForIt) {
  struct Case {
    std::vector<std::string> sounds;
    const char* opening;
    const char* closing;
  };
  // With no sounds the button sound serves both ways and a single entry also serves both. From
  // three entries the first is for opening and the second for closing, while the third is not
  // expected.
  const std::vector<Case> cases = {
      {{}, "sound_btn_1", "sound_btn_1"},
      {{"sound_paper"}, "sound_paper", "sound_paper"},
      {{"sound_paper", "sound_treasure_open", "sound_di"}, "sound_paper", "sound_treasure_open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sounds.size());
    ClickAnimChangerItem* book = MakeBook(c.sounds);
    engine::Node* model = book->model.Get();
    // A new changer keeps the model's own box until its first change.
    EXPECT_FLOAT_EQ(book->coll->GetSize().x, 1.0f);
    engine::Audio::ClearPlayedSounds();

    Tap(book);
    EXPECT_EQ(book->state, ClickAnimChangerItem::State::B);
    EXPECT_FLOAT_EQ(book->coll->GetSize().x, OPENED_SIZE.x);
    EXPECT_TRUE(book->frameAnim->isPlaying);
    EXPECT_EQ(PlayedNow(), std::vector<std::string>{c.opening});
    Frames(ANIM_TICKS / 2);
    Tap(book);
    EXPECT_EQ(book->state, ClickAnimChangerItem::State::B);
    // Empty only because the PlayedNow call after the first tap already took the opening sound off
    // the list.
    EXPECT_TRUE(PlayedNow().empty());
    Frames(ANIM_TICKS / 2);
    EXPECT_FALSE(book->frameAnim->isPlaying);
    EXPECT_EQ(itemtest::ShownFrame(model), "f2");

    Frames(30);
    Tap(book);
    EXPECT_EQ(book->state, ClickAnimChangerItem::State::A);
    EXPECT_FLOAT_EQ(book->coll->GetSize().x, CLOSED_SIZE.x);
    EXPECT_EQ(PlayedNow(), std::vector<std::string>{c.closing});
    Frames(ANIM_TICKS);
    EXPECT_EQ(itemtest::ShownFrame(model), "f0");
    // The next case builds its book at the same place, so this one has to be gone first.
    book->DestroySelf();
    Frames(30);
  }
}

TEST_F(ClickAnimChangerItemTest, AnOpenBookIsSavedAndComesBackOpenOnItsLastFrame) {
  ClickAnimChangerItem* book = MakeBook({});
  // The default of -1 tells a missing key from a saved 0: state A is written too.
  EXPECT_EQ(Packed(book).value("33", -1), 0);
  Tap(book);
  const nlohmann::ordered_json open = Packed(book);
  EXPECT_EQ(open.value("33", -1), 1);
  auto record = BaseItem::UnpackData(open, book->archiveData->itemData);
  ClickAnimChangerItem* again = MakeBook({}, record->state);
  EXPECT_EQ(again->state, ClickAnimChangerItem::State::B);
  // No frames have run since the book was built, so the last frame is set directly and not reached
  // by playing.
  EXPECT_EQ(itemtest::ShownFrame(again->model.Get()), "f2");
  EXPECT_FLOAT_EQ(again->coll->GetSize().x, OPENED_SIZE.x);
}

TEST_F(ClickAnimChangerItemTest, WithoutAnAnimationATapDoesNothing) {
  ClickAnimChangerItem* book = MakeBook({}, 0, false);
  engine::Audio::ClearPlayedSounds();
  Tap(book);
  EXPECT_EQ(book->state, ClickAnimChangerItem::State::A);
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
}

}  // namespace
