/*
 * Turns the integer script type in an item kind's data into the component that gives the item's
 * node its behaviour. A constant table, built on first use and ordered by script type, pairs each
 * type with a small function that adds one class. Lookup is a binary search in that table, and a
 * type that finds no row is passed on to the scene's item factory for its fallback. Install hands
 * AddItemComponent to that factory as a plain function pointer, so control comes back here when
 * the scene wants an item's behaviour. The order of the rows is the one rule that lookup rests on.
 */
#include "items/catalogue/ItemScriptTypeTable.h"

#include <algorithm>

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Node.h"
#include "items/care/AnimalBItem.h"
#include "items/care/ClothingItem.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ClickAnimChangerItem.h"
#include "items/framework/ClickShowItem.h"
#include "items/framework/ContainerItem.h"
#include "items/framework/CupItem.h"
#include "items/framework/TrashcanItem.h"
#include "items/framework/WaterDispenserItem.h"
#include "items/home/ClockAItem.h"
#include "items/home/ClosestoolItem.h"
#include "items/home/CountdownTimerItem.h"
#include "items/home/DishItem.h"
#include "items/home/DoubleDoorCabinetItem.h"
#include "items/home/DrawerItem.h"
#include "items/home/FaucetItem.h"
#include "items/home/FoodItem.h"
#include "items/home/PushPullCabinetItem.h"
#include "items/home/WaterBottleItem.h"
#include "items/home/WaterDispenserBItem.h"
#include "items/home/BeverageItem.h"
#include "items/home/PackingBoxItem.h"
#include "items/home/VendingMachineBoxItem.h"
#include "items/home/VendingMachineItem.h"
#include "items/play/AlarmBellItem.h"
#include "items/play/CalculatorItem.h"
#include "items/play/ClickAudioItem.h"
#include "items/play/ClickChangerItem.h"
#include "items/play/ClickCreateEfcItem.h"
#include "items/play/ClickFloatItem.h"
#include "items/play/ClickMoveItem.h"
#include "items/play/ClickPlayEfcItem.h"
#include "items/play/ClickRotateBItem.h"
#include "items/play/ClickSwingItem.h"
#include "items/play/ColorDragEfcItem.h"
#include "items/play/CopyingMachineItem.h"
#include "items/play/DragHorizontalMoveItem.h"
#include "items/play/DragModelItem.h"
#include "items/play/ElevatorItem.h"
#include "items/play/FollowEyeItem.h"
#include "items/play/ItemCreatorItem.h"
#include "items/play/LampItem.h"
#include "items/play/MusicPlayerItem.h"
#include "items/play/ProjectorItem.h"
#include "items/play/RecorderItem.h"
#include "items/play/RotateItem.h"
#include "items/play/SingleNumItem.h"
#include "items/play/TVItem.h"
#include "items/play/ArmourItem.h"
#include "items/play/BasketballHoopItem.h"
#include "items/play/ShoesItem.h"
#include "items/play/SuitcaseItem.h"
#include "items/play/SwingBallItem.h"
#include "items/play/AlcoholBurnerItem.h"
#include "items/play/BalanceScaleItem.h"
#include "items/play/SkeletonModelItem.h"
#include "items/play/TestTubeItem.h"
#include "items/play/TreasureItem.h"
#include "items/play/TreasureKeyItem.h"
#include "items/play/WaterPotItem.h"
#include "items/play/WeedingMachineItem.h"
#include "items/play/PaintBoardItem.h"
#include "items/play/PigmentItem.h"
#include "items/play/BoardEraserItem.h"
#include "items/play/PaintBrushItem.h"
#include "scene/ItemData.h"
#include "scene/ItemFactory.h"

