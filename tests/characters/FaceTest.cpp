// The face: features from the body table, the shared state sprites, the ill look, and the
// face animation on the test clock.
#include <memory>
#include <string>
#include <vector>

#include "characters/Face.h"
#include "tests/characters/PartsTestSupport.h"

namespace {

using characters::Face;
using partstest::Atlas;
using partstest::ExpectLocal;
using partstest::Shown;

// 0.05 s frames: four frames make one 0.2 s mouth pulse.
constexpr float DT = 0.05f;

// Every wait in these cases is a whole number of 0.05 s frames, so a duration reads as frames
// times 0.05. The node named face comes from the base fixture, and each Face part is built on top
// of it.
class FaceTest : public partstest::PartsTest {
 protected:
  // The base clock is replaced here; with another step the frame counts and the mouth scales
  // expected below would no longer match.
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = DT; }

  // The look rows of one face and the six shared state rows.
  void AddFaceRows() {
    // Each row in this list has its own y offset, so a position check tells which row was applied
    // even where the sprite name is not looked at.
    AddBodyRow(Atlas::Face, "brow1", 1, 0.0f, 0.31f);
    AddBodyRow(Atlas::Face, "eye1", 1, 0.0f, 0.21f);
    AddBodyRow(Atlas::Face, "eye2", 2, 0.01f, 0.22f);
    AddBodyRow(Atlas::Face, "nose1", 1, 0.0f, 0.11f);
    AddBodyRow(Atlas::Face, "mouth1", 1, 0.0f, -0.11f);
    AddBodyRow(Atlas::Face, "mouth2", 2, 0.0f, -0.12f);
    AddBodyRow(Atlas::Face, "feature1", 1, 0.15f, 0.05f);
    // Rows shared by all looks carry type id 0 and are found by their plain names, while a look
    // row is named by word and number, such as eye2.
    AddBodyRow(Atlas::Face, "eyeClose", 0, 0.0f, 0.23f);
    AddBodyRow(Atlas::Face, "eyeHappy", 0, 0.0f, 0.24f);
    AddBodyRow(Atlas::Face, "eyeIll", 0, 0.0f, 0.25f);
    AddBodyRow(Atlas::Face, "mouthOpen", 0, 0.0f, -0.13f);
    AddBodyRow(Atlas::Face, "mouthIll", 0, 0.0f, -0.14f);
    AddBodyRow(Atlas::Face, "browIll", 0, 0.0f, 0.32f);
  }

  std::unique_ptr<Face> MakeFace() {
    // Rows have to exist before the setters run, because a setter that finds no row leaves the
    // feature as it was.
    AddFaceRows();
    auto part = std::make_unique<Face>(face);
    part->SetBrow(1);
    part->SetEye(1);
    part->SetNose(1);
    part->SetMouth(1);
    part->SetFeature(1);
    return part;
  }

  // Frames of the face animation as the character drives it.
  void Step(Face& part, int32_t frames) {
    // One clock frame is followed by one face update. Running all the frames first and updating
    // once would give the animation a single 0.05 s step, however many frames were asked for.
    for (int32_t i = 0; i < frames; ++i) {
      Frames(1);
      part.LatedUpdate();
    }
  }

  // An empty renderer reads as an empty string, which the cases use to prove both that something
  // was cleared and that nothing was redrawn.
  static std::string Eye(const Face& part) { return Shown(part.eyeSprite.Get()); }
  static std::string Mouth(const Face& part) { return Shown(part.mouthSprite.Get()); }
  static std::string Brow(const Face& part) { return Shown(part.browSprite.Get()); }
};

