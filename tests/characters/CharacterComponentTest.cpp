// The part base: finding the sprite child, depths, and the sprite-copy helpers.
#include <memory>

#include "characters/Body.h"
#include "characters/CharacterComponent.h"
#include "characters/Face.h"
#include "characters/Hair.h"
#include "characters/Head.h"
#include "tests/characters/PartsTestSupport.h"

namespace {

using characters::CharacterComponent;
using partstest::Atlas;
using partstest::Renderer;
using partstest::Shown;

class CharacterComponentTest : public partstest::PartsTest {};

TEST_F(CharacterComponentTest, FindsTheSpriteChildAndItsRenderer) {
  CharacterComponent part(head);
  EXPECT_EQ(part.transform.Get(), head);
  EXPECT_EQ(part.spriteTrans.Get(), head->FindChild("Sprite"));
  EXPECT_EQ(part.spriteRenderer.Get(), Renderer(head, "Sprite"));

  // The face node has no "Sprite" child. The part still keeps its own node, and just the two
  // sprite handles stay null.
  CharacterComponent noSprite(face);
  EXPECT_EQ(noSprite.transform.Get(), face);
  EXPECT_EQ(noSprite.spriteTrans.Get(), nullptr);
  EXPECT_EQ(noSprite.spriteRenderer.Get(), nullptr);

  // A part may be built on a null node; it then holds null handles instead of failing.
  CharacterComponent none(nullptr);
  EXPECT_EQ(none.transform.Get(), nullptr);
  EXPECT_EQ(none.spriteRenderer.Get(), nullptr);
}

TEST_F(CharacterComponentTest, DepthIsALocalZInHundredThousandthsKeepingXAndY) {
  struct Case {
    int32_t depth;
    float z;
  };
  for (const Case& c : {Case{-10, -0.0001f}, Case{20, 0.0002f}, Case{0, 0.0f}, Case{14, 0.00014f}}) {
    // The z of 7 is there to be replaced: depth sets z outright and does not add to it. Depth 14
    // gives 14 / 100000 = 0.00014, and -10 gives -0.0001.
    head->SetLocalPosition({0.3f, 1.9f, 7.0f});
    CharacterComponent::SetDepth(head, c.depth);
    EXPECT_FLOAT_EQ(head->GetLocalPosition().x, 0.3f) << c.depth;
    EXPECT_FLOAT_EQ(head->GetLocalPosition().y, 1.9f) << c.depth;
    EXPECT_FLOAT_EQ(head->GetLocalPosition().z, c.z) << c.depth;
  }
  // A null node is accepted; the call only has to return.
  CharacterComponent::SetDepth(nullptr, 3);
}

TEST_F(CharacterComponentTest, ASpriteWithAnOffsetMovesTheSpriteNodeKeepingItsZ) {
  auto sprite = AddSpriteTo(Atlas::Body, "head_1");
  CharacterComponent part(head);
  // Gives the sprite node a z of its own first, so that an offset change that reset z to 0 would
  // be noticed.
  part.spriteTrans->SetLocalPosition({0.0f, 0.0f, -0.5f});
  part.ChangeSprite(sprite, 0.25f, -0.75f);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "head_1");
  partstest::ExpectLocal(part.spriteTrans.Get(), 0.25f, -0.75f, -0.5f);

  // Nothing to change on a part without a renderer.
  CharacterComponent noSprite(face);
  noSprite.ChangeSprite(sprite, 1.0f, 1.0f);
  // The cast picks the overload, since a bare nullptr would fit both the node and the renderer
  // versions.
  CharacterComponent::ChangeSprite(static_cast<engine::SpriteRenderer*>(nullptr), sprite, 1.0f, 1.0f);
}