namespace catalogue {

namespace {

using ST = core::ItemScriptTypeConst;

// Each item class used in the table gets its own instantiation, a plain function with the
// Row::Factory signature, so a row can hold it as &Make<T> without any capture or allocation. The
// result of AddComponent<T> has to convert to items::BaseItem*, so T must derive from BaseItem and
// its full header must be included above; a forward declaration is not enough.
template <class T>
items::BaseItem* Make(engine::Node* node) {
  // There is no null test on node here. AddItemComponent turns a null node away before it calls a
  // factory; code that takes a factory straight from a row has to do the same.
  return node->AddComponent<T>();
}

// A row whose class is still to come (none is now).
[[maybe_unused]] constexpr bool OPEN = true;
// Value of Row::open for a row whose factory already names its intended class. The DEAULT row uses
// it too, although it makes a plain BaseItem, because for that type the base is the intended
// class. The flag only decides what OpenScriptTypes reports; Find and AddItemComponent do not read
// it.
constexpr bool BUILT = false;

}  // namespace

// The rows must stand in ascending order of the numeric values of the constants, not of their
// names, because Find searches by halving. A new row goes where its number belongs: a misplaced
// one still compiles, but its own type or a neighbour's may no longer be found. Two rows with the
// same type would also compile, and Find would return the first of them. The function-local static
// is built on the first call, once even with several threads, so callers do not depend on the
// start-up order of other statics.
const std::vector<ItemScriptTypeTable::Row>& ItemScriptTypeTable::Rows() {
  // Open rows keep the plain item base until their class exists.
  static const std::vector<Row> rows = {
      {ST::DEAULT, "DEAULT", "BaseItem", &Make<items::BaseItem>, BUILT},
      {ST::CHARACTER, "CHARACTER", "CharacterItem", &Make<characters::CharacterItem>, BUILT},
      {ST::PAINT_BOARD, "PAINT_BOARD", "PaintBoardItem", &Make<play::PaintBoardItem>, BUILT},
      {ST::PIGMENT, "PIGMENT", "PigmentItem", &Make<play::PigmentItem>, BUILT},
      {ST::BOARD_ERASER, "BOARD_ERASER", "BoardEraserItem", &Make<play::BoardEraserItem>, BUILT},
      {ST::CONTAINER, "CONTAINER", "ContainerItem", &Make<items::ContainerItem>, BUILT},
      {ST::CLOTHING, "CLOTHING", "ClothingItem", &Make<items::care::ClothingItem>, BUILT},
      {ST::SHOES, "SHOES", "ShoesItem", &Make<play::ShoesItem>, BUILT},
      {ST::PUSH_PULL_CABINET, "PUSH_PULL_CABINET", "PushPullCabinetItem", &Make<items::PushPullCabinetItem>, BUILT},
      {ST::FOOD, "FOOD", "FoodItem", &Make<items::FoodItem>, BUILT},
      {ST::PACKING_BOX, "PACKING_BOX", "PackingBoxItem", &Make<items::PackingBoxItem>, BUILT},
      {ST::CUP, "CUP", "CupItem", &Make<items::CupItem>, BUILT},
      {ST::WATER_DISPENSER, "WATER_DISPENSER", "WaterDispenserItem", &Make<items::WaterDispenserItem>, BUILT},
      {ST::TREASURE_KEY, "TREASURE_KEY", "TreasureKeyItem", &Make<play::TreasureKeyItem>, BUILT},
      {ST::TREASURE, "TREASURE", "TreasureItem", &Make<play::TreasureItem>, BUILT},
      {ST::TRASHCAN, "TRASHCAN", "TrashcanItem", &Make<items::TrashcanItem>, BUILT},
      {ST::DRAG_MODEL, "DRAG_MODEL", "DragModelItem", &Make<play::DragModelItem>, BUILT},
      {ST::CLOSESTOOL, "CLOSESTOOL", "ClosestoolItem", &Make<items::ClosestoolItem>, BUILT},
      {ST::FAUCET, "FAUCET", "FaucetItem", &Make<items::FaucetItem>, BUILT},
      {ST::SUITCASE, "SUITCASE", "SuitcaseItem", &Make<play::SuitcaseItem>, BUILT},
      {ST::VENDING_MACHINE, "VENDING_MACHINE", "VendingMachineItem", &Make<items::VendingMachineItem>, BUILT},
      {ST::VENDING_MACHINE_BOX, "VENDING_MACHINE_BOX", "VendingMachineBoxItem", &Make<items::VendingMachineBoxItem>, BUILT},
      {ST::ELEVATOR, "ELEVATOR", "ElevatorItem", &Make<play::ElevatorItem>, BUILT},
      {ST::CLOCK_A, "CLOCK_A", "ClockAItem", &Make<items::ClockAItem>, BUILT},
      {ST::LAMP, "LAMP", "LampItem", &Make<play::LampItem>, BUILT},
      {ST::CLICK_CHANGER, "CLICK_CHANGER", "ClickChangerItem", &Make<play::ClickChangerItem>, BUILT},
      {ST::CLICK_SHOW, "CLICK_SHOW", "ClickShowItem", &Make<items::ClickShowItem>, BUILT},
      {ST::TV, "TV", "TVItem", &Make<items::TVItem>, BUILT},
      {ST::CLICK_ANIM_CHANGER, "CLICK_ANIM_CHANGER", "ClickAnimChangerItem", &Make<items::ClickAnimChangerItem>, BUILT},
      {ST::SPEAKER, "SPEAKER", "SpeakerItem", &Make<items::SpeakerItem>, BUILT},
      {ST::WATER_BOTTLE, "WATER_BOTTLE", "WaterBottleItem", &Make<items::WaterBottleItem>, BUILT},
      {ST::BEVERAGE, "BEVERAGE", "BeverageItem", &Make<items::BeverageItem>, BUILT},
      {ST::COPYING_MACHINE, "COPYING_MACHINE", "CopyingMachineItem", &Make<items::CopyingMachineItem>, BUILT},
      {ST::ITEM_CREATOR, "ITEM_CREATOR", "ItemCreatorItem", &Make<play::ItemCreatorItem>, BUILT},
      {ST::WATERPOT, "WATERPOT", "WaterPotItem", &Make<play::WaterPotItem>, BUILT},
      {ST::ROTATE_ITEM, "ROTATE_ITEM", "RotateItem", &Make<play::RotateItem>, BUILT},
      {ST::TEST_TUBE, "TEST_TUBE", "TestTubeItem", &Make<play::TestTubeItem>, BUILT},
      {ST::PAINT_BRUSH, "PAINT_BRUSH", "PaintBrushItem", &Make<play::PaintBrushItem>, BUILT},
      {ST::ELEVATOR_BUTTON, "ELEVATOR_BUTTON", "ElevatorButtonItem", &Make<play::ElevatorButtonItem>, BUILT},
      {ST::DOUBLE_DOOR_CABINET, "DOUBLE_DOOR_CABINET", "DoubleDoorCabinetItem", &Make<items::DoubleDoorCabinetItem>, BUILT},
      {ST::BASKETBALL_HOOP, "BASKETBALL_HOOP", "BasketballHoopItem", &Make<play::BasketballHoopItem>, BUILT},
      {ST::SINGLE_NUM, "SINGLE_NUM", "SingleNumItem", &Make<play::SingleNumItem>, BUILT},
      {ST::MUSIC_PLAYER_A, "MUSIC_PLAYER_A", "MusicPlayerAItem", &Make<items::MusicPlayerAItem>, BUILT},
      {ST::MUSIC_PLAYER_B, "MUSIC_PLAYER_B", "MusicPlayerBItem", &Make<items::MusicPlayerBItem>, BUILT},
      {ST::ANIMAL_B, "ANIMAL_B", "AnimalBItem", &Make<items::care::AnimalBItem>, BUILT},
      {ST::CLICK_SWING, "CLICK_SWING", "ClickSwingItem", &Make<play::ClickSwingItem>, BUILT},
      {ST::CLICK_CREATE_EFC, "CLICK_CREATE_EFC", "ClickCreateEfcItem", &Make<play::ClickCreateEfcItem>, BUILT},
      {ST::ITEM_CREATOR_C, "ITEM_CREATOR_C", "ItemCreatorCItem", &Make<play::ItemCreatorCItem>, BUILT},
      {ST::DISH, "DISH", "DishItem", &Make<items::DishItem>, BUILT},
      {ST::SWING_BALL, "SWING_BALL", "SwingBallItem", &Make<play::SwingBallItem>, BUILT},
      {ST::DRAWER, "DRAWER", "DrawerItem", &Make<items::DrawerItem>, BUILT},
      {ST::LAMP_B, "LAMP_B", "LampBItem", &Make<play::LampBItem>, BUILT},
      {ST::RECORDER, "RECORDER", "RecorderItem", &Make<items::RecorderItem>, BUILT},
      {ST::CLICK_CHANGER_B, "CLICK_CHANGER_B", "ClickChangerBItem", &Make<play::ClickChangerBItem>, BUILT},
      {ST::DRAG_MODEL_B, "DRAG_MODEL_B", "DragModelBItem", &Make<play::DragModelBItem>, BUILT},
      {ST::TV_C, "TV_C", "TVCItem", &Make<items::TVCItem>, BUILT},
      {ST::PROJECTOR, "PROJECTOR", "ProjectorItem", &Make<items::ProjectorItem>, BUILT},
      {ST::CLICK_AUDIO, "CLICK_AUDIO", "ClickAudioItem", &Make<play::ClickAudioItem>, BUILT},
      {ST::ALARM_BELL, "ALARM_BELL", "AlarmBellItem", &Make<play::AlarmBellItem>, BUILT},
      {ST::FOLLOW_EYE, "FOLLOW_EYE", "FollowEyeItem", &Make<play::FollowEyeItem>, BUILT},
      {ST::CALCULATOR, "CALCULATOR", "CalculatorItem", &Make<items::CalculatorItem>, BUILT},
      {ST::CLICK_PLAY_EFC, "CLICK_PLAY_EFC", "ClickPlayEfcItem", &Make<play::ClickPlayEfcItem>, BUILT},
      {ST::CLICK_MOVE, "CLICK_MOVE", "ClickMoveItem", &Make<play::ClickMoveItem>, BUILT},
      {ST::LAMP_C, "LAMP_C", "LampCItem", &Make<play::LampCItem>, BUILT},
      {ST::RECORDER_B, "RECORDER_B", "RecorderBItem", &Make<items::RecorderBItem>, BUILT},
      {ST::CLICK_ROTATE_B, "CLICK_ROTATE_B", "ClickRotateBItem", &Make<play::ClickRotateBItem>, BUILT},
      {ST::COLOR_DRAG_EFC, "COLOR_DRAG_EFC", "ColorDragEfcItem", &Make<play::ColorDragEfcItem>, BUILT},
      {ST::COUNTDOWN_TIMER, "COUNTDOWN_TIMER", "CountdownTimerItem", &Make<items::CountdownTimerItem>, BUILT},
      {ST::WEEDING_MACHINE, "WEEDING_MACHINE", "WeedingMachineItem", &Make<play::WeedingMachineItem>, BUILT},
      {ST::CLICK_FLOAT, "CLICK_FLOAT", "ClickFloatItem", &Make<play::ClickFloatItem>, BUILT},
      {ST::PROJECTOR_B, "PROJECTOR_B", "ProjectorBItem", &Make<items::ProjectorBItem>, BUILT},
      {ST::BALANCE_SCALE, "BALANCE_SCALE", "BalanceScaleItem", &Make<play::BalanceScaleItem>, BUILT},
      {ST::BALANCE_SCALE_PLATFORM, "BALANCE_SCALE_PLATFORM", "BalanceScalePlatformItem", &Make<play::BalanceScalePlatformItem>, BUILT},
      {ST::SKELETON_MODEL, "SKELETON_MODEL", "SkeletonModelItem", &Make<play::SkeletonModelItem>, BUILT},
      {ST::WATER_DISPENSER_B, "WATER_DISPENSER_B", "WaterDispenserBItem", &Make<items::WaterDispenserBItem>, BUILT},
      {ST::ALCOHOL_BURNER, "ALCOHOL_BURNER", "AlcoholBurnerItem", &Make<play::AlcoholBurnerItem>, BUILT},
      {ST::CLICK_CHANGER_C, "CLICK_CHANGER_C", "ClickChangerCItem", &Make<play::ClickChangerCItem>, BUILT},
      {ST::MUSIC_PLAYER_C, "MUSIC_PLAYER_C", "MusicPlayerCItem", &Make<items::MusicPlayerCItem>, BUILT},
      {ST::DRAG_HORIZONTAL_MOVE_B, "DRAG_HORIZONTAL_MOVE_B", "DragHorizontalMoveBItem", &Make<play::DragHorizontalMoveBItem>, BUILT},
      {ST::CLICK_CHANGER_D, "CLICK_CHANGER_D", "ClickChangerDItem", &Make<play::ClickChangerDItem>, BUILT},
      {ST::ARMOUR, "ARMOUR", "ArmourItem", &Make<play::ArmourItem>, BUILT},
      {ST::LAMP_D, "LAMP_D", "LampDItem", &Make<play::LampDItem>, BUILT},
  };
  // Returned by reference to a const vector that is never resized, so references to rows, and the
  // pointers Find gives out, stay valid until the statics are destroyed at exit.
  return rows;
}

// Binary search for an exact match. With rows for types 3, 5 and 9, looking for 5 lands on row 5
// and returns it; looking for 6 lands on row 9, whose type differs, so the result is null; looking
// for 12 runs to the end and is null as well.
const ItemScriptTypeTable::Row* ItemScriptTypeTable::Find(int32_t scriptType) {
  // Keep this a reference: the result points into the vector, and a local copy would leave it
  // dangling on return.
  const std::vector<Row>& rows = Rows();
  // lower_bound gives the first row whose type is not below scriptType, after about seven
  // comparisons for 82 rows. It only ever calls the comparison as (row, value), so one lambda with
  // two different parameter types is enough.
  auto found = std::lower_bound(rows.begin(), rows.end(), scriptType,
                                [](const Row& row, int32_t type) { return row.scriptType < type; });
  // The end test has to come first, since the end iterator must not be dereferenced. The type test
  // is needed because lower_bound also stops at the next larger type when there is no match.
  // &*found turns the iterator into the plain pointer that callers get.
  return found != rows.end() && found->scriptType == scriptType ? &*found : nullptr;
}

// A static member, so its address fits the plain function pointer that Install passes on. It only
// attaches the component: BaseItem::Init is not called here, so the returned item has no model,
// collider or archive data from this step.
items::BaseItem* ItemScriptTypeTable::AddItemComponent(engine::Node* node, const scene::ItemData& data) {
  // Null in gives null out, so callers have to test the result before using it.
  if (!node) return nullptr;
  // Open rows take this path as well, since they have a factory like the others; that is how a
  // known but unbuilt type avoids the unknown-type error. Nothing here checks whether the node
  // already carries an item component.
  if (const Row* row = Find(data.scriptType)) return row->factory(node);
  // The whole data goes along, not just the script type, because the error for an unknown type
  // names the kind as well.
  return scene::ItemFactory::AddUnknownType(node, data);
}

// Builds a new vector on each call, owned by the caller. The ascending order comes from walking
// the table in its own order, so no sort is needed. While every row is marked BUILT the result is
// empty.
std::vector<int32_t> ItemScriptTypeTable::OpenScriptTypes() {
  std::vector<int32_t> open;
  for (const Row& row : Rows()) {
    if (row.open) open.push_back(row.scriptType);
  }
  return open;
}

// Only the function's address is stored away, so no object has to stay alive for it. The table
// itself is not built here but at the first lookup. Call this before the scene creates items
// through its factory.
void ItemScriptTypeTable::Install() { scene::ItemFactory::Install(&AddItemComponent); }

}  // namespace catalogue
