// The element creator: the claw taking a sample, the button's spring, the spark that turns
// the held sample into its next kind, and what is saved.
#include "items/play/ElementCreatorItem.h"

#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using Creator = play::ElementCreatorItem;

// Taps samples and the button by the world positions of their nodes and follows two independent
// animations, the claw's in anim and the button's in btnAnim. Take brings a sample into the claw
// and Spark then turns the held one into an item in the scene, so a test calls them in that order.
// SetUp registers every kind a sample can turn into. The order of the samples in spec matters,
// because the tests and the saved data address them by child index.
class ElementCreatorItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("element_a", itemtest::ModelSpec{}));
    for (const char* id : {"X2", "X3", "Y2", "Y3", "Z2", "Z3"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) { k.model = "element_a"; }));
    }
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_spark");
    spec.children = {"Front/BtnElectric/Spring", "Front/BtnElectric/Sprite", "Clamp/Point", "Clamp/Left",
                     "Clamp/Right", "Elements/X1", "Elements/Y1", "Elements/Z1", "CheckPoint", "ElectriPoint"};
  }

  // Samples at local x -1.16, -0.66 and -0.16, a little above the model's origin; the button
  // to the right.
  static void Decorate(engine::Node* root) {
    engine::Node* model = root->Find("Model");
    model->Find("Clamp")->SetLocalPosition({-1.16f, 3.8f, 0.0f});
    model->Find("Front/BtnElectric")->SetLocalPosition({2.0f, 1.0f, 0.0f});
    model->Find("Front/BtnElectric")->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    model->Find("CheckPoint")->SetLocalPosition({2.5f, 0.5f, 0.0f});
    int32_t i = 0;
    for (engine::Node* sample : model->Find("Elements")->GetChildren()) {
      sample->SetLocalPosition({-1.16f + 0.5f * static_cast<float>(i++), 1.0f, 0.0f});
      sample->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
  }

  Creator* MakeCreator(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    // A given record brings its own kind, so the item and its record agree on it.
    auto kind = record ? record->itemData : MakeKind("element_creator", [](scene::ItemData& k) {
      k.scriptType = 132;
      k.effect = "efc_spark";
    });
    return Make<Creator>(kind, 0.0f, 0.0f, spec, Decorate, record);
  }

  // Counts from 0, whereas selectElementIndex counts from 1 and uses 0 for an empty claw. Sample 2
  // is therefore selected as 3.
  engine::Node* Sample(Creator* creator, int32_t i) { return creator->elements->GetChild(i); }

  // A tap at the world position of `node`.
  void TapAt(Creator* creator, engine::Node* node) {
    const engine::Vector3 p = node->GetPosition();
    Down(creator, p.x, p.y);
    Frames(1);
    Up();
  }
  // Taps sample `i` and lets the claw finish.
  void Take(Creator* creator, int32_t i) {
    TapAt(creator, Sample(creator, i));
    ASSERT_EQ(creator->anim, Creator::Anim::Clamp);
    // The limit of 1200 frames turns a claw that never finishes into a failed check after the loop
    // instead of an endless test.
    for (int32_t f = 0; f < 20 * 60 && creator->anim == Creator::Anim::Clamp; ++f) Frames(1);
    ASSERT_EQ(creator->anim, Creator::Anim::Static);
  }
  // Presses the button and waits out the spark.
  void Spark(Creator* creator) {
    TapAt(creator, creator->btnElectric.Get());
    // Long enough for the whole spark: after 1 s nothing has been made, after 2.2 s the new item
    // exists.
    Seconds(2.2f);
  }
  std::vector<std::string> KindsInScene() {
    std::vector<std::string> out;
    for (const auto& item : scene::Scene::Instance().items) {
      // Skips empty slots and the creator itself. The order is that of the scene's list, and a
      // later test takes the last entry as the newest item.
      if (item && item->itemData()->id != "element_creator") out.push_back(item->itemData()->id);
    }
    return out;
  }

  itemtest::ModelSpec spec;
};

