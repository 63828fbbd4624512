// The torso with its tops and pants, and the head.
#include <memory>
#include <string>

#include "characters/Body.h"
#include "characters/Head.h"
#include "tests/characters/PartsTestSupport.h"

namespace {

using characters::Body;
using characters::Head;
using partstest::Atlas;
using partstest::ExpectLocal;
using partstest::Renderer;
using partstest::Shown;

const engine::Color32 SKIN{230, 190, 160, 255};
const engine::Color32 DARK{120, 80, 50, 255};

engine::Color32 ColorOf(const engine::SpriteRenderer* renderer) { return engine::Color32(renderer->GetColor()); }

class BodyTest : public partstest::PartsTest {
 protected:
  // The numbers are depths in steps of 0.00001, in the order torso sprite, tops, tops back, tops
  // icon, pants, pants back: -13 puts "Tops" at z -0.00013.
  Body MakeBody() { return Body(body, -10, -13, 20, -1, -11, 18); }

  // Registers a row in the shared SceneModel list, where SetTops(id) finds it, and its sprites in
  // the clothing atlas. Front and back get different offsets, so a mix-up of the two shows.
  // Without a back, the row's back sprite name stays at its default.
  std::shared_ptr<scene::TopsData> AddTops(int32_t id, bool withBack) {
    auto row = std::make_shared<scene::TopsData>();
    row->id = id;
    row->topsSprite = "tops_" + std::to_string(id);
    row->topsX = 0.1f;
    row->topsY = 0.2f;
    AddSpriteTo(Atlas::Clothing, row->topsSprite);
    if (withBack) {
      row->topsBackSprite = "tops_back_" + std::to_string(id);
      row->topsBackX = -0.3f;
      row->topsBackY = 0.4f;
      AddSpriteTo(Atlas::Clothing, row->topsBackSprite);
    }
    scene::SceneModel::Instance().topsConfig.push_back(row);
    return row;
  }

  // The pants counterpart of AddTops, with offsets of its own, so values taken from the wrong kind
  // of row fail the position checks.
  std::shared_ptr<scene::PantsData> AddPants(int32_t id, bool withBack) {
    auto row = std::make_shared<scene::PantsData>();
    row->id = id;
    row->pantsSprite = "pants_" + std::to_string(id);
    row->pantsX = 0.05f;
    row->pantsY = -0.6f;
    AddSpriteTo(Atlas::Clothing, row->pantsSprite);
    if (withBack) {
      row->pantsBackSprite = "pants_back_" + std::to_string(id);
      row->pantsBackX = 0.07f;
      row->pantsBackY = -0.7f;
      AddSpriteTo(Atlas::Clothing, row->pantsBackSprite);
    }
    scene::SceneModel::Instance().pantsConfig.push_back(row);
    return row;
  }
};

TEST_F(BodyTest, ConstructionPutsTheSpriteAndClothingNodesAtTheirDepths) {
  struct Case {
    const char* path;
    float z;
  };
  for (const Case& c : {Case{"Sprite", -0.0001f}, Case{"Tops", -0.00013f}, Case{"Tops/Back", 0.0002f},
                        Case{"Tops/Icon", -0.00001f}, Case{"Pants", -0.00011f}, Case{"Pants/Back", 0.00018f}}) {
    // A z of 3 that no depth matches: the constructor has to overwrite it, while x and y must come
    // through untouched.
    body->Find(c.path)->SetLocalPosition({0.5f, 0.25f, 3.0f});
  }
  Body part = MakeBody();
  for (const Case& c : {Case{"Sprite", -0.0001f}, Case{"Tops", -0.00013f}, Case{"Tops/Back", 0.0002f},
                        Case{"Tops/Icon", -0.00001f}, Case{"Pants", -0.00011f}, Case{"Pants/Back", 0.00018f}}) {
    ExpectLocal(body->Find(c.path), 0.5f, 0.25f, c.z, c.path);
  }
  EXPECT_EQ(part.tops.Get(), body->Find("Tops"));
  EXPECT_EQ(part.topsBackSprite.Get(), Renderer(body, "Tops/Back/Sprite"));
  EXPECT_EQ(part.pantsSprite.Get(), Renderer(body, "Pants/Sprite"));
  EXPECT_EQ(part.topsIcon.Get(), body->Find("Tops/Icon"));
}

TEST_F(BodyTest, SetBodyShowsTheRowsSpriteAtItsOffsetInTheColour) {
  const scene::BodyData* row = AddBodyRow(Atlas::Body, "body3", 3, 0.12f, 0.34f);
  Body part = MakeBody();
  part.SetBody(row, SKIN);
  EXPECT_EQ(part.bodyId, 3);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "spr_body3");
  // Only x and y come from the row; z is still the depth set at construction.
  ExpectLocal(part.spriteTrans.Get(), 0.12f, 0.34f, -0.0001f);
  EXPECT_EQ(ColorOf(part.spriteRenderer.Get()), SKIN);
  EXPECT_EQ(part.bodyColor, SKIN);
}

