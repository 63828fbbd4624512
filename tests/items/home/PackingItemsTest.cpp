// The packing machine and its boxes: an item on the machine within the zone packed 0.6 s
// later into a new box (its own box kinds first), an item taken off or gone in time left
// alone, a box kind that cannot be made; a box tap dropping its contents at the box and
// removing it, an empty box turning into another kind.
#include "items/home/PackerItem.h"
#include "items/home/PackingBoxItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "scene/ItemFactory.h"
#include "scene/SceneModel.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::AddSizedBox;
using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::PackerItem;
using items::PackingBoxItem;

// Gives kinds with the packing box's script type their real class and everything else a plain
// item. Without it, a box the packer makes would not be found by `Boxes`, which looks for that
// class.
BaseItem* PackingFactory(engine::Node* node, const scene::ItemData& data) {
  if (data.scriptType == core::ItemScriptTypeConst::PACKING_BOX) return node->AddComponent<PackingBoxItem>();
  return node->AddComponent<BaseItem>();
}

class PackingItemsTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    // The factory is shared beyond this test, so the installed one is kept here and put back in
    // `TearDown`.
    previous = scene::ItemFactory::Installed();
    scene::ItemFactory::Install(&PackingFactory);
    ModelSpec small;
    small.colliderSize = {0.4f, 0.4f};
    small.modelPosition = {0.0f, 0.2f, 0.0f};
    ASSERT_TRUE(itemtest::AddLoadedModel("carton", small));
    auto& config = scene::SceneModel::Instance().itemConfig;
    // These kinds go into the scene's configuration because the packer names its boxes by id. The
    // teddy is there for the box that turns into another kind.
    for (const char* id : {"gift_box", "star_box"}) config.push_back(BoxKind(id, {}));
    config.push_back(MakeKind("teddy", [](scene::ItemData& k) {
      k.model = "carton";
      k.canDrag = true;
      k.scale = 0.8f;
    }));
    for (const char* fx : {"efc_explode_1", "efc_blink_1", "efc_stars"}) RegisterEffect(fx);
    // Collects the index of each item announced as removed. The tests use it to tell a box that
    // went away from one that turned into something else.
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
  }
  void TearDown() override {
    scene::ItemFactory::Install(previous);
    HomeItemTest::TearDown();
  }
  // `changeIds` lists the kinds an empty box may turn into. An empty `effect` leaves the box with
  // the usual explosion when it is opened.
  static std::shared_ptr<scene::ItemData> BoxKind(const std::string& id, std::vector<std::string> changeIds,
                                                  const std::string& effect = "") {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.model = "carton";
      k.scriptType = core::ItemScriptTypeConst::PACKING_BOX;
      k.canDrag = true;
      k.placeType = 1;
      k.changeIds = std::move(changeIds);
      k.effect = effect;
      k.scale = 1.0f;
    });
  }
  // A packer at (x, floor), a shelf 0.5 high and 3 wide, its zone ±`params` about local x 0.
  PackerItem* Packer(float x, std::vector<std::string> boxes = {"gift_box"}, const std::string& params = "0.5",
                     bool withPoint = true) {
    auto kind = MakeKind("packer", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::PACKER;
      k.createIds = std::move(boxes);
      k.scriptParams = params;
      k.canPlaceTypes = {6666};
    });
    ModelSpec spec;
    spec.colliderSize = {3.0f, 0.5f};
    spec.modelPosition = {0.0f, 0.25f, 0.0f};
    spec.children = {"Platform/Surface"};
    if (withPoint) spec.children.push_back("PackPoint");
    return Make<PackerItem>(kind, x, FLOOR_Y, spec, [](engine::Node* root) {
      engine::Node* area = root->Find("Model/Platform");
      // Puts the area 0.6 above the floor, with the model itself at 0.25. The surface box lies 0.1
      // lower, at 0.5, which is the top of the shelf and the height at which `PutOn` sets the
      // ball.
      area->SetLocalPosition({0.0f, 0.35f, 0.0f});
      AddSizedBox(area, {3.0f, 0.3f});
      AddSizedBox(area->FindChild("Surface"), {3.0f, 0.05f}, {0.0f, -0.1f});
    });
  }
  // A ball set on the packer `offset` from its middle.
  BaseItem* PutOn(PackerItem* packer, float offset, const std::function<void(scene::ItemData&)>& edit = {}) {
    BaseItem* ball = MakeDraggable("ball", 0.0f, 0.0f, edit);
    const engine::Vector3 top = packer->GetPosition() + engine::Vector3(offset, 0.5f, 0.0f);
    ball->SetPosition(top.x, top.y, 0.0f);
    EXPECT_TRUE(packer->AttachItem(ball, items::DepthType::Front, BaseItem::AttachType::Place, false));
    return ball;
  }
  // The live boxes, of any box kind.
  static std::vector<PackingBoxItem*> Boxes() {
    std::vector<PackingBoxItem*> found;
    // Skips items already marked as destroyed, since a box may stay in the scene's list for a
    // while after it is gone.
    for (const auto& item : scene::Scene::Instance().items) {
      if (auto* box = dynamic_cast<PackingBoxItem*>(item.Get()); box && !box->isDestroy) found.push_back(box);
    }
    return found;
  }
  // A box at (x, floor) holding `contents`.
  PackingBoxItem* BoxWith(const std::vector<BaseItem*>& contents, float x, const std::string& effect = "") {
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.4f};
    spec.modelPosition = {0.0f, 0.2f, 0.0f};
    auto* box = Make<PackingBoxItem>(BoxKind("gift_box", {"teddy"}, effect), x, FLOOR_Y, spec);
    // A kinematic body is not pulled down by gravity, so the box stays where a test puts it.
    box->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    for (BaseItem* item : contents) {
      // Attaching with `Pack` switches the item's node off. It stays hidden until the box is
      // opened.
      EXPECT_TRUE(box->AttachItem(item, items::DepthType::Back, BaseItem::AttachType::Pack, false));
    }
    return box;
  }
  void TapBox(PackingBoxItem* box) {
    // The box's position is at its foot, so the tap goes 0.2 higher, to the middle of its 0.4 high
    // collider.
    const engine::Vector3 p = box->GetPosition();
    TapAt(box, p.x, p.y + 0.2f);
  }

  scene::ItemFactory::Function previous = nullptr;
  itemtest::RemoveListener listener;
};