TEST_F(FaceTest, ConstructionPutsTheFaceAndFeaturesJustInFrontAndLeavesTheExtraFeature) {
  // The odd z of 0.5 shows who gets a new depth: four features must lose it and keep their x and
  // y, while Feature must still have it afterwards.
  for (const char* name : {"Brow", "Eye", "Nose", "Mouth", "Feature"}) face->FindChild(name)->SetLocalPosition({0.1f, 0.2f, 0.5f});
  Face part(face);
  ExpectLocal(face, 0.0f, 0.0f, -0.00001f, "Face");
  for (const char* name : {"Brow", "Eye", "Nose", "Mouth"}) ExpectLocal(face->FindChild(name), 0.1f, 0.2f, -0.00001f, name);
  ExpectLocal(face->FindChild("Feature"), 0.1f, 0.2f, 0.5f, "Feature");
  // Building the part loads no eye sprites; the slots fill only once a feature is set.
  for (const auto& slot : part.eyeSprites) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(part.mouthSprite.Get(), face->Find("Mouth/Sprite")->GetComponent<engine::SpriteRenderer>());
}

TEST_F(FaceTest, FeaturesShowTheirRowsSpritesAtTheirOffsets) {
  std::unique_ptr<Face> part = MakeFace();
  struct Case {
    const char* node;
    std::string sprite;
    float x, y;
  };
  // The offset of a row goes to the Sprite child, not to the feature node, whose own position
  // belongs to the model.
  for (const Case& c : {Case{"Brow", "spr_brow1", 0.0f, 0.31f}, Case{"Eye", "spr_eye1", 0.0f, 0.21f},
                        Case{"Nose", "spr_nose1", 0.0f, 0.11f}, Case{"Mouth", "spr_mouth1", 0.0f, -0.11f},
                        Case{"Feature", "spr_feature1", 0.15f, 0.05f}}) {
    engine::Node* sprite = face->Find(std::string(c.node) + "/Sprite");
    EXPECT_EQ(Shown(sprite->GetComponent<engine::SpriteRenderer>()), c.sprite) << c.node;
    ExpectLocal(sprite, c.x, c.y, 0.0f, c.node);
  }
  EXPECT_EQ(part->browId, 1);
  EXPECT_EQ(part->eyeId, 1);
  EXPECT_EQ(part->noseId, 1);
  EXPECT_EQ(part->mouthId, 1);
  EXPECT_EQ(part->featureId, 1);
}

TEST_F(FaceTest, StateSpritesFollowTheEyeAndMouthStates) {
  std::unique_ptr<Face> part = MakeFace();
  struct Case {
    Face::EyeState state;
    std::string sprite;
    float y;
  };
  // Normal comes last so that it has to bring back the look's own eye and its 0.21 offset after a
  // state sprite with a different offset.
  for (const Case& c : {Case{Face::EyeState::Close, "spr_eyeClose", 0.23f}, Case{Face::EyeState::Happy, "spr_eyeHappy", 0.24f},
                        Case{Face::EyeState::Ill, "spr_eyeIll", 0.25f}, Case{Face::EyeState::Normal, "spr_eye1", 0.21f}}) {
    part->ChangeEyeState(c.state);
    EXPECT_EQ(Eye(*part), c.sprite);
    ExpectLocal(part->eyeSprite->GetNode(), 0.0f, c.y, 0.0f, c.sprite);
  }
  part->ChangeMouthState(Face::MouthState::Open);
  EXPECT_EQ(Mouth(*part), "spr_mouthOpen");
  part->ChangeMouthState(Face::MouthState::Normal);
  EXPECT_EQ(Mouth(*part), "spr_mouth1");

  // An unchanged state does not redraw.
  part->mouthSprite->SetSprite(nullptr);
  part->ChangeMouthState(Face::MouthState::Normal);
  // Had the call drawn anything, spr_mouth1 would be back on the renderer that was emptied by
  // hand.
  EXPECT_EQ(Mouth(*part), "");
}

