// Voice recorders: the prepared source with its lowered pitch and echo, and the second
// recorder's script parameter that leaves the echo out.
#include <gtest/gtest.h>

#include <string>

#include "engine/AudioSource.h"
#include "items/play/RecorderItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;

class RecorderItemTest : public itemtest::DressedItemTest {};

TEST_F(RecorderItemTest, ARecorderCarriesASourceOfLowPitchAndAnEchoUnlessItsParametersSayOne) {
  struct Case {
    bool second;
    std::string params;
    bool echo;
  };
  itemtest::ModelSpec spec;
  spec.children = {"Light"};
  // The first recorder has its echo even with "1", so only the second one looks at the parameter.
  // There an empty string and "0" keep the echo, while "1" and also "21" leave it out, so the
  // parameter isn't compared as a whole with "1".
  for (const Case& c : {Case{false, "1", true}, Case{true, "", true}, Case{true, "0", true}, Case{true, "1", false},
                        Case{true, "21", false}}) {
    auto kind = MakeKind("recorder", [&](scene::ItemData& k) { k.scriptParams = c.params; });
    // Both kinds are handled through the base class, so the same checks run on either.
    items::RecorderItem* recorder = c.second ? Add<items::RecorderBItem>(kind, 0.0f, 0.0f, spec)
                                             : Add<items::RecorderItem>(kind, 0.0f, 0.0f, spec);
    // The test puts no source on the model, so the one found here was added by the item.
    auto* source = recorder->model->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(recorder->audioSource.Get(), source);
    EXPECT_FLOAT_EQ(source->GetPitch(), 0.9f);
    EXPECT_FALSE(source->IsPlaying());
    auto* echo = recorder->model->GetComponent<engine::AudioEchoFilter>();
    EXPECT_EQ(echo != nullptr, c.echo) << c.second << " '" << c.params << "'";
    if (echo) {
      EXPECT_FLOAT_EQ(echo->delay, 250.0f);
    }
    EXPECT_EQ(recorder->lightTrans.Get(), recorder->model->FindChild("Light"));
    EXPECT_EQ(recorder->sampleSize, 128);
  }
}

TEST_F(RecorderItemTest, TheSecondRecorderLightsUpWhenSetToRecordAndATapDoesNothingMore) {
  itemtest::ModelSpec spec;
  spec.children = {"Light"};
  auto* recorder = Add<items::RecorderBItem>(MakeKind("recorder_b"), 0.0f, 0.0f, spec);
  // The light is put out and the timer moved off zero first, so that the change made by
  // SetIsRecord can be seen.
  recorder->lightTrans->SetActive(false);
  recorder->lightTimer = 3.0f;
  recorder->SetIsRecord(true);
  EXPECT_TRUE(recorder->isRecord);
  EXPECT_FLOAT_EQ(recorder->lightTimer, 0.0f);
  EXPECT_TRUE(recorder->lightTrans->IsActiveSelf());
  // The recorder is still set to record here, and the tap starts no playback.
  Tap(recorder);
  EXPECT_FALSE(recorder->audioSource->IsPlaying());
}

}  // namespace
