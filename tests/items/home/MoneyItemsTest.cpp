// The shop counter's money things: the terminal's digits and its count-down after a card
// swipe (a swipe meanwhile ignored, a card against anything else doing nothing), a tap keying
// in an amount; the register's digits by state; the cash machine's payouts up to its limit,
// its look at the limit and its refill; the scanner's beep for anything but a character.
#include <gtest/gtest.h>

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/home/ATMItem.h"
#include "items/home/CashRegisterItem.h"
#include "items/home/CreditCardItem.h"
#include "items/home/ItemScannerItem.h"
#include "items/home/POSItem.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/home/HomeItemTest.h"
#include "tests/items/home/WithBody.h"

namespace {

using hometest::HomeItemTest;
using items::ATMItem;
using items::BaseItem;
using items::CashRegisterItem;
using items::ClickAnimChangerItem;
using items::CreditCardItem;
using items::ItemScannerItem;
using items::POSItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Each picture is named by the digit it stands for, so joining the names a display shows gives its
// number as text.
const std::vector<std::string> DIGIT_PICTURES{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

class MoneyTest : public HomeItemTest {
 protected:
  // The digit pictures hang on the model itself here, while the register has them on its "Num"
  // node. The three renderers get no sprite, so the display reads as an empty string until a
  // number is set.
  POSItem* MakeTerminal(float x) {
    auto kind = MakeKind("pos", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::POS; });
    ModelSpec spec;
    spec.children = {"Num/0", "Num/1", "Num/2"};
    return Make<POSItem>(kind, x, 0.0f, spec, [](engine::Node* root) {
      itemtest::AddPictures(root->Find("Model"), DIGIT_PICTURES);
      for (const char* digit : {"Model/Num/0", "Model/Num/1", "Model/Num/2"}) {
        root->Find(digit)->AddComponent<engine::SpriteRenderer>();
      }
    });
  }
  CashRegisterItem* MakeRegister() {
    auto kind = MakeKind("register", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::CASH_REGISTER; });
    ModelSpec spec;
    spec.children = {"Num/0", "Num/1", "Num/2", "Num/3", "State1", "State2"};
    auto* till = Make<CashRegisterItem>(kind, 0.0f, 0.0f, spec, [](engine::Node* root) {
      playtest::AddFrameAnimation(root->Find("Model"), playtest::MakeFrames(3), 0.05f);
      engine::Node* num = root->Find("Model/Num");
      itemtest::AddPictures(num, DIGIT_PICTURES);
      for (int32_t i = 0; i < 4; ++i) num->FindChild(std::to_string(i))->AddComponent<engine::SpriteRenderer>();
    });
    // Resetting makes the register show its shut state's zeros at once. The terminal is not reset
    // and stays blank until it gets a number.
    till->ResetState();
    return till;
  }
  // The digits a display shows, left to right.
  static std::string Display(const BaseItem* item, int32_t places) {
    std::string out;
    // Reads the children "0", "1" and so on in order. `places` must match the digits the model
    // has: three for a terminal, four for a register.
    engine::Node* num = item->model->FindChild("Num");
    for (int32_t i = 0; i < places; ++i) out += itemtest::Shown(num->FindChild(std::to_string(i)));
    return out;
  }
  CreditCardItem* MakeCard(float x) {
    auto kind = MakeKind("card", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::CREDIT_CARD;
      k.canDrag = true;
      k.placeType = 1;
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.3f};
    return hometest::WithBody(Make<CreditCardItem>(kind, x, 0.0f, spec));
  }
};

TEST_F(MoneyTest, DisplaysShowTheirDigitsWithLeadingZeros) {
  POSItem* terminal = MakeTerminal(0.0f);
  CashRegisterItem* till = MakeRegister();
  struct Case {
    bool onTerminal;
    int32_t num;
    const char* shown;
  };
  // The terminal holds its number within 0 to 999, so 1200 shows as 999 and -3 as 000. Shorter
  // numbers are padded to the display's width: 45 becomes 045 on the terminal and 42 becomes 0042
  // on the register.
  for (const Case& c : {Case{true, 5, "005"}, Case{true, 45, "045"}, Case{true, 999, "999"}, Case{true, 1200, "999"},
                        Case{true, -3, "000"}, Case{false, 42, "0042"}, Case{false, 0, "0000"},
                        Case{false, 9998, "9998"}}) {
    SCOPED_TRACE(c.num);
    if (c.onTerminal) {
      terminal->SetNumber(c.num, terminal->numTrans.Get());
      EXPECT_EQ(Display(terminal, 3), c.shown);
    } else {
      till->SetNumber(c.num, till->numTrans.Get());
      EXPECT_EQ(Display(till, 4), c.shown);
    }
  }
}

