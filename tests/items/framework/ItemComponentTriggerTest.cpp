// Part triggers: Init keeps the type, owner and callbacks; the part's own contacts with
// item models reach the owner only for legs, through real trigger contacts.
#include "items/framework/ItemComponentTrigger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/BaseItem.h"
#include "tests/items/framework/DepthTestItems.h"

namespace {

using items::BaseItem;
using items::ItemComponentTrigger;
using itemtest::MakeItem;
using Type = ItemComponentTrigger::Type;

// One callback as it arrived, with its arguments. The item pointer can outlive its item, so
// compare it by address and do not dereference it.
struct Call {
  std::string what;
  BaseItem* item;
  ItemComponentTrigger* trigger;
};

class ItemComponentTriggerTest : public itemtest::ItemEngineTest {
 protected:
  // The owner's part: a trigger box on the layer ITEM_COMPONENT under the owner's model.
  ItemComponentTrigger* MakePart(Type type, bool withCallbacks = true) {
    // Each call overwrites `owner`, so a test that loops has to destroy the current owner before
    // it makes the next part.
    owner = MakeItem("owner", 0.0f);
    engine::Node* part = engine::Node::Create("Part", owner->model.Get());
    part->SetLayer(core::LayerConst::ITEM_COMPONENT);
    part->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* trigger = part->AddComponent<ItemComponentTrigger>();
    // Without callbacks these stay empty functions, and Init receives them that way.
    ItemComponentTrigger::CollisionCallback enter, exit;
    if (withCallbacks) {
      enter = [this](BaseItem* item, ItemComponentTrigger* t) {
        // Recorded before the throw, so an enter that fails still counts as a call.
        calls.push_back({"enter", item, t});
        if (throwOnEnter) throw std::runtime_error("owner failed");
      };
      exit = [this](BaseItem* item, ItemComponentTrigger* t) { calls.push_back({"exit", item, t}); };
    }
    trigger->Init(owner, type, enter, exit, nullptr);
    return trigger;
  }

  // An item whose model box (on the given layer) rides a kinematic body, away from the part.
  BaseItem* MakeVisitor(int32_t modelLayer = core::LayerConst::ITEM) {
    BaseItem* item = MakeItem("visitor", 0.0f);
    // Kinematic, so gravity does not move the visitor and it stays where a test puts it.
    item->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    item->model->AddComponent<engine::BoxCollider2D>();
    item->model->SetLayer(modelLayer);
    // Moved away before the first frame runs, so that building the visitor near the part at the
    // origin is not itself taken for a contact.
    item->GetNode()->SetPosition({10.0f, 0.0f, 0.0f});
    Frames(2);
    return item;
  }

  BaseItem* owner = nullptr;
  std::vector<Call> calls;
  bool throwOnEnter = false;
};

TEST_F(ItemComponentTriggerTest, InitKeepsTypeOwnerAndCallbacks) {
  ItemComponentTrigger* trigger = MakePart(Type::InfusionBagBox);
  engine::Node* hook = engine::Node::Create("Hook");
  // Returns a captured node, so that getting the same node back below proves the stored callback
  // is the one that ran.
  trigger->OnAttachItem = [hook](BaseItem*, ItemComponentTrigger*) { return hook; };
  EXPECT_EQ(trigger->type, Type::InfusionBagBox);
  EXPECT_EQ(static_cast<int32_t>(trigger->type), 14);
  EXPECT_EQ(trigger->owner.Get(), owner);
  EXPECT_TRUE(trigger->OnEnterCollision);
  EXPECT_TRUE(trigger->OnExitCollision);
  EXPECT_EQ(trigger->OnAttachItem(owner, trigger), hook);
}

TEST_F(ItemComponentTriggerTest, OnlyLegsPassTheirOwnContactsWithItemModelsToTheOwner) {
  struct Case {
    Type type;
    int32_t visitorLayer;
    bool reports;
  };
  // The third row differs from the first only in the visitor's layer, and the last four differ
  // from it only in the part's type, so each condition is tested by itself.
  const Case cases[] = {
      {Type::LeftLeg, core::LayerConst::ITEM, true},
      {Type::RightLeg, core::LayerConst::ITEM, true},
      {Type::LeftLeg, core::LayerConst::PLATFORM, false},
      {Type::Mouth, core::LayerConst::ITEM, false},
      {Type::LeftHand, core::LayerConst::ITEM, false},
      {Type::Body, core::LayerConst::ITEM, false},
      {Type::Default, core::LayerConst::ITEM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    SCOPED_TRACE(c.visitorLayer);
    // The list is shared by all cases; entries from the one before would upset the counts below.
    calls.clear();
    ItemComponentTrigger* trigger = MakePart(c.type);
    BaseItem* visitor = MakeVisitor(c.visitorLayer);
    ASSERT_TRUE(calls.empty());

    visitor->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    if (c.reports) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].what, "enter");
      EXPECT_EQ(calls[0].item, visitor);
      EXPECT_EQ(calls[0].trigger, trigger);
    } else {
      EXPECT_TRUE(calls.empty());
    }

