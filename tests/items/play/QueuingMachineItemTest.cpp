// The queuing machine: it always holds one ticket, numbers the lowest free of 1 to 10, frees
// the number of a ticket thrown away, keeps its ticket over a reload, and numbers only real
// number cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Node.h"
#include "items/home/NumberCardItem.h"
#include "items/play/QueuingMachineItem.h"
#include "scene/Scene.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;
using AT = items::BaseItem::AttachType;

class QueuingMachineItemTest : public itemtest::DressedItemTest {
 protected:
  // Tickets are number cards, or, when `plain`, the item base the scene gives a kind of the
  // card's script type that has no class.
  items::QueuingMachineItem* MakeMachine(bool plain = false, const std::vector<int32_t>& saved = {}) {
    // `saved` goes into the record's integer list, from which the machine reads the numbers
    // already taken.
    itemtest::ModelSpec spec;
    spec.children = {"CreatePoint"};
    auto* machine = AddDressed<items::QueuingMachineItem>(
        MakeKind("queue", [](scene::ItemData& k) { k.createIds = {"ticket"}; }), 0.0f, 0.0f, spec, {},
        [&](scene::ItemArchiveData& r) { r.intList = saved; });
    auto ticket = MakeKind("ticket", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::NUMBER_CARD;
      k.canDrag = true;
    });
    // The creator stands in for the scene's making of a ticket. It runs long after this method has
    // returned, so `ticket` and `plain` are captured by value. It is set only once the machine
    // exists, and the tests then call ResetState to have the first ticket printed.
    machine->cardCreator = [this, ticket, plain](const std::string& id, float x, float y) -> items::BaseItem* {
      EXPECT_EQ(id, "ticket");
      // Counts plain tickets as well as real cards, so a test can tell that nothing was printed at
      // all.
      ++printed;
      if (plain) return Add(ticket, x, y);
      return Add<items::NumberCardItem>(ticket, x, y);
    };
    return machine;
  }
  static items::NumberCardItem* Ticket(items::QueuingMachineItem* machine) {
    // Gives null both for an empty machine and for a held item that isn't a number card.
    return machine->childItems.empty() ? nullptr : dynamic_cast<items::NumberCardItem*>(machine->childItems[0].Get());
  }
  // Takes the ticket off the machine; returns it.
  static items::NumberCardItem* TakeTicket(items::QueuingMachineItem* machine) {
    items::NumberCardItem* card = Ticket(machine);
    // Letting the ticket go makes the machine print the next one at once if a number is free, so
    // afterwards Ticket() returns a different card.
    if (card) machine->ReleaseAttachItem(card);
    return card;
  }
  int32_t printed = 0;
};

TEST_F(QueuingMachineItemTest, ItPrintsTheLowestFreeNumberAndAThrownAwayTicketFreesIt) {
  auto* machine = MakeMachine();
  machine->ResetState();
  ASSERT_NE(Ticket(machine), nullptr);
  EXPECT_EQ(Ticket(machine)->GetNum(), 1);
  items::NumberCardItem* first = TakeTicket(machine);
  ASSERT_NE(Ticket(machine), nullptr);
  EXPECT_EQ(Ticket(machine)->GetNum(), 2);
  // Number 1 stays taken although its ticket has left the machine; only throwing the ticket away
  // frees it.
  EXPECT_EQ(machine->createNumList, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(machine->archiveData->createIndexs.size(), 2u);

  ASSERT_TRUE(scene::Scene::Instance().RemoveItem(first, true));
  EXPECT_EQ(machine->createNumList, (std::vector<int32_t>{2}));
  TakeTicket(machine);
  EXPECT_EQ(Ticket(machine)->GetNum(), 1);
  // Taking ticket 2 prints the freed 1 again. The list keeps the order of printing, not of size,
  // hence "2,1".
  EXPECT_EQ(itemtest::Packed(machine)["48"], "2,1");
}

TEST_F(QueuingMachineItemTest, WithTenTicketsOutItPrintsNothingUntilOneIsThrownAway) {
  auto* machine = MakeMachine();
  machine->ResetState();
  std::vector<items::NumberCardItem*> out;
  // ResetState has printed 1, and the first nine takes print 2 to 10. The tenth finds no free
  // number and leaves the machine empty, so ten are printed in all.
  for (int32_t i = 0; i < 10; ++i) out.push_back(TakeTicket(machine));
  EXPECT_EQ(printed, 10);
  EXPECT_TRUE(machine->childItems.empty());
  EXPECT_EQ(machine->createNumList.size(), 10u);
  // Asking directly doesn't get past the full list either: the creator isn't called.
  machine->CreateNumberCard();
  EXPECT_EQ(printed, 10);

  // The tickets were taken in the order 1 to 10, so index 6 holds number 7, which is then the only
  // free one.
  ASSERT_TRUE(scene::Scene::Instance().RemoveItem(out[6], true));
  machine->CreateNumberCard();
  ASSERT_NE(Ticket(machine), nullptr);
  EXPECT_EQ(Ticket(machine)->GetNum(), 7);
}

TEST_F(QueuingMachineItemTest, AReloadedMachineKeepsItsTicketAndPrintsNoSecond) {
  auto* machine = MakeMachine(false, {1});
  EXPECT_EQ(machine->createNumList, (std::vector<int32_t>{1}));
  auto* kept = AddDressed<items::NumberCardItem>(MakeKind("ticket"), 0.0f, 0.0f, {}, {},
                                                 [](scene::ItemArchiveData& r) { r.state = 1; });
  // The ticket must be on the machine before ResetState, which prints one only when none is held.
  ASSERT_TRUE(machine->AttachItem(kept, items::DepthType::Front, AT::Place, true));
  machine->ResetState();
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(Ticket(machine), kept);
  EXPECT_EQ(itemtest::Packed(machine)["48"], "1");
}

TEST_F(QueuingMachineItemTest, APlainItemOfTheCardsKindIsHeldButNeitherNumberedNorFreed) {
  // The list starts with a 4 so that a number wrongly added or wrongly freed would show.
  auto* machine = MakeMachine(true, {4});
  machine->ResetState();
  ASSERT_EQ(machine->childItems.size(), 1u);
  items::BaseItem* plain = machine->childItems[0].Get();
  EXPECT_EQ(dynamic_cast<items::NumberCardItem*>(plain), nullptr);
  EXPECT_EQ(machine->createNumList, (std::vector<int32_t>{4}));
  // The plain ticket is still recorded among the created items, though it takes no number.
  EXPECT_EQ(machine->archiveData->createIndexs.size(), 1u);
  // Thrown away, it frees no number; the machine prints the next plain ticket.
  const uint32_t plainIndex = plain->archiveData->index;
  ASSERT_TRUE(scene::Scene::Instance().RemoveItem(plain, true));
  EXPECT_EQ(machine->createNumList, (std::vector<int32_t>{4}));
  // One ticket came from ResetState and one from the removal, which left the machine empty.
  EXPECT_EQ(printed, 2);
  ASSERT_EQ(machine->archiveData->createIndexs.size(), 1u);
  // The removed ticket's index has been replaced by its successor's, not kept beside it.
  EXPECT_NE(machine->archiveData->createIndexs[0], plainIndex);
}

}  // namespace
