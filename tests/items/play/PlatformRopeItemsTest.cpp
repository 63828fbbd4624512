// Special platforms, marker items and the rope through the real engine: a place for one item
// kind, a place taking items only from above, and a rope tied at load to the first item of
// its target kind, whose tool then springs back to the rope's fixed end.
#include <gtest/gtest.h>

#include <string>

#include "core/Line.h"
#include "engine/Joint2D.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/LinkRopeItem.h"
#include "items/play/RopeItem.h"
#include "items/play/SpecialPlatformItem.h"
#include "tests/core/CoreTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using items::LinkRopeItem;
using play::IDPlatformItem;
using play::RopeItem;
using play::SpecialPlatformItem;
using playtest::MakeKind;

// Builds platform carriers, loose items, a rope and its tool from bare nodes, runs them through
// the engine and reads back parents, positions, joints and line ends. Carrier, Rope and Tool pass
// Make a function that finishes the model, so bodies, colliders and hinges are in place before the
// item's Init. The platform cases ask a carrier whether it takes an item, or drop the item and
// look at its parent. The rope cases put the tool in the scene first and then call the rope's
// ResetState, which ties the chain, the line and the tool together.
class PlatformRopeItemsTest : public playtest::PlayItemTest {
 protected:
  // A carrier with its root at y 0: a surface 1 above the root, its place point there, and a
  // check area from 1 below the root to 2 above it.
  template <class T>
  T* Carrier(const std::string& id, const std::function<void(scene::ItemData&)>& edit) {
    playtest::ModelSpec spec;
    spec.colliderSize = {3.0f, 1.0f};
    spec.children = {"Platform/Surface", "Platform/Point"};
    return Make<T>(MakeKind(id, edit), 0.0f, 0.0f, spec, [](engine::Node* root) {
      engine::Node* area = root->FindChild("Model")->FindChild("Platform");
      area->SetLocalPosition({0.0f, 0.0f, 0.0f});
      auto* areaBox = area->AddComponent<engine::BoxCollider2D>();
      // As a trigger the area reports what overlaps it without stopping it, so an item can fall
      // through it towards the surface.
      areaBox->SetIsTrigger(true);
      // The box reaches 1.5 up and down from the platform node. The heights given above for the
      // root fit a model node 0.5 above the root: 0.5 - 1.5 = -1 and 0.5 + 1.5 = 2.
      areaBox->SetSize({3.0f, 3.0f});
      engine::Node* surface = area->FindChild("Surface");
      surface->SetLocalPosition({0.0f, 0.4f, 0.0f});
      // At 0.2 thick and centred on 0.4, the surface has its top at 0.5, level with the place
      // point set next.
      surface->AddComponent<engine::BoxCollider2D>()->SetSize({3.0f, 0.2f});
      area->FindChild("Point")->SetLocalPosition({0.0f, 0.5f, 0.0f});
    });
  }
  BaseItem* Thing(const std::string& id, float x, float y) {
    // The cases play this 1 against a carrier's canPlaceTypes: a list holding 1 admits the item,
    // while {7} refuses it even when the carrier names its kind.
    return Add(MakeKind(id, [](scene::ItemData& k) { k.placeType = 1; }), x, y);
  }