    visitor->GetNode()->SetPosition({10.0f, 0.0f, 0.0f});
    Frames(2);
    if (c.reports) {
      // The list is not cleared between the two moves, so the enter stays at index 0 and the exit
      // is added at index 1.
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[1].what, "exit");
      EXPECT_EQ(calls[1].item, visitor);
      EXPECT_EQ(calls[1].trigger, trigger);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    // Both go before the next case. A leg left at the origin would report the next visitor too:
    // after the first row, the second would see two enters where it expects one.
    engine::Object::Destroy(owner->GetNode());
    engine::Object::Destroy(visitor->GetNode());
    Frames(1);
  }
}

TEST_F(ItemComponentTriggerTest, AnItemDestroyedOnALegStillReportsItsExit) {
  MakePart(Type::RightLeg);
  BaseItem* visitor = MakeVisitor();
  visitor->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  ASSERT_EQ(calls.size(), 1u);

  // Destroyed while still over the part, so the exit has to come from the destruction and not from
  // a move.
  engine::Object::Destroy(visitor->GetNode());
  Frames(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].what, "exit");
  // Only the address is compared, as the item itself is already destroyed.
  EXPECT_EQ(calls[1].item, visitor) << "the item the enter named";
}

TEST_F(ItemComponentTriggerTest, AFailingOwnerCallbackIsLoggedAndContactsGoOn) {
  coretest::LogCapture log;
  // The enter callback reads this flag when it is called, so setting it before the contact is
  // enough.
  throwOnEnter = true;
  MakePart(Type::LeftLeg);
  BaseItem* visitor = MakeVisitor();
  visitor->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_TRUE(log.Contains("owner failed"));
  visitor->GetNode()->SetPosition({10.0f, 0.0f, 0.0f});
  Frames(2);
  // Two entries: the enter that was recorded and then threw, and the exit, which shows that the
  // exception did not stop later contacts.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].what, "exit");
}

TEST_F(ItemComponentTriggerTest, ALegWithoutCallbacksOrOwnerTakesContactsQuietly) {
  // The first pass keeps the owner but has empty callbacks, and calling an empty std::function
  // would throw. The second has a callback but no owner.
  for (bool clearOwner : {false, true}) {
    SCOPED_TRACE(clearOwner);
    ItemComponentTrigger* trigger = MakePart(Type::LeftLeg, false);
    if (clearOwner) {
      // A second Init on the same trigger replaces the owner with null; the recording callback
      // would reveal an enter that was still passed on.
      trigger->Init(nullptr, Type::LeftLeg, [this](BaseItem* i, ItemComponentTrigger* t) { calls.push_back({"enter", i, t}); },
                    nullptr, nullptr);
    }
    BaseItem* visitor = MakeVisitor();
    visitor->GetNode()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    visitor->GetNode()->SetPosition({10.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(calls.empty());
    // The fixture's `owner` still points to the item from MakePart, even in the pass where the
    // trigger was given a null owner.
    engine::Object::Destroy(owner->GetNode());
    engine::Object::Destroy(visitor->GetNode());
    Frames(1);
  }
}

}  // namespace
