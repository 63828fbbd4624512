// The character item: assembly from a record, the look operations, the height, the position
// reset, the saved record and its reading back, and the scene's rules that name the class.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "scene/StorageBox.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using AttachType = BaseItem::AttachType;
using Json = nlohmann::ordered_json;

// Gives transparent black when no renderer stands at the path, so a missing node shows up as a
// colour mismatch instead of a null dereference. That works as long as the expected colour is not
// itself black, because ExpectRgb does not look at alpha.
engine::Color32 ColorAt(const BaseItem* item, const std::string& path) {
  const engine::SpriteRenderer* r = chartest::RendererAt(item, path);
  return r ? engine::Color32(r->GetColor()) : engine::Color32(0, 0, 0, 0);
}

// Alpha is left out of the comparison. The checks are EXPECTs, so one call reports each channel
// that differs, with the caller's label beside it.
void ExpectRgb(engine::Color32 actual, engine::Color32 expected, const std::string& what) {
  EXPECT_EQ(actual.r, expected.r) << what;
  EXPECT_EQ(actual.g, expected.g) << what;
  EXPECT_EQ(actual.b, expected.b) << what;
}

class CharacterItemTest : public chartest::CharacterTest {
 protected:
  // What the player sees of a look id on every part.
  void ExpectLook(const CharacterItem* c, int32_t look, engine::Color32 bodyColor, engine::Color32 hairColor) {
    // Sprite names are a part prefix followed by the look id, so look 2 must show "body2",
    // "frontHair2" and so on. The single id has to reach all the parts listed here.
    const std::string n = std::to_string(look);
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"Body/Sprite", "body" + n},
        {"Body/Head/Sprite", "head" + n},
        {"Body/Head/FrontHair/Sprite", "frontHair" + n},
        {"Body/Head/BackHair/Sprite", "backHair" + n},
        {"Body/Head/Face/Brow/Sprite", "brow" + n},
        {"Body/Head/Face/Eye/Sprite", "eye" + n},
        {"Body/Head/Face/Nose/Sprite", "nose" + n},
        {"Body/Head/Face/Mouth/Sprite", "mouth" + n},
        {"Body/Head/Face/Feature/Sprite", "feature" + n},
        {"Body/Tops/Sprite", "tops" + n},
        {"Body/Tops/Back/Sprite", "topsBack" + n},
        {"Body/Pants/Sprite", "pants" + n},
        {"Body/Pants/Back/Sprite", "pantsBack" + n},
        {"Body/LeftHand/UpperArm/Sprite", "leftUpperArm" + n},
        {"Body/LeftHand/UpperArm/LowerArm/Sprite", "leftLowerArm" + n},
        {"Body/RightHand/UpperArm/Sprite", "rightUpperArm" + n},
        {"Body/RightHand/UpperArm/LowerArm/Sprite", "rightLowerArm" + n},
        {"Body/LeftHand/UpperArm/Clothing/Sprite", "topsLeftUpper" + n},
        {"Body/RightHand/UpperArm/LowerArm/Clothing/Sprite", "topsRightLower" + n},
        {"Body/LeftLeg/UpperLeg/Sprite", "leftUpperLeg" + n},
        {"Body/RightLeg/UpperLeg/LowerLeg/Sprite", "rightLowerLeg" + n},
        {"Body/LeftLeg/UpperLeg/Clothing/Sprite", "pantsLeftUpper" + n},
        {"Body/LeftLeg/UpperLeg/LowerLeg/Shoe/Sprite", "shoesLeft" + n},
        {"Body/RightLeg/UpperLeg/LowerLeg/Shoe/Sprite", "shoesRight" + n},
    };
    for (const auto& [path, name] : shown) EXPECT_EQ(chartest::ShownAt(c, path), name) << path;
    // A sample of the skin parts: torso, head, arms and a leg. The head is in the list, so a
    // character passed here must have no head tint; a tinted head keeps its own colour and would
    // fail.
    for (const char* path : {"Body/Sprite", "Body/Head/Sprite", "Body/LeftHand/UpperArm/Sprite",
                             "Body/RightHand/UpperArm/LowerArm/Sprite", "Body/RightLeg/UpperLeg/Sprite"}) {
      ExpectRgb(ColorAt(c, path), bodyColor, path);
    }
    ExpectRgb(ColorAt(c, "Body/Head/FrontHair/Sprite"), hairColor, "front hair");
    ExpectRgb(ColorAt(c, "Body/Head/BackHair/Sprite"), hairColor, "back hair");
    // The stored ids are checked apart from the pictures, since a part can show the right sprite
    // while holding a different id.
    EXPECT_EQ(c->GetHairId(), look);
    EXPECT_EQ(c->GetTopsId(), look);
    EXPECT_EQ(c->GetBrowId(), look);
    EXPECT_EQ(c->GetEyeId(), look);
    EXPECT_EQ(c->GetNoseId(), look);
    EXPECT_EQ(c->GetMouthId(), look);
    EXPECT_EQ(c->GetFeatureId(), look);
    EXPECT_EQ(c->head->headId, look);
    EXPECT_EQ(c->body->bodyId, look);
    EXPECT_EQ(c->body->pantsId, look);
    EXPECT_EQ(c->body->topsIconId, look);
    EXPECT_EQ(c->leftLeg->shoesId, look);
    EXPECT_EQ(c->rightLeg->shoesId, look);
  }

  // Json is the ordered variant, so the result keeps its keys in the order PackData wrote them.
  // The key order test depends on that.
  static Json Pack(CharacterItem* c) {
    Json obj = Json::object();
    c->PackData(obj);
    return obj;
  }
};