  // ---- the rope ----
  // A rope whose chain of two links hangs from its fixed end "0"; the second link's second
  // joint is the free end (or, with `allTied`, tied to the first link).
  RopeItem* Rope(const std::string& params, bool allTied = false) {
    playtest::ModelSpec spec;
    spec.children = {"0", "Chain/L1", "Chain/L2"};
    return Make<RopeItem>(MakeKind("rope", [&](scene::ItemData& k) { k.scriptParams = params; }), 1.0f, 1.0f, spec,
                          [allTied](engine::Node* root) {
                            engine::Node* model = root->FindChild("Model");
                            engine::Node* fixed = model->FindChild("0");
                            fixed->SetLocalPosition({-0.5f, 0.5f, 0.0f});
                            auto* anchor = fixed->AddComponent<engine::Rigidbody2D>();
                            // A kinematic body is not moved by gravity or by the pull of the
                            // hinges, so the chain has something firm to hang from.
                            anchor->SetBodyType(engine::BodyType::Kinematic);
                            engine::Node* chain = model->FindChild("Chain");
                            // Just the line's first end is set here; point2 stays empty until the
                            // rope finds its target, and the cases read it to see whether that
                            // happened.
                            chain->AddComponent<core::Line>()->point1 = fixed;
                            engine::Node* l1 = chain->FindChild("L1");
                            engine::Node* l2 = chain->FindChild("L2");
                            auto* b1 = l1->AddComponent<engine::Rigidbody2D>();
                            l1->AddComponent<engine::HingeJoint2D>()->SetConnectedBody(anchor);
                            l2->AddComponent<engine::Rigidbody2D>();
                            l2->AddComponent<engine::HingeJoint2D>()->SetConnectedBody(b1);
                            // Added after the hinge to the first link, and left without a
                            // connected body, which marks it as the end to tie. FreeEnd depends on
                            // this order.
                            auto* free = l2->AddComponent<engine::HingeJoint2D>();
                            // With this hinge connected as well, no joint in the chain is free and
                            // the rope has nothing to tie to its target.
                            if (allTied) free->SetConnectedBody(b1);
                          });
  }
  // A tool of the target kind with its node "Tip" on a body, homed on "machine" when given.
  LinkRopeItem* Tool(float x, const std::string& home = "") {
    playtest::ModelSpec spec;
    spec.children = {"Tip"};
    auto* tool = Make<LinkRopeItem>(MakeKind("probe",
                                             [&](scene::ItemData& k) {
                                               k.canDrag = true;
                                               // The home is the kind id of another item, handed
                                               // over as the tool's script parameters.
                                               k.scriptParams = home;
                                             }),
                                    x, FLOOR_Y, spec, [](engine::Node* root) {
                                      engine::Node* tip = root->FindChild("Model")->FindChild("Tip");
                                      // The rope's free hinge connects to a body, so the node it
                                      // is tied to must carry one. Kinematic keeps the tip with
                                      // its tool instead of letting it fall or be dragged by the
                                      // chain.
                                      tip->AddComponent<engine::Rigidbody2D>()->SetBodyType(
                                          engine::BodyType::Kinematic);
                                    });
    return tool;
  }
  // Takes the last hinge on the second link, which is the free one because Rope adds it second.
  // For an `allTied` rope the same call gives the hinge tied to the first link.
  static engine::HingeJoint2D* FreeEnd(RopeItem* rope) {
    return rope->model->Find("Chain/L2")->GetComponents<engine::HingeJoint2D>().back();
  }
  static core::Line* LineOf(RopeItem* rope) { return rope->model->FindChild("Chain")->GetComponent<core::Line>(); }
};

// ---- special platforms ----