TEST_F(MoneyTest, ATerminalKeepsItsOwnPictureUntilATapKeysInAnAmount) {
  POSItem* terminal = MakeTerminal(0.0f);
  EXPECT_EQ(Display(terminal, 3), "");
  // The amount can't be foretold, so many rounds check its range and that the digits agree with
  // the stored number.
  for (int32_t i = 0; i < 20; ++i) {
    TapAt(terminal, 0.0f, 0.5f);
    // Apart by more than the sound manager's repeat guard.
    Frames(8);
    ASSERT_GE(terminal->num, 1);
    ASSERT_LE(terminal->num, 999);
    // Room for three digits and the closing zero. The two assertions above keep the number within
    // 1 to 999, so it fits.
    char expected[4];
    std::snprintf(expected, sizeof expected, "%03d", terminal->num);
    EXPECT_EQ(Display(terminal, 3), expected);
  }
  EXPECT_EQ(PlayedCount("sound_btn_1"), 20);
}

TEST_F(MoneyTest, ASwipedCardMakesTheAmountCountDownToZeroAfterAPause) {
  POSItem* terminal = MakeTerminal(0.0f);
  terminal->SetNumber(200, terminal->numTrans.Get());
  // The card starts well away from the terminal at x 0, so the contact comes from the move below.
  CreditCardItem* card = MakeCard(6.0f);
  const engine::Vector3 p = card->GetPosition();
  Down(card, p.x, p.y);
  Move(0.0f, 0.0f);
  Frames(8);
  ASSERT_TRUE(terminal->isPlayAnim);
  EXPECT_EQ(PlayedCount("sound_pos"), 1);
  // A second swipe during the count-down is ignored.
  Move(6.0f, 0.0f);
  // About 14 frames after the first contact, which is less than the 15 frames of pause, so the
  // second swipe arrives while the first is still being handled.
  Frames(6);
  Move(0.0f, 0.0f);
  Frames(12);
  EXPECT_EQ(PlayedCount("sound_pos"), 1);
  // Stage 1 is the counting and stage 0 the pause before it. Roughly 26 frames after the first
  // contact, some 11 of the 60 counting frames have gone, which puts 200 near 163. The checks
  // below ask merely for a value strictly between the ends.
  EXPECT_EQ(terminal->animStage, 1);
  const int32_t midway = terminal->num;
  EXPECT_LT(midway, 200);
  EXPECT_GT(midway, 0);
  // Pause and counting take 75 frames together. These 72 come on top of the ones already run, so
  // the count has ended.
  Seconds(1.2f);
  EXPECT_FALSE(terminal->isPlayAnim);
  EXPECT_EQ(terminal->num, 0);
  EXPECT_EQ(Display(terminal, 3), "000");
}

TEST_F(MoneyTest, TheCountDownPausesAQuarterSecondThenTakesOne) {
  POSItem* terminal = MakeTerminal(0.0f);
  terminal->SetNumber(100, terminal->numTrans.Get());
  // Called directly instead of carrying a card over, so the first frame of the pause is known
  // exactly and the frame counts below hold.
  terminal->SwipingCard();
  struct Step {
    int32_t frames;
    int32_t stage;
    int32_t atMost;
    int32_t atLeast;
  };
  // 15 frames of pause, then 60 of counting.
  for (const Step& s : {Step{14, 0, 100, 100}, Step{2, 1, 100, 97}, Step{30, 1, 53, 47}, Step{31, 0, 0, 0}}) {
    Frames(s.frames);
    EXPECT_EQ(terminal->animStage, s.stage);
    EXPECT_LE(terminal->num, s.atMost);
    EXPECT_GE(terminal->num, s.atLeast);
  }
  EXPECT_FALSE(terminal->isPlayAnim);
}