TEST_F(CharacterItemTest, ARecordIsAssembledIntoTheLookItNames) {
  struct Case {
    int32_t look;
    engine::Color32 body, hair;
  };
  // Two looks are built so that an id or colour stuck at one fixed value fails in at least one of
  // the rounds.
  for (const Case& c : {Case{1, BODY_COLOR_1, HAIR_COLOR_1}, Case{2, BODY_COLOR_2, HAIR_COLOR_2}}) {
    SCOPED_TRACE(c.look);
    CharacterItem* kid = MakeCharacter(c.look);
    ExpectLook(kid, c.look, c.body, c.hair);
    EXPECT_FALSE(kid->isIll);
    ASSERT_NE(kid->animator, nullptr);
    EXPECT_EQ(kid->animator->animName, characters::CharacterAnimator::AnimName::Idle);
    // The blink time is held to a range, 7 to 12 with both ends allowed, not to an exact value.
    EXPECT_GE(kid->blinkTime, 7.0f);
    EXPECT_LE(kid->blinkTime, 12.0f);
    EXPECT_FLOAT_EQ(kid->headStartY, chartest::HEAD_Y);
    // The hair start is the head's height plus the front hair's offset inside the head. It is the
    // base from which hair height is measured in the height tests below.
    EXPECT_FLOAT_EQ(kid->hairStartY, chartest::HEAD_Y + chartest::FRONT_HAIR_Y);
  }
}

TEST_F(CharacterItemTest, EachPartCarriesItsTriggerOnTheComponentLayer) {
  CharacterItem* kid = MakeCharacter();
  using T = items::ItemComponentTrigger::Type;
  struct Case {
    const char* path;
    T type;
    bool enter, exit, attach;
  };
  // The flags say which callbacks must be set. Hands and legs have all three; head, face and body
  // only take attachments; the mouth reacts to entering and leaving but takes no attachment.
  const Case cases[] = {
      {"Body/LeftHand/UpperArm/LowerArm", T::LeftHand, true, true, true},
      {"Body/RightHand/UpperArm/LowerArm", T::RightHand, true, true, true},
      {"Body/LeftLeg", T::LeftLeg, true, true, true},
      {"Body/RightLeg", T::RightLeg, true, true, true},
      {"Body/Head", T::Head, false, false, true},
      {"Body/Head/Face", T::Face, false, false, true},
      {"Body/Head/Face/Mouth", T::Mouth, true, true, false},
      {"Body", T::Body, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Node* node = kid->model->Find(c.path);
    // An ASSERT, because the node is dereferenced next. A failure ends the whole test, so the
    // remaining rows are not tried.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetLayer(), 12);
    auto* trigger = node->GetComponent<items::ItemComponentTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->type, c.type);
    EXPECT_EQ(trigger->owner.Get(), kid);
    // Converting the callback to bool tests only whether one is set. What it does when called is
    // not covered here.
    EXPECT_EQ(static_cast<bool>(trigger->OnEnterCollision), c.enter);
    EXPECT_EQ(static_cast<bool>(trigger->OnExitCollision), c.exit);
    EXPECT_EQ(static_cast<bool>(trigger->OnAttachItem), c.attach);
  }
}

