// The click-show item: a tap shows or hides the part its kind names, with the button sound
// and, for exactly two quick-click sounds, the one for the new state; the state is saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "items/framework/ClickShowItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::ClickShowItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Taps an item that shows and hides one child of its model. MakeJackBox hands the child's name,
// the sounds and a starting state to the item through its kind and data, and Init alone has to
// apply them, as no ResetState follows. The tests then read the item's state, the child's active
// flag and the list of played sounds. That list is shared between cases, so it is emptied before
// each tap whose sounds are compared.
class ClickShowItemTest : public itemtest::ItemBaseTest {
 protected:
  ClickShowItem* MakeJackBox(std::vector<std::string> sounds, int32_t state = 0) {
    ModelSpec spec;
    spec.children = {"Jack"};
    engine::Node* root = BuildModel("jackbox", spec);
    // Hidden as delivered: the model decides the first look.
    root->FindChild("Model")->FindChild("Jack")->SetActive(false);
    auto* item = root->AddComponent<ClickShowItem>();
    auto kind = MakeKind("jackbox", [&](scene::ItemData& k) {
      k.canTouch = true;
      // Must match the child's name in the spec; the last test shows what happens when it does
      // not.
      k.scriptParams = "Jack";
      k.quicklyClickSound = std::move(sounds);
    });
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->index = nextIndex++;
    data->state = state;
    item->Init(data);
    return item;
  }
  // Reads the child's own flag, so a hidden parent would not change the answer.
  bool JackShown(ClickShowItem* item) { return item->model->FindChild("Jack")->IsActiveSelf(); }
};

TEST_F(ClickShowItemTest, ATapTogglesThePartWithTheButtonSoundAndTheStateSoundOnlyForTwoEntries) {
  struct Case {
    std::vector<std::string> sounds;
    const char* onShow;
    const char* onHide;
  };
  // The state number picks the entry: showing is 1 and takes the second sound, hiding is 0 and
  // takes the first. With none or three entries only the button sound is left.
  const std::vector<Case> cases = {
      {{}, nullptr, nullptr},
      {{"sound_fire_out", "sound_gas_stove"}, "sound_gas_stove", "sound_fire_out"},
      {{"sound_fire_out", "sound_gas_stove", "sound_paper"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sounds.size());
    ClickShowItem* item = MakeJackBox(c.sounds);
    EXPECT_FALSE(JackShown(item));
    engine::Audio::ClearPlayedSounds();
    Tap(item);
    EXPECT_EQ(item->state, ClickShowItem::State::Show);
    EXPECT_TRUE(JackShown(item));
    // The comparison covers order as well: the button sound comes first, then the one for the new
    // state.
    std::vector<std::string> expected = {"sound_btn_1"};
    if (c.onShow) expected.push_back(c.onShow);
    EXPECT_EQ(PlayedNow(), expected);

    Frames(30);
    // The result is dropped on purpose; the call empties the list so that the next comparison sees
    // the second tap alone.
    PlayedNow();
    Tap(item);
    EXPECT_EQ(item->state, ClickShowItem::State::Hide);
    EXPECT_FALSE(JackShown(item));
    expected = {"sound_btn_1"};
    if (c.onHide) expected.push_back(c.onHide);
    EXPECT_EQ(PlayedNow(), expected);
    item->DestroySelf();
    Frames(30);
  }
}

TEST_F(ClickShowItemTest, TheStateIsAlwaysSavedAndAShownPartComesBackShown) {
  ClickShowItem* item = MakeJackBox({});
  // Hidden is written as 0 and not left out; the default of -1 would show a missing key.
  EXPECT_EQ(Packed(item).value("33", -1), 0);
  Tap(item);
  const nlohmann::ordered_json shown = Packed(item);
  EXPECT_EQ(shown.value("33", -1), 1);
  auto record = BaseItem::UnpackData(shown, item->archiveData->itemData);
  // This new model is delivered with Jack hidden again, so a shown Jack can only come from the
  // restored state.
  ClickShowItem* again = MakeJackBox({}, record->state);
  EXPECT_EQ(again->state, ClickShowItem::State::Show);
  EXPECT_TRUE(JackShown(again));
}

TEST_F(ClickShowItemTest, AMissingPartIsLoggedAndTheTapStillSwitchesTheState) {
  auto kind = MakeKind("lamp", [](scene::ItemData& k) { k.scriptParams = "Flame"; });
  auto* item = MakeItem<ClickShowItem>(kind);
  // The message carries the kind's id and the name that was looked for. The log is read before the
  // tap, so the entry comes from building the item.
  EXPECT_TRUE(log.Contains("物件lamp 未配置Flame"));
  Tap(item);
  EXPECT_EQ(item->state, ClickShowItem::State::Show);
}

}  // namespace