TEST_F(MoneyTest, ACardOnATerminalShowingZeroSoundsAndStaysAtZero) {
  POSItem* terminal = MakeTerminal(0.0f);
  terminal->SetNumber(0, terminal->numTrans.Get());
  // A swipe at zero is accepted and sounds like any other. The count-down has nothing to take away
  // and must not go below zero.
  terminal->SwipingCard();
  EXPECT_EQ(PlayedCount("sound_pos"), 1);
  Seconds(1.5f);
  EXPECT_EQ(Display(terminal, 3), "000");
}

TEST_F(MoneyTest, ACardDoesNothingAgainstAnythingButATerminal) {
  // The cake stands where the other tests put the terminal, so the card does meet an item.
  MakeThing("cake", 0.0f, 0.0f);
  CreditCardItem* card = MakeCard(6.0f);
  CarryTo(card, 0.0f, 0.0f);
  EXPECT_FALSE(Played("sound_pos"));
}

TEST_F(MoneyTest, TheRegisterShowsARandomAmountOpenAndZerosShut) {
  CashRegisterItem* till = MakeRegister();
  EXPECT_EQ(Display(till, 4), "0000");
  for (int32_t round = 0; round < 5; ++round) {
    Tap(till);
    // Long enough for the opening or closing animation to end. The state and the digits are read
    // after it.
    Frames(20);
    ASSERT_EQ(till->state, ClickAnimChangerItem::State::B);
    const std::string open = Display(till, 4);
    // Stops the test before the conversion below if the display is blank, since std::stoi throws
    // on an empty string. Leading zeros do no harm: it reads in base ten, so "0042" is 42.
    ASSERT_EQ(open.size(), 4u);
    const int32_t amount = std::stoi(open);
    EXPECT_GE(amount, 1);
    EXPECT_LE(amount, 9998);
    Tap(till);
    Frames(20);
    ASSERT_EQ(till->state, ClickAnimChangerItem::State::A);
    EXPECT_EQ(Display(till, 4), "0000");
  }
}

class CashMachineTest : public HomeItemTest {
 protected:
  // The base set-up runs first, then the effect and the two kinds the machine pays out are added.
  // Both kinds share the one loaded model "coin" and differ by id. They go into the scene's item
  // configuration, where a payout can be found by its id.
  void SetUp() override {
    HomeItemTest::SetUp();
    RegisterEffect("efc_explode_1");
    ModelSpec coin;
    coin.colliderSize = {0.3f, 0.1f};
    // Half the collider's height of 0.1. The item's own position is then at its foot, and a payout
    // lying on the floor has y equal to FLOOR_Y.
    coin.modelPosition = {0.0f, 0.05f, 0.0f};
    ASSERT_TRUE(itemtest::AddLoadedModel("coin", coin));
    for (const char* id : {"coin", "note"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) {
        k.model = "coin";
        k.canDrag = true;
        k.placeType = 1;
      }));
    }
  }
  // The ids are taken by value and moved into the kind, so a caller's list is not touched.
  // `amount` is the number of payouts that may exist at one time.
  ATMItem* MakeMachine(std::vector<std::string> createIds, int32_t amount) {
    auto kind = MakeKind("atm", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::ATM;
      k.createIds = std::move(createIds);
      k.createAmount = amount;
    });
    ModelSpec spec;
    spec.colliderSize = {1.0f, 2.0f};
    spec.modelPosition = {0.0f, 1.0f, 0.0f};
    spec.children = {"CreatePoint", "Empty"};
    return Make<ATMItem>(kind, 0.0f, FLOOR_Y, spec, [](engine::Node* root) {
      // With the model 1.0 above the floor, payouts appear 1.2 above it and have to fall.
      root->Find("Model/CreatePoint")->SetLocalPosition({0.0f, 0.2f, 0.0f});
      root->Find("Model/Empty")->SetActive(false);
    });
  }
  // The empty look needs both halves: the "Empty" child shown and the model's own picture hidden.
  // `LooksFull` asks for the exact opposite of both, so a look switched halfway passes neither.
  static bool LooksEmpty(const ATMItem* machine) {
    return machine->model->FindChild("Empty")->IsActiveSelf() &&
           !machine->model->GetComponent<engine::SpriteRenderer>()->IsEnabled();
  }
  static bool LooksFull(const ATMItem* machine) {
    return !machine->model->FindChild("Empty")->IsActiveSelf() &&
           machine->model->GetComponent<engine::SpriteRenderer>()->IsEnabled();
  }
};