TEST_F(FaceTest, AnIllFaceShowsTheIllSpritesButStillOpensItsMouth) {
  std::unique_ptr<Face> part = MakeFace();
  // One call swaps eye, brow and mouth together, offsets included: the mouth moves from -0.11 to
  // -0.14.
  part->IsIll(true);
  EXPECT_EQ(Eye(*part), "spr_eyeIll");
  EXPECT_EQ(Brow(*part), "spr_browIll");
  EXPECT_EQ(Mouth(*part), "spr_mouthIll");
  ExpectLocal(part->mouthSprite->GetNode(), 0.0f, -0.14f, 0.0f);

  // The eye stays ill through other eye states; the mouth opens.
  part->ChangeEyeState(Face::EyeState::Close);
  EXPECT_EQ(Eye(*part), "spr_eyeIll");
  // Illness replaces only the Normal mouth. Open still wins, and going back to Normal lands on the
  // ill mouth rather than on mouth1.
  part->ChangeMouthState(Face::MouthState::Open);
  EXPECT_EQ(Mouth(*part), "spr_mouthOpen");
  part->ChangeMouthState(Face::MouthState::Normal);
  EXPECT_EQ(Mouth(*part), "spr_mouthIll");

  // The Close asked for during the illness was remembered though not shown, so recovery reveals
  // the closed eye and not eye1. Brow and mouth return to the look's own rows.
  part->IsIll(false);
  EXPECT_EQ(Eye(*part), "spr_eyeClose");
  EXPECT_EQ(Brow(*part), "spr_brow1");
  EXPECT_EQ(Mouth(*part), "spr_mouth1");
}

TEST_F(FaceTest, TheSameIdAgainOrAMissingRowChangesNothing) {
  std::unique_ptr<Face> part = MakeFace();
  // Blanking the renderers by hand makes a redraw visible: if setting id 1 again did any work, the
  // names would come back.
  part->eyeSprite->SetSprite(nullptr);
  part->noseSprite->SetSprite(nullptr);
  part->SetEye(1);
  part->SetNose(1);
  EXPECT_EQ(Eye(*part), "");
  EXPECT_EQ(Shown(part->noseSprite.Get()), "");

  part->SetEye(2);
  EXPECT_EQ(Eye(*part), "spr_eye2");
  // No row has id 9, so the id is refused as well as the sprite. eyeId stays 2, which keeps the
  // stored id in step with what is on show.
  part->SetEye(9);
  part->SetMouth(9);
  part->SetFeature(9);
  EXPECT_EQ(part->eyeId, 2);
  EXPECT_EQ(Eye(*part), "spr_eye2");
  EXPECT_EQ(Mouth(*part), "spr_mouth1");
  EXPECT_EQ(Shown(part->featureSprite.Get()), "spr_feature1");
}

// Zero differs from an unknown id: it is a request to clear, so the id becomes 0, the sprite goes
// and the Sprite child returns to the origin, for the eye from 0.21 to 0.
TEST_F(FaceTest, IdZeroClearsTheFeatureAtOnce) {
  std::unique_ptr<Face> part = MakeFace();
  part->SetBrow(0);
  part->SetEye(0);
  part->SetMouth(0);
  part->SetNose(0);
  part->SetFeature(0);
  EXPECT_EQ(part->eyeId, 0);
  EXPECT_EQ(part->mouthId, 0);
  for (const char* name : {"Brow", "Eye", "Nose", "Mouth", "Feature"}) {
    engine::Node* sprite = face->Find(std::string(name) + "/Sprite");
    EXPECT_EQ(Shown(sprite->GetComponent<engine::SpriteRenderer>()), "") << name;
    ExpectLocal(sprite, 0.0f, 0.0f, 0.0f, name);
  }
  // The shared state sprites stay: an open mouth still shows.
  part->ChangeMouthState(Face::MouthState::Open);
  EXPECT_EQ(Mouth(*part), "spr_mouthOpen");
}