TEST_F(CharacterItemTest, AnUntintedHeadFollowsTheBodyColourAgainAfterItsTintIsCleared) {
  CharacterItem* kid = MakeCharacter(1);
  const engine::Color32 tint{10, 20, 30, 255};
  const engine::Color32 tan{150, 100, 60, 255};
  const engine::Color32 pale{240, 220, 200, 255};
  ExpectRgb(ColorAt(kid, "Body/Head/Sprite"), BODY_COLOR_1, "untinted head");

  // The order of the steps matters: the tint goes on first, the body colour changes underneath it,
  // and only then is the tint cleared. This separates a head that keeps its tint from one that
  // merely was not repainted.
  kid->ChangeHeadColor(tint);
  ExpectRgb(ColorAt(kid, "Body/Head/Sprite"), tint, "tinted head");
  kid->SetBodyColor(tan);
  ExpectRgb(ColorAt(kid, "Body/Head/Sprite"), tint, "a tint stays over a new body colour");
  ExpectRgb(ColorAt(kid, "Body/Sprite"), tan, "body");
  ExpectRgb(ColorAt(kid, "Body/LeftLeg/UpperLeg/LowerLeg/Sprite"), tan, "leg");
  ExpectRgb(kid->GetBodyColor(), tan, "GetBodyColor");

  // The all-zero colour stands for "no tint"; it does not paint the head black.
  kid->ChangeHeadColor(engine::Color32(0, 0, 0, 0));
  // The head must take the body colour in force now, tan, and not BODY_COLOR_1, which was current
  // when the tint was applied.
  ExpectRgb(ColorAt(kid, "Body/Head/Sprite"), tan, "cleared tint");
  // A second body colour shows that the head is following again, and that clearing the tint did
  // not just copy the colour once.
  kid->SetBodyColor(pale);
  ExpectRgb(ColorAt(kid, "Body/Head/Sprite"), pale, "cleared tint follows the body");
}

TEST_F(CharacterItemTest, ChangingHairFaceAndMouthShowsTheNewSprites) {
  CharacterItem* kid = MakeCharacter(1);
  kid->InitHair(2, engine::Color32(1, 2, 3, 255));
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/FrontHair/Sprite"), "frontHair2");
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/BackHair/Sprite"), "backHair2");
  ExpectRgb(kid->GetHairColor(), engine::Color32(1, 2, 3, 255), "hair colour");
  kid->ChangeMouth(2);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Mouth/Sprite"), "mouth2");
  // One call mixes new ids with zeros, so the brow must change to its new sprite while the eye and
  // the feature go blank.
  kid->InitFace(2, 0, 2, 1, 0);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Brow/Sprite"), "brow2");
  // Id 0 is none.
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "");
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Feature/Sprite"), "");
  kid->InitTops(2);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Tops/Sprite"), "tops2");
  // InitTops also redresses the arms, as InitPants does the legs, so a sleeve and a trouser leg
  // are checked along with the main pieces.
  EXPECT_EQ(chartest::ShownAt(kid, "Body/LeftHand/UpperArm/LowerArm/Clothing/Sprite"), "topsLeftLower2");
  kid->InitPants(2);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/RightLeg/UpperLeg/Clothing/Sprite"), "pantsRightUpper2");
  kid->InitShoes(0);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/LeftLeg/UpperLeg/LowerLeg/Shoe/Sprite"), "");
}