TEST_F(CharacterComponentTest, TemplatesGiveTheirSpriteAndOffsetAndAMissingTemplateClears) {
  auto sprite = AddSpriteTo(Atlas::Body, "tpl");
  engine::Node* templateNode = partstest::AddPart("Template", layer, true);
  engine::Node* templateSprite = templateNode->FindChild("Sprite");
  // The template's z of 9 must not be copied: the target takes x and y from here and keeps its own
  // 0.25.
  templateSprite->SetLocalPosition({0.5f, 0.6f, 9.0f});
  templateSprite->GetComponent<engine::SpriteRenderer>()->SetSprite(sprite);

  engine::Node* tops = body->FindChild("Tops");
  engine::Node* topsSprite = tops->FindChild("Sprite");
  topsSprite->SetLocalPosition({0.0f, 0.0f, 0.25f});

  // By the node whose "Sprite" child is to change.
  CharacterComponent::ChangeSprite(tops, templateNode);
  EXPECT_EQ(Shown(Renderer(tops, "Sprite")), "tpl");
  partstest::ExpectLocal(topsSprite, 0.5f, 0.6f, 0.25f);
  // A null template is not the same as a null target: it empties the sprite that is shown, while a
  // null target leaves things as they are.
  CharacterComponent::ChangeSprite(tops, static_cast<engine::Node*>(nullptr));
  EXPECT_EQ(Shown(Renderer(tops, "Sprite")), "");

  // By template renderer.
  CharacterComponent::ChangeSprite(tops, templateSprite->GetComponent<engine::SpriteRenderer>());
  EXPECT_EQ(Shown(Renderer(tops, "Sprite")), "tpl");
  // The same clearing rule when both sides are given as renderers.
  CharacterComponent::ChangeSprite(Renderer(tops, "Sprite"), static_cast<engine::SpriteRenderer*>(nullptr));
  EXPECT_EQ(Shown(Renderer(tops, "Sprite")), "");

  // On the part's own renderer.
  CharacterComponent part(body);
  // The member version finds the template's "Sprite" child itself and changes the renderer the
  // part already holds.
  part.ChangeSprite(templateNode);
  EXPECT_EQ(Shown(part.spriteRenderer.Get()), "tpl");

  // A missing node changes nothing.
  CharacterComponent::ChangeSprite(static_cast<engine::Node*>(nullptr), templateNode);
}

TEST_F(CharacterComponentTest, ColoursGoToTheSpriteChild) {
  CharacterComponent::ChangeSpriteColor(head, engine::Color32(10, 20, 30, 255));
  EXPECT_EQ(engine::Color32(Renderer(head, "Sprite")->GetColor()), engine::Color32(10, 20, 30, 255));
  // The face has no sprite child and the next call has no node at all; both must return without
  // colouring anything.
  CharacterComponent::ChangeSpriteColor(face, engine::Color32(1, 2, 3, 255));
  CharacterComponent::ChangeSpriteColor(static_cast<engine::Node*>(nullptr), engine::Color32(1, 2, 3, 255));
}

TEST_F(CharacterComponentTest, PartsOfADestroyedModelReadNullAndDoNothing) {
  const scene::BodyData* bodyRow = AddBodyRow(Atlas::Body, "body1", 1);
  const scene::BodyData* headRow = AddBodyRow(Atlas::Body, "head1", 1);
  const scene::BodyData* hairRow = AddBodyRow(Atlas::Hair, "frontHair1", 1);
  AddBodyRow(Atlas::Face, "eye1", 1);
  // The parts are built while the nodes are alive, so their handles start out valid and have to
  // turn null later, unlike parts built on null.
  characters::Body bodyPart(body, -10, -13, 20, -1, -11, 18);
  characters::Head headPart(head, -12);
  characters::Face facePart(face);
  characters::Hair hairPart(head->FindChild("FrontHair"), characters::Hair::Dir::Front);

  // Destroying the parent takes the whole model with it. The part objects live on the stack and
  // survive, and their handles are read after one frame has run.
  engine::Object::Destroy(model->GetParent());
  Frames(1);
  EXPECT_EQ(bodyPart.transform.Get(), nullptr);
  EXPECT_EQ(bodyPart.topsSprite.Get(), nullptr);
  EXPECT_EQ(facePart.mouth.Get(), nullptr);

  // From here on, the setters and updates run with their nodes gone. There is no result to compare
  // for most of them; they have to return without touching a dead node.
  bodyPart.SetBody(bodyRow, engine::Color32(1, 2, 3, 255));
  bodyPart.SetTops(0);
  bodyPart.SetVisible(false);
  bodyPart.SetBoxColliderEnabled(false);
  headPart.SetHead(headRow);
  headPart.SetBoxColliderEnabled(false);
  facePart.SetEye(1);
  facePart.IsIll(true);
  facePart.ChangeAnimation(characters::Face::State::Eat);
  facePart.LatedUpdate();
  facePart.SetBoxColliderEnabled(false);
  hairPart.SetHair(hairRow);
  hairPart.SetHairVisible(false);
  // Hair whose node is gone reports itself as hidden, whatever was last asked of it.
  EXPECT_FALSE(hairPart.IsVisibled());
  // The id is plain data on the part and not read from a node, so it is still 1 after the model is
  // gone.
  EXPECT_EQ(bodyPart.bodyId, 1);
}

}  // namespace
