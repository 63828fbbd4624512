// Music players and the speaker on the test clock: when each plays, where a player joins
// another in its song group, what a reload and the storage box do, and the speaker's tracks.
#include <gtest/gtest.h>

#include <string>

#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "items/play/MusicPlayerItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;
using ST = core::ItemScriptTypeConst;
using AT = items::BaseItem::AttachType;

// The order counts: the speaker saves a track as its position plus one, so state 2 means
// sound_music_2. The music players take only the first entry.
const std::vector<std::string> TRACKS = {"sound_music_1", "sound_music_2", "sound_music_3"};

class MusicPlayerItemTest : public itemtest::DressedItemTest {
 protected:
  std::shared_ptr<scene::ItemData> Player(const std::string& id, int32_t scriptType, const std::string& group) {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.scriptParams = group;
      k.dragSound = {TRACKS[0]};
    });
  }
  // A music box playing: an item put into it by the player.
  items::MusicPlayerAItem* PlayingBox(const std::string& id, const std::string& group, float x = 0.0f) {
    // The box is added empty and therefore silent; the attach two lines down is what starts its
    // music.
    auto* box = Add<items::MusicPlayerAItem>(Player(id, ST::MUSIC_PLAYER_A, group), x, 0.0f);
    items::BaseItem* toy = Add(MakeKind("toy"), x, 0.5f);
    // The last argument is false for a live attach. With true, as in the restore test, the box
    // holds its item but stays silent.
    EXPECT_TRUE(box->AttachItem(toy, items::DepthType::Front, AT::Place, false));
    return box;
  }
  // The script type makes this holder count: a held player starts in a character's hand but not on
  // a plain item such as the shelf.
  items::BaseItem* Character(float x) {
    return Add(MakeKind("child", [](scene::ItemData& k) { k.scriptType = ST::CHARACTER; }), x, 0.0f);
  }
  // A negative result means silent; otherwise it is the position in the track in seconds, so zero
  // already counts as playing.
  static float Progress(items::MusicPlayerItem* player) { return player->GetMusicProgress(); }
};

TEST_F(MusicPlayerItemTest, AHandHeldPlayerJoinsAPlayingBoxOfItsGroupOnly) {
  struct Case {
    std::string group;
    int32_t scriptType;
    std::string id;
    float start;
  };
  // With the first box 12.5 s in, a held player of group 1 starts at 12.5, while one of group 2
  // starts at 0. A second box starts at 0 even in the same group, so joining depends on the kind
  // of player as well as the group.
  for (const Case& c : {Case{"1", ST::MUSIC_PLAYER_B, "walkman", 12.5f}, Case{"2", ST::MUSIC_PLAYER_B, "walkman", 0.0f},
                        Case{"1", ST::MUSIC_PLAYER_A, "music_box", 0.0f}}) {
    auto* box = PlayingBox("music_box", "1");
    Seconds(12.5f);
    ASSERT_NEAR(Progress(box), 12.5f, 0.02f);
    items::MusicPlayerItem* other = nullptr;
    if (c.scriptType == ST::MUSIC_PLAYER_B) {
      auto* held = Add<items::MusicPlayerBItem>(Player(c.id, c.scriptType, c.group), 2.0f, 0.0f);
      // Still silent before the attach, so the position checked below was chosen when the
      // character took it.
      EXPECT_LT(Progress(held), 0.0f);
      ASSERT_TRUE(Character(2.0f)->AttachItem(held, items::DepthType::Front, AT::LeftHandTake, false));
      other = held;
    } else {
      other = PlayingBox(c.id, c.group, 4.0f);
    }
    EXPECT_NEAR(Progress(other), c.start, 0.02f) << c.group << " " << c.id;
    // Empties the scene so the next pass has only its own box to join; a leftover box of group 1
    // could supply a different start time.
    scene::Scene::Instance().items.clear();
  }
}

TEST_F(MusicPlayerItemTest, TheBoxPlaysWhileItHoldsAnItemAndTheHeldPlayerWhileACharacterHoldsIt) {
  auto* box = Add<items::MusicPlayerAItem>(Player("music_box", ST::MUSIC_PLAYER_A, "1"), 0.0f, 0.0f);
  items::BaseItem* toy = Add(MakeKind("toy"), 0.0f, 0.5f);
  // A tap on the empty box must not start it; only an item put inside does.
  Tap(box);
  EXPECT_LT(Progress(box), 0.0f);
  ASSERT_TRUE(box->AttachItem(toy, items::DepthType::Front, AT::Place, false));
  EXPECT_GE(Progress(box), 0.0f);
  box->ReleaseAttachItem(toy);
  EXPECT_LT(Progress(box), 0.0f);

  auto* held = Add<items::MusicPlayerBItem>(Player("walkman", ST::MUSIC_PLAYER_B, "1"), 2.0f, 0.0f);
  items::BaseItem* shelf = Add(MakeKind("shelf"), 2.0f, 0.0f);
  // Being attached is not enough: the shelf is no character, so the player stays silent.
  ASSERT_TRUE(shelf->AttachItem(held, items::DepthType::Front, AT::Place, false));
  EXPECT_LT(Progress(held), 0.0f);
  shelf->ReleaseAttachItem(held);
  items::BaseItem* child = Character(2.0f);
  ASSERT_TRUE(child->AttachItem(held, items::DepthType::Front, AT::LeftHandTake, false));
  EXPECT_GE(Progress(held), 0.0f);
  // The child has not released the player, so it is the layer change alone that stops the music.
  held->SetLayer(core::GameConst::LAYER_STORAGE_BOX, MAP_ID);
  EXPECT_LT(Progress(held), 0.0f);
}