// ---- record ----

TEST_F(CharacterItemTest, APackedLookReadsBackIntoTheSameCharacter) {
  CharacterItem* kid = MakeCharacter(2);
  // The tint, the illness and shoes 1 all differ from plain look 2. They can only reappear in the
  // second character if the record carries them.
  kid->ChangeHeadColor(engine::Color32(5, 6, 7, 255));
  kid->IsIll(true);
  kid->InitShoes(1);
  // Going through dumped text and parsing it again tests the saved form itself, not just the Json
  // object in memory.
  const std::string text = Pack(kid).dump();

  auto record = BaseItem::UnpackData(Json::parse(text), MakeCharacterKind(2));
  ASSERT_NE(record, nullptr);
  CharacterItem* again = MakeCharacterFrom(record);
  EXPECT_TRUE(again->isIll);
  ExpectRgb(again->headColor, engine::Color32(5, 6, 7, 255), "head tint");
  ExpectRgb(ColorAt(again, "Body/Head/Sprite"), engine::Color32(5, 6, 7, 255), "shown head tint");
  EXPECT_EQ(again->leftLeg->shoesId, 1);
  EXPECT_EQ(chartest::ShownAt(again, "Body/LeftLeg/UpperLeg/LowerLeg/Shoe/Sprite"), "shoesLeft1");
  // Illness replaces the eye picture, not the eye id: once IsIll(false) is called below,
  // ExpectLook finds eye id 2 and "eye2" again.
  EXPECT_EQ(chartest::ShownAt(again, "Body/Head/Face/Eye/Sprite"), "eyeIll");
  // Undoing the three changes must leave exactly look 2, which shows that the other parts also
  // came through the record. The tint has to go as well, because ExpectLook wants the head in the
  // body colour.
  again->InitShoes(2);
  again->IsIll(false);
  again->ChangeHeadColor(engine::Color32(0, 0, 0, 0));
  ExpectLook(again, 2, BODY_COLOR_2, HAIR_COLOR_2);
}

TEST_F(CharacterItemTest, TheLookKeysAreIntegersInTheirOrder) {
  CharacterItem* kid = MakeCharacter(2);
  const Json obj = Pack(kid);
  std::vector<std::string> keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> look = {"13", "16", "15", "20", "21", "22", "23", "55", "27", "28", "29", "59",
                                         "30", "31", "32", "14", "17", "18", "19", "24", "25", "26"};
  // The look keys must form one unbroken run that starts at "13". Keys before or after the run are
  // not judged.
  auto first = std::find(keys.begin(), keys.end(), "13");
  ASSERT_NE(first, keys.end());
  // Guards the copy below, which would read past the end of keys if fewer than 22 remained from
  // "13" on.
  ASSERT_GE(static_cast<size_t>(keys.end() - first), look.size());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(look.size())), look);
  for (const std::string& key : look) EXPECT_TRUE(obj[key].is_number_integer()) << key;
  EXPECT_EQ(obj["13"], 2);
  // "27" holds the red of the body colour and "24" the red of the hair colour; "59" is the illness
  // flag, 0 for a healthy character.
  EXPECT_EQ(obj["27"], BODY_COLOR_2.r);
  EXPECT_EQ(obj["24"], HAIR_COLOR_2.r);
  EXPECT_EQ(obj["59"], 0);
  // Packing the same character again must give the new flag, so the value comes from its present
  // state and not from the record it was built from.
  kid->IsIll(true);
  EXPECT_EQ(Pack(kid)["59"], 1);
}