TEST_F(FaceTest, ASharedStateRowMissingAtFirstIsLoadedByALaterFeature) {
  AddBodyRow(Atlas::Face, "eye1", 1);
  AddBodyRow(Atlas::Face, "eye2", 2);
  Face part(face);
  part.SetEye(1);
  // The state is taken even though its row does not exist yet; only the picture is missing.
  part.ChangeEyeState(Face::EyeState::Close);
  EXPECT_EQ(Eye(part), "");

  AddBodyRow(Atlas::Face, "eyeClose", 0);
  // Setting another eye looks for the missing shared rows again and draws for the current state,
  // so the closed eye appears instead of eye2.
  part.SetEye(2);
  EXPECT_EQ(Eye(part), "spr_eyeClose");

  // A face whose eye was never set shows nothing in any state.
  Face other(face);
  // This face shares its nodes with the one above, whose closed eye was still on the renderer, so
  // an empty name means the old picture was taken down.
  other.ChangeEyeState(Face::EyeState::Happy);
  EXPECT_EQ(Eye(other), "");
}

TEST_F(FaceTest, CollidersOfTheFaceAndMouthSwitchTogether) {
  Face part(face);
  part.SetBoxColliderEnabled(false);
  EXPECT_FALSE(face->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  EXPECT_FALSE(face->FindChild("Mouth")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  // The head has a collider of its own, which must not follow the switch for the face and mouth.
  EXPECT_TRUE(head->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  part.SetBoxColliderEnabled(true);
  EXPECT_TRUE(face->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  EXPECT_TRUE(face->FindChild("Mouth")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

// ---- animation ----

TEST_F(FaceTest, ABlinkClosesTheEyesForAQuarterSecond) {
  std::unique_ptr<Face> part = MakeFace();
  part->ChangeAnimation(Face::State::Blink);
  EXPECT_EQ(Eye(*part), "spr_eyeClose");
  // Four frames stay short of the quarter second and six are past it. Frame five, at exactly 0.25
  // s, is not checked, since summed float steps could fall on either side.
  Step(*part, 4);  // 0.2 s
  EXPECT_EQ(part->state, Face::State::Blink);
  EXPECT_EQ(Eye(*part), "spr_eyeClose");
  Step(*part, 2);  // 0.3 s
  EXPECT_EQ(part->state, Face::State::Default);
  EXPECT_FALSE(part->isClosing);
  EXPECT_EQ(Eye(*part), "spr_eye1");
}

TEST_F(FaceTest, AHappyFaceLastsTwoSeconds) {
  std::unique_ptr<Face> part = MakeFace();
  // Opening the mouth first proves that the happy face closes it; otherwise the check for mouth1
  // would pass without any change.
  part->ChangeMouthState(Face::MouthState::Open);
  part->ChangeAnimation(Face::State::Happy);
  EXPECT_EQ(Eye(*part), "spr_eyeHappy");
  EXPECT_EQ(Mouth(*part), "spr_mouth1");
  // Checks sit one frame before and one frame after the limit: 39 frames give 1.95 s and 41 give
  // 2.05 s.
  Step(*part, 39);  // 1.95 s
  EXPECT_EQ(part->state, Face::State::Happy);
  EXPECT_EQ(Eye(*part), "spr_eyeHappy");
  Step(*part, 2);  // 2.05 s
  EXPECT_EQ(part->state, Face::State::Default);
  EXPECT_EQ(Eye(*part), "spr_eye1");
}

TEST_F(FaceTest, EatingPulsesTheMouthNineTimesThenTheFaceReturnsToDefault) {
  std::unique_ptr<Face> part = MakeFace();
  engine::Node* mouth = part->mouth.Get();
  part->ChangeMouthState(Face::MouthState::Open);
  part->ChangeAnimation(Face::State::Eat);
  EXPECT_EQ(Eye(*part), "spr_eyeHappy");
  EXPECT_EQ(Mouth(*part), "spr_mouth1");

  // Within a pulse t = 0.05, 0.1, 0.15: even pulses shrink (1 - 2t), odd ones grow (0.8 + 2t);
  // the fourth frame ends the pulse.
  const std::vector<float> even = {0.9f, 0.8f, 0.7f};
  const std::vector<float> odd = {0.9f, 1.0f, 1.1f};
  // Pulses count from 0, so the first one shrinks: at t = 0.1 it gives 1 - 0.2 = 0.8, while the
  // next one gives 0.8 + 0.2 = 1.0 at the same moment.
  for (int32_t pulse = 0; pulse < 9; ++pulse) {
    const std::vector<float>& expected = pulse % 2 == 0 ? even : odd;
    for (float scale : expected) {
      Step(*part, 1);
      EXPECT_NEAR(mouth->GetLocalScale().x, scale, 1e-4f) << "pulse " << pulse;
      EXPECT_NEAR(mouth->GetLocalScale().y, scale, 1e-4f) << "pulse " << pulse;
      EXPECT_FLOAT_EQ(mouth->GetLocalScale().z, 1.0f);
    }
    // The state is checked before the fourth frame because in the last pulse that frame already
    // ends the animation.
    ASSERT_EQ(part->state, Face::State::Eat) << "pulse " << pulse;
    Step(*part, 1);
    // eatTimer counts finished pulses, not seconds, and still reads 9 after the state has gone
    // back to Default.
    EXPECT_EQ(part->eatTimer, pulse + 1);
  }
  // 36 frames, 1.8 s.
  EXPECT_EQ(part->state, Face::State::Default);
  EXPECT_FLOAT_EQ(mouth->GetLocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(mouth->GetLocalScale().y, 1.0f);
  EXPECT_EQ(Eye(*part), "spr_eye1");
}

TEST_F(FaceTest, ANewAnimationResetsTheMouthScale) {
  std::unique_ptr<Face> part = MakeFace();
  part->ChangeAnimation(Face::State::Eat);
  Step(*part, 2);
  // Two frames into the first pulse t is 0.1, so the scale is 1 - 0.2 = 0.8; the mouth is caught
  // in mid-pulse on purpose.
  EXPECT_NEAR(part->mouth->GetLocalScale().x, 0.8f, 1e-4f);
  part->ChangeAnimation(Face::State::Blink);
  EXPECT_FLOAT_EQ(part->mouth->GetLocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(part->mouth->GetLocalScale().y, 1.0f);
  // Two more frames show that the pulse has really stopped and does not shrink the mouth again.
  // They take 0.1 s, so the blink is still running.
  Step(*part, 2);
  EXPECT_FLOAT_EQ(part->mouth->GetLocalScale().x, 1.0f);
}

TEST_F(FaceTest, ASleepingFaceAcceptsOnlyDefault) {
  std::unique_ptr<Face> part = MakeFace();
  part->ChangeMouthState(Face::MouthState::Open);
  part->ChangeAnimation(Face::State::Sleep);
  EXPECT_EQ(Eye(*part), "spr_eyeClose");
  EXPECT_EQ(Mouth(*part), "spr_mouth1");
  // Sleep is in the list too: asking for it again must leave everything as it is.
  for (Face::State ignored : {Face::State::Blink, Face::State::Eat, Face::State::Happy, Face::State::Sleep}) {
    part->ChangeAnimation(ignored);
    EXPECT_EQ(part->state, Face::State::Sleep) << static_cast<int32_t>(ignored);
    EXPECT_EQ(Eye(*part), "spr_eyeClose");
  }
  // Asleep, nothing times out.
  Step(*part, 60);
  EXPECT_EQ(part->state, Face::State::Sleep);

  // Waking goes through Default, which also opens the eye again.
  part->ChangeAnimation(Face::State::Default);
  EXPECT_EQ(part->state, Face::State::Default);
  EXPECT_EQ(Eye(*part), "spr_eye1");
}

}  // namespace