TEST_F(MusicPlayerItemTest, ARestoredBoxStaysSilentAndASwitchedOnPlayerPlaysAgain) {
  auto* box = Add<items::MusicPlayerAItem>(Player("music_box", ST::MUSIC_PLAYER_A, "1"), 0.0f, 0.0f);
  // True as the last argument attaches the toy the way a reload does, so the box holds an item
  // without starting.
  ASSERT_TRUE(box->AttachItem(Add(MakeKind("toy"), 0.0f, 0.5f), items::DepthType::Front, AT::Place, true));
  EXPECT_LT(Progress(box), 0.0f);

  // The saved state 1 is the switch, so the radio plays on load without a tap.
  auto* radio = AddDressed<items::MusicPlayerCItem>(Player("radio", ST::MUSIC_PLAYER_C, "1"), 2.0f, 0.0f, {}, {},
                                                    [](scene::ItemArchiveData& r) { r.state = 1; });
  EXPECT_TRUE(radio->isPlayMusic);
  EXPECT_GE(Progress(radio), 0.0f);
}

TEST_F(MusicPlayerItemTest, ATappedPlayerStopsInTheStorageBoxAndStaysSwitchedOn) {
  auto* radio = Add<items::MusicPlayerCItem>(Player("radio", ST::MUSIC_PLAYER_C, "1"), 0.0f, 0.0f);
  EXPECT_LT(Progress(radio), 0.0f);
  Tap(radio);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_GE(Progress(radio), 0.0f);
  // The packed record carries the switch under "33": 1 for on, 0 for off.
  EXPECT_EQ(itemtest::Packed(radio)["33"], 1);
  // Storage silences the sound but leaves the switch on, so the record still saves 1 and a reload
  // would find the radio switched on.
  radio->SetLayer(core::GameConst::LAYER_STORAGE_BOX, MAP_ID);
  EXPECT_LT(Progress(radio), 0.0f);
  EXPECT_TRUE(radio->isPlayMusic);
  EXPECT_EQ(itemtest::Packed(radio)["33"], 1);
  Frames(10);
  // The tap flips the switch, not the sound: the radio is silent but still on, so this tap turns
  // it off and saves 0.
  Tap(radio);
  EXPECT_EQ(itemtest::Packed(radio)["33"], 0);
  EXPECT_LT(Progress(radio), 0.0f);
}

class SpeakerItemTest : public itemtest::DressedItemTest {
 protected:
  std::shared_ptr<scene::ItemData> Kind() {
    return MakeKind("speaker", [](scene::ItemData& k) {
      k.scriptType = ST::SPEAKER;
      k.dragSound = TRACKS;
    });
  }
  // The clip the speaker plays now; "" when silent.
  static std::string Track(items::SpeakerItem* speaker) {
    // A missing source, a stopped one and one without a clip all count as silent.
    engine::AudioSource* source = speaker->audioPlayer.GetSource();
    return source && source->IsPlaying() && source->GetClip() ? source->GetClip()->GetName() : std::string();
  }
};

TEST_F(SpeakerItemTest, TapsStepThroughTheTracksThenOffOnAFlatPlayer) {
  auto* speaker = Add<items::SpeakerItem>(Kind(), 0.0f, 0.0f);
  EXPECT_EQ(Track(speaker), "");
  std::vector<std::string> heard;
  std::vector<int32_t> saved;
  // Three tracks need four taps to come round: states 1, 2 and 3 play, and the fourth tap returns
  // to 0.
  for (int32_t i = 0; i < 4; ++i) {
    Tap(speaker);
    Frames(10);
    heard.push_back(Track(speaker));
    saved.push_back(itemtest::Packed(speaker)["33"].get<int32_t>());
    // The player handle may be empty once the speaker is off, so it is tested before use.
    if (speaker->audioPlayer) {
      EXPECT_FALSE(speaker->audioPlayer.Get()->is3DAudio);
    }
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"sound_music_1", "sound_music_2", "sound_music_3", ""}));
  EXPECT_EQ(saved, (std::vector<int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(PlayedCount("sound_btn_1"), 4);
}

TEST_F(SpeakerItemTest, ASavedTrackPlaysOnLoadAndOneOutOfRangeIsOff) {
  struct Case {
    int32_t saved;
    std::string track;
    int32_t savedNext;
  };
  // State 2 picks the second track. With three tracks, 7 is too high and -1 too low; both load as
  // off and are packed as 0, so the bad value is not saved again.
  for (const Case& c : {Case{2, "sound_music_2", 2}, Case{7, "", 0}, Case{-1, "", 0}}) {
    auto* speaker = AddDressed<items::SpeakerItem>(Kind(), 0.0f, 0.0f, {}, {},
                                                   [&](scene::ItemArchiveData& r) { r.state = c.saved; });
    EXPECT_EQ(Track(speaker), c.track) << c.saved;
    EXPECT_EQ(itemtest::Packed(speaker)["33"], c.savedNext) << c.saved;
    // Ends this pass's track before the next speaker is added.
    speaker->RemoveAudioPlayer();
  }
}

}  // namespace