// Older archives and hand edits hold numbers as text; they read as the numbers would.
TEST_F(CharacterItemTest, ARecordWithEveryNumberWrittenAsTextReadsLikeTheIntegerForm) {
  // The map is set before the character is made and packed, because whether "64" and "65" hold the
  // live position depends on the current map.
  SetCurrentMap(1);
  CharacterItem* kid = MakeCharacter(2, {}, 3.5f, 0.25f);
  kid->ChangeHeadColor(engine::Color32(9, 8, 7, 255));
  kid->SetHairColor(engine::Color32(200, 100, 50, 255));
  kid->IsIll(true);
  const Json numbers = Pack(kid);
  // Positions are text with five decimals even in the integer form, so the conversion below has no
  // need to touch them.
  ASSERT_EQ(numbers["64"], "3.50000");
  Json texts = numbers;
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    // Only integers are rewritten, for example 200 becomes "200". Values that are already strings
    // stay as they are.
    if (it->is_number_integer()) *it = std::to_string(it->get<int64_t>());
  }
  // Makes sure the conversion took place. Without it the test could compare two identical records
  // and pass while proving nothing.
  ASSERT_EQ(texts["13"], "2");
  ASSERT_EQ(texts["24"], "200");
  ASSERT_EQ(texts["59"], "1");

  auto a = BaseItem::UnpackData(numbers, MakeCharacterKind(2));
  auto b = BaseItem::UnpackData(texts, MakeCharacterKind(2));
  EXPECT_EQ(b->index, a->index);
  // Fixed values are checked beside the comparisons with a, since two records that both failed to
  // read a field would still agree with each other.
  EXPECT_EQ(b->headId, 2);
  EXPECT_EQ(b->intParam1, 1);
  // Pointers to members let one loop compare fields of the same type. The form (*b).*field is
  // needed because shared_ptr offers no ->* operator.
  for (auto field : {&scene::ItemArchiveData::headId, &scene::ItemArchiveData::hairId, &scene::ItemArchiveData::bodyId,
                     &scene::ItemArchiveData::topsId, &scene::ItemArchiveData::topsIconId,
                     &scene::ItemArchiveData::pantsId, &scene::ItemArchiveData::shoesId,
                     &scene::ItemArchiveData::browId, &scene::ItemArchiveData::eyeId, &scene::ItemArchiveData::noseId,
                     &scene::ItemArchiveData::mouthId, &scene::ItemArchiveData::featureId,
                     &scene::ItemArchiveData::intParam1}) {
    EXPECT_EQ((*b).*field, (*a).*field);
  }
  EXPECT_EQ(b->hairColor, a->hairColor);
  EXPECT_EQ(b->bodyColor, a->bodyColor);
  EXPECT_EQ(b->color, a->color);
  EXPECT_FLOAT_EQ(b->mapX, 3.5f);
  EXPECT_FLOAT_EQ(b->mapY, 0.25f);

  // Building a character from the text form carries the check on from the parsed fields to what is
  // shown.
  CharacterItem* fromText = MakeCharacterFrom(b);
  EXPECT_TRUE(fromText->isIll);
  ExpectRgb(ColorAt(fromText, "Body/Head/FrontHair/Sprite"), engine::Color32(200, 100, 50, 255), "hair");
  ExpectRgb(ColorAt(fromText, "Body/Head/Sprite"), engine::Color32(9, 8, 7, 255), "head");
  EXPECT_EQ(chartest::ShownAt(fromText, "Body/Head/Sprite"), "head2");
}

TEST_F(CharacterItemTest, OnlyTheNumberOneReadsAsIll) {
  struct Case {
    Json value;
    bool ill;
  };
  // The values 2 and -1 show that the test is equality with one, not "anything but zero". Text
  // that is no number, such as "ill", reads as healthy and does not fail.
  const Case cases[] = {{1, true}, {"1", true}, {0, false}, {2, false}, {-1, false}, {"ill", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Json obj = Pack(MakeCharacter(1));
    // Only this key of a healthy character's record is replaced, so a difference in the result can
    // come from nothing else.
    obj["59"] = c.value;
    CharacterItem* kid = MakeCharacterFrom(BaseItem::UnpackData(obj, MakeCharacterKind(1)));
    EXPECT_EQ(kid->isIll, c.ill);
    EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), c.ill ? "eyeIll" : "eye1");
  }
}