TEST_F(PackingItemsTest, AnItemInTheZoneIsBoxedAfterSixTenthsOfASecondAndOneOutsideNever) {
  struct Case {
    float offset;
    bool packed;
  };
  // The zone reaches 0.5 to either side of the middle, and its edge belongs to it: -0.5 is packed
  // while 0.8 is not.
  for (const Case& c : {Case{0.3f, true}, Case{-0.5f, true}, Case{0.8f, false}, Case{-1.2f, false}}) {
    SCOPED_TRACE(c.offset);
    PackerItem* packer = Packer(3.0f);
    BaseItem* ball = PutOn(packer, c.offset);
    // Kept from before the packing, to compare with the place where the box ends up.
    const engine::Vector3 at = ball->GetPosition();
    engine::Audio::ClearPlayedSounds();
    // 34 frames are about 0.57 s and the 4 below make 0.63 s, so the packing must fall in between,
    // at 0.6 s.
    Frames(34);
    EXPECT_TRUE(Boxes().empty());
    Frames(4);
    const std::vector<PackingBoxItem*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), c.packed ? 1u : 0u);
    EXPECT_EQ(ball->GetNode()->IsActiveSelf(), !c.packed);
    EXPECT_EQ(Played("sound_explode"), c.packed);
    EXPECT_EQ(EffectsShown("efc_explode_1"), c.packed ? 1 : 0);
    EXPECT_EQ(EffectsShown("efc_blink_1"), c.packed ? 1 : 0);
    Frames(60);
    if (c.packed) {
      PackingBoxItem* box = boxes.front();
      EXPECT_EQ(box->itemData()->id, "gift_box");
      EXPECT_EQ(ball->parentItem.Get(), box);
      EXPECT_EQ(ball->attachType, BaseItem::AttachType::Pack);
      // The box lands on the packer where the ball was and is not packed in its turn.
      EXPECT_EQ(box->parentItem.Get(), packer);
      EXPECT_NEAR(box->GetPosition().x, at.x, 1e-3f);
      EXPECT_TRUE(packer->waitPackItems.empty());
      // Twice the time checked so far, in which a box on the packer would have been boxed itself
      // if it were treated like other items.
      Frames(120);
      EXPECT_EQ(Boxes().size(), 1u);
      // The ball goes with its box.
      Forget(box);
    } else {
      EXPECT_EQ(ball->parentItem.Get(), packer);
      EXPECT_TRUE(packer->waitPackItems.empty());
      Forget(ball);
    }
    Forget(packer);
    // The next case counts effects from zero, so the ones shown here must have ended by then.
    Frames(180);
  }
}

