// The component mask on the item fixture: the four pieces by index, their places, a damaged
// record, and the saved list.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/SpriteAssets.h"
#include "engine/Sprite.h"
#include "items/care/ComponentMaskItem.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using items::BaseItem;
using items::care::ComponentMaskItem;

constexpr float EPS = 1e-3f;
constexpr int32_t COMPONENT_MASK_SCRIPT = 201;

class ComponentMaskItemTest : public itemtest::ItemClassTest {
 protected:
  // A mask whose four pieces (the model, "Component1" to "Component3" at (0.5, 0.5)) carry
  // lists of 5, 8, 6 and 5 sprites named "c<piece>_<index>"; the record's int list is `ids`.
  ComponentMaskItem* Mask(const std::vector<int32_t>& ids) {
    auto kind = itemtest::MakeKind("mask", [](scene::ItemData& k) { k.scriptType = COMPONENT_MASK_SCRIPT; });
    itemtest::ModelSpec spec;
    spec.children = {"Component1", "Component2", "Component3"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->FindChild("Model");
    const int32_t counts[] = {5, 8, 6, 5};
    for (int32_t piece = 0; piece < 4; ++piece) {
      engine::Node* node = piece == 0 ? model : model->FindChild("Component" + std::to_string(piece));
      if (piece > 0) {
        node->SetLocalPosition({0.5f, 0.5f, -0.001f});
        node->AddComponent<engine::SpriteRenderer>();
      }
      auto list = std::make_shared<core::AtlasData>();
      for (int32_t i = 0; i < counts[piece]; ++i) {
        chartables::AddSprite(list, "c" + std::to_string(piece + 1) + "_" + std::to_string(i));
      }
      node->AddComponent<core::SpriteAssets>()->data = list;
    }
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, FLOOR_Y, false);
    data->intList = ids;
    return PlaceRoot<ComponentMaskItem>(root, kind, 0.0f, FLOOR_Y, data);
  }

  static std::string Shows(const engine::Ref<engine::SpriteRenderer>& renderer) {
    return chartables::SpriteName(renderer.Get());
  }
  static engine::Vector3 At(const engine::Ref<engine::Node>& node) { return node->GetLocalPosition(); }
};

TEST_F(ComponentMaskItemTest, InitMaskShowsEachPieceByIndexAndMovesThoseWithAPlaceForIt) {
  ComponentMaskItem* mask = Mask({});
  mask->InitMask(3, 6, 5, 9);
  EXPECT_EQ(mask->componentIds, (std::vector<int32_t>{3, 6, 5, 9}));
  EXPECT_EQ(Shows(mask->compSprite1), "c1_3");
  EXPECT_EQ(Shows(mask->compSprite2), "c2_6");
  EXPECT_EQ(Shows(mask->compSprite3), "c3_5");
  // Beyond its list of five: no sprite.
  EXPECT_EQ(Shows(mask->compSprite4), "");
  // Component 2's list of places has 4 entries and component 4's 6: they stay.
  EXPECT_NEAR(At(mask->comp2).x, 0.5f, EPS);
  EXPECT_NEAR(At(mask->comp2).y, 0.5f, EPS);
  EXPECT_NEAR(At(mask->comp3).x, 0.0f, EPS);
  EXPECT_NEAR(At(mask->comp3).y, -0.146f, EPS);
  EXPECT_NEAR(At(mask->comp3).z, -0.001f, EPS);
  EXPECT_NEAR(At(mask->comp4).y, 0.5f, EPS);

  mask->InitMask(0, 2, 6, 1);
  EXPECT_NEAR(At(mask->comp2).y, 0.732f, EPS);
  EXPECT_NEAR(At(mask->comp3).y, 0.08f, EPS);
  EXPECT_NEAR(At(mask->comp4).y, 1.0f, EPS);
}

TEST_F(ComponentMaskItemTest, NegativeIdsFromAnEditedRecordShowNothingAndMoveNothing) {
  ComponentMaskItem* mask = Mask({-1, -2, -3, -4});
  mask->ResetState();
  for (const auto* renderer : {&mask->compSprite1, &mask->compSprite2, &mask->compSprite3, &mask->compSprite4}) {
    EXPECT_EQ(Shows(*renderer), "");
  }
  for (const auto* node : {&mask->comp2, &mask->comp3, &mask->comp4}) {
    EXPECT_NEAR(At(*node).x, 0.5f, EPS);
    EXPECT_NEAR(At(*node).y, 0.5f, EPS);
  }
}

struct RecordCase {
  std::vector<int32_t> saved;
  const char* packed;
  const char* firstShown;
};

class MaskRecordTest : public ComponentMaskItemTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(MaskRecordTest, TheResetPassDrawsTheSavedListAndItIsSavedAgain) {
  const RecordCase& c = GetParam();
  ComponentMaskItem* mask = Mask(c.saved);
  // Nothing is drawn before the reset pass.
  EXPECT_EQ(Shows(mask->compSprite2), "");
  mask->ResetState();
  EXPECT_EQ(Shows(mask->compSprite1), c.firstShown);
  nlohmann::ordered_json obj;
  mask->PackData(obj);
  EXPECT_EQ(obj["48"], c.packed);
}

INSTANTIATE_TEST_SUITE_P(Records, MaskRecordTest,
                         ::testing::Values(RecordCase{{2, 1, 0, 3}, "2,1,0,3", "c1_2"},
                                           // A list of three falls back to the first sprites.
                                           RecordCase{{2, 1, 3}, "0,0,0,0", "c1_0"}));

}  // namespace