TEST_F(ElementCreatorItemTest, TheClawTakesATappedSampleForGoodAndTheSparkTurnsItIntoItsNextKind) {
  Creator* creator = MakeCreator();
  EXPECT_EQ(creator->btnElectric->GetLayer(), 15);
  EXPECT_EQ(Sample(creator, 1)->GetLayer(), 15);
  Take(creator, 1);
  EXPECT_TRUE(Played("sound_element_creator_1"));
  EXPECT_TRUE(Played("sound_element_creator_2"));
  engine::Node* held = creator->clampElement.Get();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetName(), "Y1");
  // The claw holds a separate node under its own point, while the sample it came from stays in
  // place, hidden.
  EXPECT_EQ(held->GetParent(), creator->clampPoint.Get());
  EXPECT_FALSE(Sample(creator, 1)->IsActiveSelf());
  EXPECT_NEAR(creator->clamp->GetLocalPosition().x, -1.16f, 1e-4f);
  EXPECT_NEAR(creator->clamp->GetLocalPosition().y, 3.8f, 1e-4f);
  EXPECT_NEAR(creator->leftClamp->GetLocalEulerAngles().z, 20.0f, 1e-3f);
  // Two ways of counting meet here. Sample 1 is saved as held under "33" as 1 + 1 = 2, but as used
  // under "48" by its plain index 1.
  EXPECT_EQ(Packed(creator).value("33", -1), 2);
  EXPECT_EQ(Packed(creator).value("48", std::string("?")), "1");

  // No second sample while one is held.
  TapAt(creator, Sample(creator, 0));
  EXPECT_EQ(creator->anim, Creator::Anim::Static);

  // The button presses to 0.7 and springs back to 1.
  const engine::Vector3 b = creator->btnElectric->GetPosition();
  Down(creator, b.x, b.y);
  EXPECT_FLOAT_EQ(creator->btnElectricSpring->GetLocalScale().y, 0.7f);
  // The sprite rides on the spring, so its height shrinks by the same factor, to about 0.32.
  EXPECT_NEAR(creator->btnElectricSprite->GetLocalPosition().y, 0.7f * 0.455f, 1e-5f);
  EXPECT_TRUE(Played("sound_electric_1"));
  EXPECT_EQ(EffectsShown("efc_spark"), 1);
  Frames(1);
  Up();
  EXPECT_EQ(creator->btnAnim, Creator::BtnAnim::Spring);
  Seconds(1.0f);
  EXPECT_TRUE(creator->archiveData->createIndexs.empty());
  // The sample stays in the claw until the spark ends, and only then is it replaced by the new
  // item.
  EXPECT_EQ(creator->clampElement.Get(), held);
  Seconds(1.2f);
  const std::vector<std::string> made = KindsInScene();
  ASSERT_EQ(made.size(), 1u);
  // Y1 can become either of two kinds and the test does not fix which, so both pass.
  EXPECT_TRUE(made[0] == "Y2" || made[0] == "Y3") << made[0];
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_FALSE(creator->clampElement);
  EXPECT_EQ(creator->selectElementIndex, 0);
  EXPECT_NEAR(creator->leftClamp->GetLocalEulerAngles().z, 0.0f, 1e-3f);
  Seconds(3.0f);
  EXPECT_EQ(creator->btnAnim, Creator::BtnAnim::Staic);
  EXPECT_NEAR(creator->btnElectricSpring->GetLocalScale().y, 1.0f, 1e-4f);
  // The used sample stays hidden; tapping where it was finds nothing.
  TapAt(creator, Sample(creator, 1));
  EXPECT_EQ(creator->anim, Creator::Anim::Static);
}

TEST_F(ElementCreatorItemTest, AfterASampleIsUsedTheNextTapTakesAndSavesTheSampleTapped) {
  Creator* creator = MakeCreator();
  Take(creator, 0);
  Spark(creator);
  Take(creator, 2);
  ASSERT_TRUE(creator->clampElement);
  EXPECT_EQ(creator->clampElement->GetName(), "Z1");
  // The index must be that of the tapped sample, 2 + 1 = 3, even though sample 0 is already used
  // up. Counting only the samples left would give 2.
  EXPECT_EQ(creator->selectElementIndex, 3);
  EXPECT_FALSE(Sample(creator, 2)->IsActiveSelf());
  EXPECT_TRUE(Sample(creator, 1)->IsActiveSelf());
  EXPECT_EQ(Packed(creator).value("48", std::string("?")), "0,2");

  // A reload rebuilds the held copy in the closed claw.
  creator = Reload(creator, spec, Decorate);
  ASSERT_TRUE(creator->clampElement);
  EXPECT_EQ(creator->clampElement->GetName(), "Z1");
  EXPECT_NEAR(creator->clampElement->GetLocalPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(creator->leftClamp->GetLocalEulerAngles().z, 20.0f, 1e-3f);
  // The right jaw closes by -20, which reads as 340.
  EXPECT_NEAR(creator->rightClamp->GetLocalEulerAngles().z, 340.0f, 1e-3f);
  EXPECT_FALSE(Sample(creator, 0)->IsActiveSelf());
  EXPECT_FALSE(Sample(creator, 2)->IsActiveSelf());
  EXPECT_TRUE(Sample(creator, 1)->IsActiveSelf());
  Spark(creator);
  const std::vector<std::string> made = KindsInScene();
  // One item comes from the spark before the reload and is still in the scene, the other from the
  // spark just now.
  EXPECT_EQ(made.size(), 2u);
  EXPECT_TRUE(made.back() == "Z2" || made.back() == "Z3") << made.back();
}

TEST_F(ElementCreatorItemTest, SavedIndicesOutsideTheSamplesAreIgnored) {
  auto kind = MakeKind("element_creator", [](scene::ItemData& k) { k.scriptType = 132; });
  struct Case {
    int32_t state;
    std::vector<int32_t> used;
    const char* packedUsed;
    bool held;
  };
  // Valid used indices are 0 to 2 and valid states 1 to 3. The first case keeps only the 1 of its
  // list and drops state 9; in the second, 3 is one past the last sample. In the third the double
  // 0 is saved once, and state 1 puts sample 0 in the claw.
  for (const Case& c : {Case{9, {-1, 7, 1}, "1", false}, Case{-2, {3}, "", false}, Case{1, {0, 0}, "0", true}}) {
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = c.state;
    record->intList = c.used;
    Creator* creator = MakeCreator(record);
    EXPECT_EQ(static_cast<bool>(creator->clampElement), c.held) << c.state;
    EXPECT_EQ(Packed(creator).value("48", std::string("?")), c.packedUsed) << c.state;
    // A state that was ignored is saved as 0, so the bad value does not live on in the record.
    EXPECT_EQ(Packed(creator).value("33", -1), c.held ? c.state : 0);
    Forget(creator);
  }
}

TEST_F(ElementCreatorItemTest, AButtonPressWhileTheClawMovesOnlySparks) {
  Creator* creator = MakeCreator();
  // Take would wait until the claw is done, so the sample is tapped directly to leave the claw
  // moving when the button is pressed.
  TapAt(creator, Sample(creator, 2));
  Seconds(0.5f);
  Spark(creator);
  EXPECT_TRUE(KindsInScene().empty());
  for (int32_t f = 0; f < 20 * 60 && creator->anim == Creator::Anim::Clamp; ++f) Frames(1);
  // The press neither stopped the claw nor used up its sample, which still arrives and is held.
  EXPECT_TRUE(creator->clampElement);
}

}  // namespace
