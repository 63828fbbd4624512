// The jewellery holder on the item fixture: items dropped on its head, face and body places
// hang there at their kind's offsets; a holder without a place refuses it, and an item that
// hangs elsewhere is refused.
#include <gtest/gtest.h>

#include <string>

#include "items/care/JewelryHolderItem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using items::BaseItem;
using items::care::JewelryHolderItem;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-3f;
constexpr int32_t JEWELRY_HOLDER_SCRIPT = 53;

class JewelryHolderItemTest : public itemtest::ItemClassTest {
 protected:
  // A stand at (0, floor) with its places one above the other ("Body" low, "Face" and "Head"
  // high), each a 0.6 x 0.4 box, or without "Face".
  JewelryHolderItem* Holder(bool withFace = true) {
    auto kind = itemtest::MakeKind("stand", [](scene::ItemData& k) { k.scriptType = JEWELRY_HOLDER_SCRIPT; });
    itemtest::ModelSpec spec;
    spec.colliderSize = {1.0f, 3.0f};
    spec.modelPosition = {0.0f, 1.5f, 0.0f};
    spec.children = {"Body", "Head"};
    if (withFace) spec.children.push_back("Face");
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->FindChild("Model");
    const std::pair<const char*, float> places[] = {{"Body", -1.0f}, {"Face", 0.4f}, {"Head", 1.2f}};
    for (const auto& [name, y] : places) {
      engine::Node* place = model->FindChild(name);
      if (!place) continue;
      place->SetLocalPosition({0.0f, y, 0.0f});
      auto* box = place->AddComponent<engine::BoxCollider2D>();
      box->SetSize({0.6f, 0.4f});
      box->SetIsTrigger(true);
    }
    return PlaceRoot<JewelryHolderItem>(root, kind, 0.0f, FLOOR_Y);
  }

  // A small draggable item that goes on a head, a face or a body, with its offsets there.
  BaseItem* Wearable(const std::string& id, AttachType type) {
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    spec.modelPosition = {0.0f, 0.15f, 0.0f};
    return Place(itemtest::MakeKind(id,
                                    [&](scene::ItemData& k) {
                                      k.canDrag = true;
                                      k.canPutHead = type == AttachType::PutHead;
                                      k.canPutFace = type == AttachType::PutFace;
                                      k.canPutBody = type == AttachType::PutBody;
                                      k.putHeadX = 0.05f;
                                      k.putHeadY = 0.1f;
                                      k.putFaceX = -0.05f;
                                      k.putFaceY = 0.02f;
                                      k.putBodyX = 0.0f;
                                      k.putBodyY = -0.1f;
                                    }),
                 4.0f, FLOOR_Y, spec);
  }
};

struct PlaceCase {
  AttachType type;
  const char* place;
  engine::Vector2 offset;
};

class HolderPlaceTest : public JewelryHolderItemTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(HolderPlaceTest, AnItemDroppedOnAPlaceHangsThereAtItsOffset) {
  const PlaceCase& c = GetParam();
  JewelryHolderItem* holder = Holder();
  BaseItem* item = Wearable("ring", c.type);
  const engine::Vector3 at = holder->model->FindChild(c.place)->GetPosition();
  DragTo(item, at.x, at.y - 0.15f);
  Up();
  Frames(30);
  EXPECT_EQ(item->parentItem.Get(), holder);
  EXPECT_EQ(item->attachType, c.type);
  EXPECT_EQ(item->GetNode()->GetParent(), holder->model->FindChild(c.place));
  EXPECT_NEAR(item->GetLocalPosition().x, c.offset.x, EPS);
  EXPECT_NEAR(item->GetLocalPosition().y, c.offset.y, EPS);
}

INSTANTIATE_TEST_SUITE_P(Places, HolderPlaceTest,
                         ::testing::Values(PlaceCase{AttachType::PutHead, "Head", {0.05f, 0.1f}},
                                           PlaceCase{AttachType::PutFace, "Face", {-0.05f, 0.02f}},
                                           PlaceCase{AttachType::PutBody, "Body", {0.0f, -0.1f}}));

TEST_F(JewelryHolderItemTest, WithoutAPlaceOrForAnItemHangingElsewhereItRefuses) {
  JewelryHolderItem* holder = Holder(false);
  EXPECT_TRUE(holder->CanPutHead(nullptr));
  EXPECT_TRUE(holder->CanPutBody());
  EXPECT_FALSE(holder->CanPutFace());
  // The parts are triggers of their types on the part layer.
  auto* head = holder->model->FindChild("Head")->GetComponent<items::ItemComponentTrigger>();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->type, items::ItemComponentTrigger::Type::Head);
  EXPECT_EQ(head->owner.Get(), holder);
  EXPECT_EQ(holder->model->FindChild("Head")->GetLayer(), core::LayerConst::ITEM_COMPONENT);

  BaseItem* ring = Wearable("ring", AttachType::PutBody);
  JewelryHolderItem* other = Holder();
  ASSERT_TRUE(other->AttachItem(ring, items::DepthType::Front, AttachType::PutBody, true));
  EXPECT_FALSE(holder->AttachItem(ring, items::DepthType::Front, AttachType::PutBody, true));
  EXPECT_EQ(ring->parentItem.Get(), other);
  // An offer of another type answers no node.
  auto* body = holder->model->FindChild("Body")->GetComponent<items::ItemComponentTrigger>();
  BaseItem* loose = Wearable("loose", AttachType::PutBody);
  body->type = items::ItemComponentTrigger::Type::LeftHand;
  EXPECT_EQ(holder->OnComponentAttachItemTrigger(loose, body), nullptr);
  EXPECT_EQ(loose->parentItem.Get(), nullptr);
}

}  // namespace