TEST_F(CashMachineTest, ItPaysUpToItsLimitThenLooksEmptyAndRefillsWhenAPayoutGoes) {
  ATMItem* machine = MakeMachine({"coin", "note"}, 3);
  EXPECT_TRUE(LooksFull(machine));
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    Tap(machine);
    // Apart by more than the sound manager's repeat guard.
    Frames(8);
    EXPECT_EQ(machine->archiveData->createIndexs.size(), static_cast<size_t>(i));
    EXPECT_EQ(PlayedCount("sound_atm"), i);
    // The payout that reaches the limit empties the machine itself, without waiting for a further
    // tap.
    EXPECT_EQ(machine->state == ATMItem::State::Empty, i == 3);
  }
  EXPECT_EQ(EffectsShown("efc_explode_1"), 3);
  EXPECT_TRUE(LooksEmpty(machine));
  Seconds(1.0f);
  // The payouts fell to the floor below the machine.
  BaseItem* paid = scene::Scene::Instance().GetItem(machine->archiveData->createIndexs.front());
  ASSERT_NE(paid, nullptr);
  // Either of the two kinds may be paid out, so both are accepted.
  EXPECT_TRUE(paid->itemData()->id == "coin" || paid->itemData()->id == "note");
  EXPECT_NEAR(paid->GetPosition().y, FLOOR_Y, 1e-3f);

  // A tap at the limit gives the error sound, no payout sound and no new entry in the list.
  Tap(machine);
  Frames(2);
  EXPECT_EQ(PlayedCount("sound_atm_error"), 1);
  EXPECT_EQ(PlayedCount("sound_atm"), 3);
  EXPECT_EQ(machine->archiveData->createIndexs.size(), 3u);

  ASSERT_TRUE(scene::Scene::Instance().RemoveItem(paid, true));
  // One frame is enough for the machine to notice that a payout has gone and to refill.
  Frames(1);
  EXPECT_EQ(machine->state, ATMItem::State::Full);
  EXPECT_TRUE(LooksFull(machine));
  // Removing one payout freed one place. This tap fills it, so the machine is empty again at once,
  // and the payout sounds come to 4.
  Tap(machine);
  Frames(2);
  EXPECT_EQ(PlayedCount("sound_atm"), 4);
  EXPECT_TRUE(LooksEmpty(machine));
}

TEST_F(CashMachineTest, WithoutMoneyKindsItOnlySoundsItsError) {
  // The limit of 3 leaves room, so the missing kinds alone are what stops the payout.
  ATMItem* machine = MakeMachine({}, 3);
  Tap(machine);
  Frames(2);
  EXPECT_EQ(PlayedCount("sound_atm_error"), 1);
  EXPECT_FALSE(Played("sound_atm"));
  EXPECT_TRUE(machine->archiveData->createIndexs.empty());
}

// The scanner among real characters.
class ScannerTest : public chartest::CharacterTest {
 protected:
  // Grabs the item, moves it and lets 30 frames pass with the pointer still down. The caller ends
  // the drag with `Up` or goes on moving.
  void Carry(BaseItem* item, float x, float y) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Move(x, y);
    Frames(30);
  }
};

TEST_F(ScannerTest, TheScannerBeepsForAnyDraggedItemButACharacter) {
  auto kind = MakeKind("scanner", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::ITEM_SCANNER; });
  Place<ItemScannerItem>(kind, 0.0f, 0.0f);
  BaseItem* box = Place<BaseItem>(MakeKind("box", [](scene::ItemData& k) { k.canDrag = true; }), 6.0f, 0.0f);
  Carry(box, 0.0f, 0.0f);
  EXPECT_EQ(PlayedCount("sound_di"), 1);
  // The box is moved off the scanner before it is let go, and the sounds are cleared afterwards,
  // so the character's check starts from silence.
  Move(6.0f, 0.0f);
  Frames(30);
  Up();
  Frames(30);
  engine::Audio::ClearPlayedSounds();

  characters::CharacterItem* child = MakeCharacter(1, {}, -6.0f, 0.0f);
  Carry(child, 0.0f, 0.0f);
  EXPECT_FALSE(Played("sound_di"));
  // Guards the check above against passing for the wrong reason: the character must have touched
  // an item, or silence would prove nothing.
  ASSERT_FALSE(child->itemCompColls.empty() && child->itemColls.empty());
}

}  // namespace