TEST_F(CharacterItemTest, TheMapPositionKeysDependOnWhichMapTheCharacterBelongsTo) {
  SetCurrentMap(1);
  // These values differ from the live position set below, so the packed numbers reveal which of
  // the two sources was used.
  auto withPlace = [](scene::ItemArchiveData& d) {
    d.mapX = 4.25f;
    d.mapY = -1.5f;
    d.resetPlace = true;
    d.placeX = 0.5f;
    d.placeY = 0.25f;
  };
  struct Case {
    const char* what;
    int32_t mapId;
    bool elevatorInScene;
    Json x, y, reset, placeX, placeY;  // null: key absent
  };
  // The current map is 1. A character of map 1 saves its live position, and one of map 3 keeps
  // what its record held. Map id 101 counts as the elevator: live when this scene has one,
  // otherwise the record's values. With map id 0 none of the five keys is written. Positions are
  // text with five decimals, so 12.3456 becomes "12.34560", while the place offsets are plain
  // numbers.
  const Case cases[] = {
      {"own map: live position", 1, false, "12.34560", "2.50000", nullptr, nullptr, nullptr},
      {"another map: its own values", 3, false, "4.25000", "-1.50000", 1, 0.5, 0.25},
      {"riding the elevator in this scene", 101, true, "12.34560", "2.50000", nullptr, nullptr, nullptr},
      {"in an elevator elsewhere", 101, false, "4.25000", "-1.50000", 1, 0.5, 0.25},
      {"in the storage box", 0, false, nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::Scene::Instance().isElevatorExist = c.elevatorInScene;
    CharacterItem* kid = MakeCharacter(1, withPlace, 0.0f, 0.0f, 0, c.mapId);
    // The character is moved after it was built from the record, which makes the live position and
    // the recorded one disagree.
    kid->SetPosition(12.3456f, 2.5f);
    const Json obj = Pack(kid);
    const std::pair<const char*, const Json*> keys[] = {
        {"64", &c.x}, {"65", &c.y}, {"66", &c.reset}, {"67", &c.placeX}, {"68", &c.placeY}};
    for (const auto& [key, want] : keys) {
      if (want->is_null()) {
        EXPECT_FALSE(obj.contains(key)) << key;
      } else {
        // Must be an ASSERT: obj is const, and reading a key that is absent from a const Json
        // object is undefined.
        ASSERT_TRUE(obj.contains(key)) << key;
        EXPECT_EQ(obj[key], *want) << key;
      }
    }
  }
  // The flag lives on the scene singleton, outside this test's own objects, so it is put back
  // after the last case.
  scene::Scene::Instance().isElevatorExist = false;
}

TEST_F(CharacterItemTest, ASeatedCharacterFromAnotherMapSavesItsOwnMapsPlaceOverTheSeatsOne) {
  SetCurrentMap(1);
  itemtest::ModelSpec spec;
  spec.children = {"SitPoint"};
  BaseItem* chair = Place(itemtest::MakeKind("chair", [](scene::ItemData& k) { k.sitType = 1; }), 0.0f, 0.0f, spec);
  CharacterItem* own = MakeCharacter(1);
  ASSERT_TRUE(chair->AttachItem(own, items::DepthType::Front, AttachType::Sit, true));
  // The seat's keys of the base record stay for a character of this map.
  Json obj = Pack(own);
  // For a character of the current map, the seat's values stand: reset is 1 and the place is text.
  // The character's own place is written as a number, so the type alone tells which of the two was
  // saved.
  EXPECT_EQ(obj["66"], 1);
  EXPECT_TRUE(obj["67"].is_string());
  // Frees the chair for the visitor, who is seated on it next.
  chair->ReleaseAttachItem(own);

  // Seated in a carrier that has gone on to map 4: the record keeps map 4's place.
  CharacterItem* visitor = MakeCharacter(1, [](scene::ItemArchiveData& d) {
    d.placeX = 0.75f;
    d.placeY = -0.5f;
  });
  ASSERT_TRUE(chair->AttachItem(visitor, items::DepthType::Front, AttachType::Sit, true));
  // The map id changes only after seating, so the character sits down normally and then belongs to
  // another map. Its own values must now replace the seat's: the reset goes from 1 to 0, and the
  // place becomes 0.75 and -0.5.
  visitor->archiveData->mapId = 4;
  obj = Pack(visitor);
  EXPECT_EQ(obj["66"], 0);
  EXPECT_EQ(obj["67"], 0.75);
  EXPECT_EQ(obj["68"], -0.5);
}

// ---- height ----

TEST_F(CharacterItemTest, TheHeightIsTheTallerHairAboveTheHeadButNeverBelowTheMinimum) {
  struct Case {
    const char* what;
    float front, back;
    bool hairShown;
    float height;
  };
  // The hair starts at 2.0 and the taller of front and back counts: 2.0 + 1.2 = 3.2 whichever side
  // is the tall one. Short hair gives 2.0 + 0.5 = 2.5, which is raised to the minimum of 2.9.
  // Hidden hair is ignored, so the minimum applies there too.
  const Case cases[] = {
      {"tall hair", 1.2f, 0.9f, true, 3.2f},
      {"taller back hair", 0.9f, 1.2f, true, 3.2f},
      {"short hair", 0.5f, 0.4f, true, 2.9f},
      {"hidden hair", 1.2f, 0.9f, false, 2.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterItem* kid = MakeCharacter();
    // The inputs are written straight into the fields, which recalculates nothing, so
    // CalculateHeight has to be called by hand once they are all set.
    kid->hairStartY = 2.0f;
    kid->frontHair->hairHeight = c.front;
    kid->backHair->hairHeight = c.back;
    kid->SetHairVisible(c.hairShown);
    kid->CalculateHeight();
    EXPECT_NEAR(kid->characterHeight, c.height, 1e-5f);
  }
}

TEST_F(CharacterItemTest, ChangingToTallHairRaisesTheHeightAndShortHairLowersIt) {
  // A row whose picture reaches 1.5 above the front-hair node.
  AddBodyRow(core::AssetBundleManager::Instance().hairSprites, "frontHair3", 3, 0.0f, 0.5f, 200.0f);
  AddBodyRow(core::AssetBundleManager::Instance().hairSprites, "backHair3", 3);
  CharacterItem* kid = MakeCharacter();
  EXPECT_FLOAT_EQ(kid->characterHeight, CharacterItem::CHARACTER_HEIGHT);
  kid->SetHair(3);
  EXPECT_NEAR(kid->characterHeight, chartest::HEAD_Y + chartest::FRONT_HAIR_Y + 1.5f, 1e-4f);
  // Going back to short hair shows that the height is worked out afresh on each change and does
  // not just keep the largest value seen.
  kid->SetHair(1);
  EXPECT_FLOAT_EQ(kid->characterHeight, CharacterItem::CHARACTER_HEIGHT);
}

TEST_F(CharacterItemTest, AHatLiftsTheHeightEvenWhenItHidesTheHair) {
  struct Case {
    const char* what;
    float putHeadY, modelY;
    float height;
  };
  // The hat's height is counted from the head, not from the hair: the tall one gives HEAD_Y + 0.3
  // + 1.0. The flat cap stays under the minimum, so the result is CHARACTER_HEIGHT.
  const Case cases[] = {
      {"tall hat", 0.3f, 0.5f, chartest::HEAD_Y + 0.3f + 1.0f},
      {"flat cap", 0.0f, 0.2f, CharacterItem::CHARACTER_HEIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterItem* kid = MakeCharacter();
    itemtest::ModelSpec spec;
    spec.modelPosition = {0.0f, c.modelY, 0.0f};
    BaseItem* hat = MakeItem(itemtest::MakeKind("hat", [&](scene::ItemData& k) {
                               // Hiding the hair takes it out of the calculation, so any height
                               // above the minimum must come from the hat.
                               k.hideHair = true;
                               k.putHeadY = c.putHeadY;
                             }),
                             spec, nextIndex++);
    // CalculateHeight is not called in this test; attaching the hat has to update the height by
    // itself.
    ASSERT_TRUE(kid->AttachItem(hat, items::DepthType::Front, AttachType::PutHead, true));
    EXPECT_FALSE(kid->frontHair->IsVisibled());
    EXPECT_NEAR(kid->characterHeight, c.height, 1e-5f);
  }
}

// ---- position reset ----

TEST_F(CharacterItemTest, ResettingStateMovesOnlyAFreeOrLyingCharacterToItsMapPosition) {
  SetCurrentMap(1);
  struct Case {
    const char* what;
    AttachType type;
    int32_t mapId;
    bool moves;
  };
  // Only two of these move: the free character and the lying one, both of the current map. The
  // other attached ones stay with their holder, and the one from map 2 stays put even though it is
  // free, since its recorded position belongs to a different map.
  const Case cases[] = {
      {"standing free", AttachType::None, 1, true},
      {"on a platform", AttachType::Place, 1, false},
      {"on a place point", AttachType::PlacePoint, 1, false},
      {"seated", AttachType::Sit, 1, false},
      {"lying", AttachType::LieLeft, 1, true},
      {"from another map", AttachType::None, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    itemtest::ModelSpec spec;
    spec.children = {"SitPoint", "LiePoint", "Platform/Point"};
    // The holder stands at x -6, far from the recorded position at x 5, so a move cannot be
    // mistaken for staying in place.
    BaseItem* holder = Place(itemtest::MakeKind("holder", [](scene::ItemData& k) { k.sitType = 1; }), -6.0f, 0.0f, spec);
    CharacterItem* kid = MakeCharacter(
        1,
        [](scene::ItemArchiveData& d) {
          d.mapX = 5.0f;
          d.mapY = 1.0f;
        },
        0.0f, 0.0f, 0, c.mapId);
    if (c.type != AttachType::None) {
      ASSERT_TRUE(holder->AttachItem(kid, items::DepthType::Front, c.type, true));
    }
    // Taken after attaching, because attaching may itself shift the character. The cases that must
    // not move are compared with this point.
    const engine::Vector3 before = kid->GetPosition();
    kid->ResetState();
    const engine::Vector3 after = kid->GetPosition();
    if (c.moves) {
      EXPECT_NEAR(after.x, 5.0f, 1e-4f);
      EXPECT_NEAR(after.y, 1.0f, 1e-4f);
      // A move must also reach the record's x and y, not only the node's position.
      EXPECT_NEAR(kid->archiveData->x, 5.0f, 1e-4f);
      EXPECT_NEAR(kid->archiveData->y, 1.0f, 1e-4f);
    } else {
      EXPECT_NEAR(after.x, before.x, 1e-4f);
      EXPECT_NEAR(after.y, before.y, 1e-4f);
    }
  }
}

// ---- the scene's rules ----

TEST_F(CharacterItemTest, TheStorageBoxStacksCharactersByTheirComputedHeight) {
  AddBodyRow(core::AssetBundleManager::Instance().hairSprites, "frontHair3", 3, 0.0f, 0.5f, 200.0f);
  CharacterItem* plain = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* tall = MakeCharacter(1, {}, 0.0f, 1.0f);
  tall->SetHair(3);
  // The stacking sums below rest on this height, so the test stops here if it is wrong.
  ASSERT_NEAR(tall->characterHeight, 3.5f, 1e-4f);
  scene::StorageBox box;
  box.AddItem(plain);
  box.AddItem(tall);
  // Each character takes its height plus a gap of 0.4: 3.3 for the plain one and 3.9 for the tall
  // one, 7.2 together.
  EXPECT_NEAR(box.boxHeight, (2.9f + 0.4f) + (3.5f + 0.4f), 1e-4f);
  box.UpdateStorageBoxItemPosition(true, nullptr);
  // The stack is centred on zero, so it begins at minus half of 7.2, which is -3.6. The tall one
  // stands above the plain one's 3.3, at -0.3.
  EXPECT_NEAR(plain->GetLocalPosition().y, -3.6f, 1e-4f);
  EXPECT_NEAR(tall->GetLocalPosition().y, -3.6f + 3.3f, 1e-4f);
}

}  // namespace