TEST_F(PlatformRopeItemsTest, AnIdPlatformTakesOnlyTheKindItNames) {
  auto* stand = Carrier<IDPlatformItem>("globe_stand", [](scene::ItemData& k) {
    k.canPlaceTypes = {1};
    k.scriptParams = "globe";
  });
  BaseItem* globe = Thing("globe", 0.2f, 1.5f);
  // Same place type and same height as the globe, and also over the surface, so the kind's id is
  // what separates the two.
  BaseItem* book = Thing("book", -0.4f, 1.5f);
  EXPECT_TRUE(stand->CanPlaceItem(globe));
  EXPECT_FALSE(stand->CanPlaceItem(book));
  // The book is dropped while the place point is still empty, so its refusal cannot come from an
  // occupied place.
  book->DropDown(book->GetPosition(), true);
  globe->DropDown(globe->GetPosition(), true);
  // The parent is read before a frame has run: DropDown itself settles who takes the item, and the
  // fall comes after.
  EXPECT_EQ(globe->parentItem.Get(), stand);
  EXPECT_EQ(book->parentItem.Get(), nullptr);
  Seconds(3.0f);
  // The globe rests on the place point, 0.5 local plus the model node's 0.5. The book, let go over
  // the same carrier, ends on the floor.
  EXPECT_NEAR(globe->GetPosition().y, 1.0f, 1e-3f);
  EXPECT_NEAR(book->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(PlatformRopeItemsTest, AnIdPlatformWithoutParametersOrWithAKindItsTypesRefuseTakesNothing) {
  auto* bare = Carrier<IDPlatformItem>("bare_stand", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
  // The reverse of the first stand: the parameters name the globe, but the type list lacks its
  // place type 1. Both conditions have to hold.
  auto* picky = Carrier<IDPlatformItem>("picky_stand", [](scene::ItemData& k) {
    k.canPlaceTypes = {7};
    k.scriptParams = "globe";
  });
  BaseItem* globe = Thing("globe", 6.0f, 1.5f);
  EXPECT_FALSE(bare->CanPlaceItem(globe));
  EXPECT_FALSE(picky->CanPlaceItem(globe));
  EXPECT_FALSE(picky->CanPlaceItem(nullptr));
  // The match is exact.
  EXPECT_FALSE(Carrier<IDPlatformItem>("globe_stand", [](scene::ItemData& k) {
                 k.canPlaceTypes = {1};
                 // Differs from the item's id by one capital, with a type list that would admit
                 // it.
                 k.scriptParams = "Globe";
               })->CanPlaceItem(globe));
}

TEST_F(PlatformRopeItemsTest, ASpecialPlatformRefusesAnItemFromBelowAndTakesItFromAbove) {
  auto* hook = Carrier<SpecialPlatformItem>("hook", [](scene::ItemData& k) {
    k.canPlaceTypes = {1};
    // Shows up after the drop as AttachType::PlacePoint on the item that was taken.
    k.placeAttachType = 1;
  });
  // Both inside the check area; the first below the platform's own height.
  BaseItem* below = Thing("cap", -0.5f, -0.6f);
  below->DropDown(below->GetPosition(), true);
  EXPECT_EQ(below->parentItem.Get(), nullptr);
  // Made after the first cap was dropped and refused, so the point is still free when both caps
  // are asked about.
  BaseItem* above = Thing("cap", 0.5f, 0.6f);
  EXPECT_TRUE(hook->CanPlaceOnPoint(above));
  EXPECT_FALSE(hook->CanPlaceOnPoint(below));
  EXPECT_FALSE(hook->CanPlaceOnPoint(nullptr));
  above->DropDown(above->GetPosition(), true);
  EXPECT_EQ(above->parentItem.Get(), hook);
  EXPECT_EQ(above->attachType, BaseItem::AttachType::PlacePoint);
  // Level with it, the base rule decides: the point is taken now.
  BaseItem* level = Thing("cap", 0.0f, 0.0f);
  EXPECT_FALSE(hook->CanPlaceOnPoint(level));
}

TEST_F(PlatformRopeItemsTest, MarkerItemsAreTheItemBase) {
  playtest::ModelSpec spec;
  BaseItem* island = Make<play::IslandItem>(MakeKind("island"), 2.0f, FLOOR_Y, spec);
  BaseItem* door = Make<play::IslandDoorItem>(MakeKind("island_door"), 4.0f, FLOOR_Y, spec);
  BaseItem* gashapon = Make<play::GashaponMachineItem>(MakeKind("gashapon"), 6.0f, FLOOR_Y, spec);
  BaseItem* marker = Make<play::ZNullItem>(MakeKind("marker"), 8.0f, FLOOR_Y, spec);
  // Four classes held as BaseItem pointers, so one loop can check that each came out of Make with
  // a model and a depth system.
  for (BaseItem* item : {island, door, gashapon, marker}) {
    EXPECT_NE(item->model.Get(), nullptr);
    EXPECT_NE(item->depthSystem, nullptr);
  }
}

// ---- rope ----

TEST_F(PlatformRopeItemsTest, TheRopeTiesItsFreeEndToTheFirstItemOfItsTargetKind) {
  LinkRopeItem* first = Tool(4.0f);
  // Make appends to the scene's item list, so this tool comes after `first`, and the rope is
  // expected to pass it over.
  LinkRopeItem* second = Tool(6.0f);
  RopeItem* rope = Rope("probe,Tip");
  // The parameters are split at the comma into kind and node name, readable before ResetState has
  // run.
  EXPECT_EQ(rope->targetId, "probe");
  EXPECT_EQ(rope->targetName, "Tip");
  rope->ResetState();
  engine::Node* tip = first->model->FindChild("Tip");
  EXPECT_EQ(rope->target.Get(), tip);
  ASSERT_EQ(rope->joint.Get(), FreeEnd(rope));
  EXPECT_EQ(FreeEnd(rope)->GetConnectedBody(), tip->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(LineOf(rope)->point2.Get(), tip);
  // Tying works both ways: the tool is given the rope's fixed end as the point it returns to,
  // which the last case relies on.
  EXPECT_EQ(first->originalPoint.Get(), rope->model->FindChild("0"));
  EXPECT_EQ(second->originalPoint.Get(), nullptr);
  // The rope is drawn just behind its target.
  first->SetPosition(first->GetPosition().x, first->GetPosition().y, -0.2f);
  // One frame lets the rope pick up the new depth; the offset counts from the tip's world z, not
  // from the tool's root.
  Frames(1);
  EXPECT_NEAR(rope->GetPosition().z, tip->GetPosition().z + RopeItem::BEHIND_TARGET_Z, 1e-6f);
}

TEST_F(PlatformRopeItemsTest, ARopeWithoutItsTargetOrItsNodeOrAFreeJointStaysUntiedThere) {
  struct Case {
    const char* what;
    const char* params;
    bool tool;
    bool allTied;
    // Whether ResetState logs that the target is missing. Just the row without a tool does; a
    // missing node or joint passes without that message.
    bool warns;
    bool tied;
    // Whether the line got its second end, and with it the tool its originalPoint. In the last row
    // this holds while `joint` stays null, so finding the target node does not depend on a free
    // hinge.
    bool lined;
  };
  for (const Case& c : {Case{"no target", "probe,Tip", false, false, true, false, false},
                        Case{"no node", "probe,Nose", true, false, false, false, false},
                        Case{"no comma", "probe", true, false, false, false, false},
                        Case{"no free joint", "probe,Tip", true, true, false, false, true}}) {
    SCOPED_TRACE(c.what);
    LinkRopeItem* tool = c.tool ? Tool(4.0f) : nullptr;
    RopeItem* rope = Rope(c.params, c.allTied);
    // Starts after the rope is built, so the search covers what ResetState logs.
    coretest::LogCapture log;
    rope->ResetState();
    EXPECT_EQ(log.Contains("rope无法找到目标物件"), c.warns);
    EXPECT_EQ(rope->joint.Get() != nullptr, c.tied);
    EXPECT_EQ(LineOf(rope)->point2.Get() != nullptr, c.lined);
    if (tool) {
      EXPECT_EQ(tool->originalPoint.Get() != nullptr, c.lined);
    }
    // Re-anchoring an untied rope does nothing.
    rope->ResetJoint();
    EXPECT_TRUE(FreeEnd(rope)->IsEnabled());
    Frames(2);
    // Rope and tool leave the scene before the next row. A tool left behind would be an earlier
    // item of the kind "probe", and the next rope would tie itself to that one. The rope goes
    // first, so it does not run on with a destroyed target.
    Forget(rope);
    if (tool) Forget(tool);
  }
}

TEST_F(PlatformRopeItemsTest, ResetJointReanchorsTheTiedChain) {
  Tool(4.0f);
  RopeItem* rope = Rope("probe,Tip");
  rope->ResetState();
  Frames(2);
  // Kept across ResetJoint: the checks after it read this same component, so re-anchoring has to
  // reuse the hinge and not replace it.
  engine::HingeJoint2D* joint = rope->joint.Get();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->IsBuilt());
  rope->ResetJoint();
  EXPECT_TRUE(joint->IsEnabled());
  // The hinge is enabled as soon as ResetJoint returns, but the check that it is built again waits
  // for two frames.
  Frames(2);
  EXPECT_TRUE(joint->IsBuilt());
}

TEST_F(PlatformRopeItemsTest, AToolTiedToTheRopeSpringsBackToTheRopesFixedEnd) {
  playtest::ModelSpec homeSpec;
  homeSpec.children = {"Platform/Point"};
  Make<BaseItem>(MakeKind("machine", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), 8.0f, FLOOR_Y, homeSpec);
  LinkRopeItem* tool = Tool(4.0f, "machine");
  RopeItem* rope = Rope("probe,Tip");
  tool->ResetState();
  // Reset after the tool, so the rope's write to the tool's originalPoint comes last and the tool
  // heads for the rope, not for the machine at x 8.
  rope->ResetState();
  const engine::Vector3 fixedEnd = rope->model->FindChild("0")->GetPosition();
  // Far from both the machine and the rope, so ending at the fixed end can only come from the way
  // back.
  DragTo(tool, 12.0f, 3.0f);
  Up();
  Seconds(2.0f);
  // Cleared once the return is over; still set here, it would mean two seconds were too short.
  EXPECT_FALSE(tool->needBack);
  EXPECT_NEAR(tool->GetPosition().x, fixedEnd.x, 1e-3f);
  EXPECT_NEAR(tool->GetPosition().y, fixedEnd.y, 1e-3f);
}

}  // namespace