TEST_F(PackingItemsTest, AnItemWithItsOwnBoxKindsAlwaysGetsOneOfThem) {
  PackerItem* packer = Packer(3.0f);
  for (int32_t n = 0; n < 3; ++n) {
    // The packer offers "gift_box" and the ball asks for "star_box". Three rounds make it unlikely
    // that a random pick between the two would pass.
    BaseItem* ball = PutOn(packer, 0.1f, [](scene::ItemData& k) { k.packIds = {"star_box"}; });
    Frames(40);
    ASSERT_NE(ball->parentItem.Get(), nullptr);
    EXPECT_EQ(ball->parentItem->itemData()->id, "star_box");
    EXPECT_FALSE(ball->GetNode()->IsActiveSelf());
    Forget(ball->parentItem.Get());
  }
}

TEST_F(PackingItemsTest, AnItemTakenOffOrGoneBeforeItsTimeOrWithoutABoxToMakeStaysUnpacked) {
  struct Case {
    const char* name;
    std::vector<std::string> boxes;
  };
  for (const Case& c : {Case{"taken off", {"gift_box"}}, Case{"gone", {"gift_box"}}, Case{"no box", {"no_such_box"}}}) {
    SCOPED_TRACE(c.name);
    PackerItem* packer = Packer(3.0f, c.boxes);
    BaseItem* ball = PutOn(packer, 0.0f);
    // A third of a second, well before the packing at 0.6 s, so the ball must still be waiting
    // when it is taken away.
    Frames(20);
    ASSERT_EQ(packer->waitPackItems.size(), 1u);
    const std::string name = c.name;
    if (name == "taken off") {
      const engine::Vector3 p = ball->GetPosition();
      // Pressing on the ball is enough to take it off the waiting list, before it has moved.
      Down(ball, p.x, p.y + 0.15f);
      EXPECT_TRUE(packer->waitPackItems.empty());
      // The ball is held away from the packer through the whole wait and let go after the checks.
      Move(8.0f, 0.0f);
    } else if (name == "gone") {
      // Makes the ball vanish without the packer being told. It leaves the scene's list before its
      // node is destroyed, so the list holds no reference to a dead item.
      scene::Scene::Instance().items.erase(
          std::remove_if(scene::Scene::Instance().items.begin(), scene::Scene::Instance().items.end(),
                         [ball](const auto& ref) { return ref.Get() == ball; }),
          scene::Scene::Instance().items.end());
      engine::Object::Destroy(ball->GetNode());
      // Marks the ball as gone, so the checks and the clean-up below skip it.
      ball = nullptr;
    }
    Frames(60);
    EXPECT_TRUE(Boxes().empty());
    // The list must be empty in each case, so an entry whose item is gone or whose box can't be
    // made is dropped and not tried again.
    EXPECT_TRUE(packer->waitPackItems.empty());
    if (ball) {
      EXPECT_TRUE(ball->GetNode()->IsActiveSelf());
      if (name == "taken off") Up();
      Forget(ball);
    }
    Forget(packer);
  }
}