TEST_F(BodyTest, TheSameBodyAgainChangesNothingEvenInAnotherColour) {
  const scene::BodyData* row = AddBodyRow(Atlas::Body, "body3", 3, 0.12f, 0.34f);
  Body part = MakeBody();
  part.SetBody(row, SKIN);
  // Blanking the sprite by hand is the probe: if the repeated call drew anything, "spr_body3"
  // would be back.
  part.spriteRenderer->SetSprite(nullptr);
  part.SetBody(row, DARK);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "");
  EXPECT_EQ(ColorOf(part.spriteRenderer.Get()), SKIN);
  EXPECT_EQ(part.bodyColor, SKIN);

  // The colour changes through SetColor; a missing row changes nothing.
  part.SetColor(DARK);
  EXPECT_EQ(ColorOf(part.spriteRenderer.Get()), DARK);
  // With a null row the colour argument is ignored too: the body stays DARK and does not return to
  // SKIN.
  part.SetBody(nullptr, SKIN);
  EXPECT_EQ(part.bodyId, 3);
  EXPECT_EQ(ColorOf(part.spriteRenderer.Get()), DARK);
}

TEST_F(BodyTest, TopsShowFrontAndBackAndARowWithoutBackClearsTheBack) {
  AddTops(5, true);
  AddTops(6, false);
  Body part = MakeBody();
  part.SetTops(5);
  EXPECT_EQ(part.topsId, 5);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "tops_5");
  ExpectLocal(body->Find("Tops/Sprite"), 0.1f, 0.2f, 0.0f);
  EXPECT_EQ(Shown(part.topsBackSprite.Get()), "tops_back_5");
  ExpectLocal(body->Find("Tops/Back/Sprite"), -0.3f, 0.4f, 0.0f);

  // Starts from tops 5, whose back is showing, so an empty back here proves it was cleared and not
  // merely never set.
  part.SetTops(6);
  EXPECT_EQ(part.topsId, 6);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "tops_6");
  EXPECT_EQ(Shown(part.topsBackSprite.Get()), "");

  // Back to 5 so that both renderers hold something; id 0 means no tops, empties both and is
  // stored as the current id.
  part.SetTops(5);
  part.SetTops(0);
  EXPECT_EQ(part.topsId, 0);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "");
  EXPECT_EQ(Shown(part.topsBackSprite.Get()), "");
}

TEST_F(BodyTest, TheSameTopsAgainChangesNothing) {
  std::shared_ptr<scene::TopsData> row = AddTops(5, true);
  Body part = MakeBody();
  part.SetTops(5);
  part.topsSprite->SetSprite(nullptr);
  part.SetTops(5);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "");
  EXPECT_FALSE(log.Contains("不存在"));
}

TEST_F(BodyTest, MissingClothingRowsAreLoggedAndChangeNothing) {
  AddTops(5, true);
  AddPants(8, true);
  Body part = MakeBody();
  part.SetTops(5);
  part.SetPants(8);
  // No row has these ids. The old ids must stay, not only the sprites: a stored 77 would make a
  // later SetTops(77) count as a repeat and be skipped.
  part.SetTops(77);
  part.SetPants(78);
  EXPECT_TRUE(log.Contains("衣服 77 不存在"));
  EXPECT_TRUE(log.Contains("裤子78不存在"));
  EXPECT_EQ(part.topsId, 5);
  EXPECT_EQ(part.pantsId, 8);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "tops_5");
  EXPECT_EQ(Shown(part.pantsBackSprite.Get()), "pants_back_8");
}

TEST_F(BodyTest, PantsShowFrontAndBackAndARowWithoutBackClearsTheBack) {
  AddPants(8, true);
  AddPants(9, false);
  Body part = MakeBody();
  part.SetPants(8);
  EXPECT_EQ(part.pantsId, 8);
  EXPECT_EQ(Shown(part.pantsSprite.Get()), "pants_8");
  // The offset lands on the "Sprite" child and leaves its z at 0; the depth sits on the parent
  // nodes "Pants" and "Pants/Back".
  ExpectLocal(body->Find("Pants/Sprite"), 0.05f, -0.6f, 0.0f);
  EXPECT_EQ(Shown(part.pantsBackSprite.Get()), "pants_back_8");
  ExpectLocal(body->Find("Pants/Back/Sprite"), 0.07f, -0.7f, 0.0f);

  part.SetPants(9);
  EXPECT_EQ(Shown(part.pantsSprite.Get()), "pants_9");
  EXPECT_EQ(Shown(part.pantsBackSprite.Get()), "");

  part.SetPants(0);
  EXPECT_EQ(part.pantsId, 0);
  EXPECT_EQ(Shown(part.pantsSprite.Get()), "");
}