TEST_F(PackingItemsTest, APackerWithoutBoxKindsLogsAndNeverPacks) {
  PackerItem* packer = Packer(3.0f, {});
  // The message is logged while the packer is being built, before any item is put on it.
  EXPECT_TRUE(log.Contains("打包机未配置包装盒物件packer"));
  PutOn(packer, 0.0f);
  Frames(60);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PackingItemsTest, ATappedBoxDropsBothItemsWhereItStoodAtTheirKindsSizeAndGoes) {
  // Two scales other than 1 show that each item gets its own kind's size back when it comes out.
  BaseItem* ball = MakeDraggable("ball", 0.0f, 0.0f, [](scene::ItemData& k) { k.scale = 0.8f; });
  BaseItem* bear = MakeDraggable("bear", 0.0f, 0.0f, [](scene::ItemData& k) { k.scale = 1.2f; });
  PackingBoxItem* box = BoxWith({ball, bear}, 6.0f, "efc_stars");
  EXPECT_FALSE(ball->GetNode()->IsActiveSelf());
  EXPECT_FALSE(bear->GetNode()->IsActiveSelf());
  // The box moved after packing: the contents come out where it now is.
  box->SetPosition(7.0f, FLOOR_Y, 0.0f);
  TapBox(box);
  for (BaseItem* item : {ball, bear}) {
    EXPECT_TRUE(item->GetNode()->IsActiveSelf());
    EXPECT_EQ(item->parentItem.Get(), nullptr);
    EXPECT_NEAR(item->GetPosition().x, 7.0f, 1e-3f);
    const float scale = item->itemData()->scale;
    // Compared with the kind's scale and not with the size before packing, so any shrinking inside
    // the box must be undone.
    EXPECT_NEAR(item->GetNode()->GetLocalScale().x, scale, 1e-5f);
    EXPECT_NEAR(item->GetNode()->GetLocalScale().y, scale, 1e-5f);
  }
  // Exactly one removal is announced, the box's. The contents go back to the scene and are not
  // reported.
  EXPECT_EQ(listener.removed, std::vector<uint32_t>{box->archiveData->index});
  EXPECT_TRUE(log.Contains("包装盒" + box->itemData()->id + " " + std::to_string(box->archiveData->index) + "已拆开"));
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_stars"), 1);
  // The box has an effect of its own, which replaces the usual explosion. The blink is shown all
  // the same.
  EXPECT_EQ(EffectsShown("efc_explode_1"), 0);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  Frames(60);
  EXPECT_NEAR(ball->GetPosition().y, FLOOR_Y, 1e-2f);
  EXPECT_NEAR(bear->GetPosition().y, FLOOR_Y, 1e-2f);
}

TEST_F(PackingItemsTest, AnEmptyBoxTurnsIntoItsChangeKindOrWithoutOneDoesNothing) {
  PackingBoxItem* box = BoxWith({}, 6.0f);
  // Kept before the tap, because the new item takes over the box's index and is looked up by it.
  const uint32_t index = box->archiveData->index;
  TapBox(box);
  BaseItem* teddy = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(teddy, nullptr);
  EXPECT_EQ(teddy->itemData()->id, "teddy");
  // Turning into another kind is not announced as a removal, unlike opening a box with something
  // in it.
  EXPECT_TRUE(listener.removed.empty());
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  Frames(60);
  EXPECT_NEAR(teddy->GetPosition().x, 6.0f, 1e-3f);

  engine::Audio::ClearPlayedSounds();
  ModelSpec spec;
  spec.modelPosition = {0.0f, 0.2f, 0.0f};
  // With no kinds to change into and nothing inside, the tap must leave the box in place, without
  // a sound or a removal.
  auto* plain = Make<PackingBoxItem>(BoxKind("plain_box", {}), 9.0f, FLOOR_Y, spec);
  TapBox(plain);
  Frames(2);
  EXPECT_FALSE(plain->isDestroy);
  EXPECT_FALSE(Played("sound_explode"));
  EXPECT_TRUE(listener.removed.empty());
}

}  // namespace