TEST_F(BodyTest, TheTemplateTopsFormCopiesBothSpritesOnlyWhenTheIdChanges) {
  auto front = AddSpriteTo(Atlas::Clothing, "baby_tops");
  engine::Node* templateNode = partstest::AddPart("TopsTemplate", layer, true);
  templateNode->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->SetSprite(front);
  templateNode->FindChild("Sprite")->SetLocalPosition({0.2f, 0.3f, 0.0f});
  Body part = MakeBody();
  // Given a sprite beforehand, since the call below passes null for the back template and must
  // then clear what was there.
  part.topsBackSprite->SetSprite(front);

  // The sprite and offset come from the template's "Sprite" child, not from a tops row; this test
  // adds no row 4.
  part.SetTops(4, templateNode, nullptr);
  EXPECT_EQ(part.topsId, 4);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "baby_tops");
  ExpectLocal(body->Find("Tops/Sprite"), 0.2f, 0.3f, 0.0f);
  EXPECT_EQ(Shown(part.topsBackSprite.Get()), "");

  part.topsSprite->SetSprite(nullptr);
  part.SetTops(4, templateNode, nullptr);
  EXPECT_EQ(Shown(part.topsSprite.Get()), "");
}

TEST_F(BodyTest, TheTopsIconHasNoSpriteForIdZeroOrAnIconMissingFromTheList) {
  Body part = MakeBody();
  engine::SpriteRenderer* icon = Renderer(body, "Tops/Icon/Sprite");
  icon->SetSprite(AddSpriteTo(Atlas::Clothing, "old_icon"));
  // The id is stored even though no sprite is found for it, unlike missing tops, which leave the
  // old id in place.
  part.SetTopsIcon(2);
  EXPECT_EQ(part.topsIconId, 2);
  EXPECT_EQ(Shown(icon), "");

  // The sprite is put back by hand to show that the same id again does nothing; 0 is a change and
  // clears it.
  icon->SetSprite(AddSpriteTo(Atlas::Clothing, "old_icon"));
  part.SetTopsIcon(2);
  EXPECT_EQ(Shown(icon), "old_icon");
  part.SetTopsIcon(0);
  EXPECT_EQ(part.topsIconId, 0);
  EXPECT_EQ(Shown(icon), "");
}

TEST_F(BodyTest, VisibilityCoversTheTorsoTopsAndPantsButNotTheHead) {
  Body part = MakeBody();
  part.SetVisible(false);
  EXPECT_FALSE(body->FindChild("Sprite")->IsActiveSelf());
  EXPECT_FALSE(body->FindChild("Tops")->IsActiveSelf());
  EXPECT_FALSE(body->FindChild("Pants")->IsActiveSelf());
  // IsActiveInHierarchy also counts the parents, so this fails if hiding the torso switched off a
  // node above the head.
  EXPECT_TRUE(head->IsActiveInHierarchy());
  part.SetVisible(true);
  EXPECT_TRUE(body->FindChild("Sprite")->IsActiveSelf());
  EXPECT_TRUE(body->FindChild("Tops")->IsActiveSelf());
  EXPECT_TRUE(body->FindChild("Pants")->IsActiveSelf());

  // This reaches the torso's collider only; the head has its own, which must stay on.
  part.SetBoxColliderEnabled(false);
  EXPECT_FALSE(body->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  EXPECT_TRUE(head->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  part.SetBoxColliderEnabled(true);
  EXPECT_TRUE(body->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

TEST_F(BodyTest, TheHeadTakesItsDepthSpriteOffsetAndColour) {
  const scene::BodyData* row = AddBodyRow(Atlas::Body, "head2", 2, -0.05f, 0.4f);
  const scene::BodyData* other = AddBodyRow(Atlas::Body, "head4", 4, 0.0f, 0.1f);
  // The depth uses the same scale as the torso's: -12 gives z -0.00012.
  Head part(head, -12);
  ExpectLocal(head, 0.0f, 1.9f, -0.00012f);

  part.SetHead(row);
  EXPECT_EQ(part.headId, 2);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "spr_head2");
  ExpectLocal(part.spriteTrans.Get(), -0.05f, 0.4f, 0.0f);

  // With the sprite blanked, the same row again and a null row must both leave it blank; the other
  // row must draw, which shows that a new id gets through.
  part.spriteRenderer->SetSprite(nullptr);
  part.SetHead(row);
  part.SetHead(nullptr);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "");
  part.SetHead(other);
  EXPECT_EQ(part.headId, 4);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "spr_head4");

  part.SetColor(DARK);
  EXPECT_EQ(part.color, DARK);
  EXPECT_EQ(ColorOf(part.spriteRenderer.Get()), DARK);

  part.SetBoxColliderEnabled(false);
  EXPECT_FALSE(head->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

}  // namespace
