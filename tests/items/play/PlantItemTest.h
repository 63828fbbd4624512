#pragma once
// The fixture of the plant and garden tool tests: the plant classes made by the scene by
// script type, and the growth chains seed -> sprout -> flower and bean -> beanstalk (a kind
// that grows no more by itself), all of one loaded model.
#include <string>
#include <vector>

#include "items/play/FlowerpotItem.h"
#include "items/play/GrowPlantItem.h"
#include "items/play/MoundItem.h"
#include "scene/ItemFactory.h"
#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace playtest {

// The classes of this group by script type, the plain item base for the rest.
inline items::BaseItem* PlantClasses(engine::Node* node, const scene::ItemData& data) {
  switch (data.scriptType) {
    case 104:
      return node->AddComponent<play::FlowerpotItem>();
    case 146:
      return node->AddComponent<play::MoundItem>();
    case 147:
      return node->AddComponent<play::GrowPlantItem>();
    case 260:
      return node->AddComponent<play::GrowPlantBItem>();
    default:
      return node->AddComponent<items::BaseItem>();
  }
}

class PlantItemsTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    previous = scene::ItemFactory::Installed();
    scene::ItemFactory::Install(&PlantClasses);
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
    ASSERT_TRUE(itemtest::AddLoadedModel("plant", itemtest::ModelSpec{}));
    // seed -> sprout -> flower; bean -> beanstalk, a kind that grows no more by itself.
    struct Stage {
      const char* id;
      const char* next;
      int32_t type;
    };
    for (const Stage& stage : {Stage{"seed", "sprout", 147}, Stage{"sprout", "flower", 147}, Stage{"flower", "", 147},
                               Stage{"bean", "beanstalk", 147}, Stage{"beanstalk", "", 0}}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(stage.id, [&stage](scene::ItemData& k) {
        k.model = "plant";
        k.scriptType = stage.type;
        k.canDrag = true;
        k.placeType = 5;
        if (*stage.next) k.changeIds = {stage.next};
      }));
    }
  }
  void TearDown() override {
    scene::ItemFactory::Install(previous);
    PlayItemTest::TearDown();
  }
  play::GrowPlantItem* Plant(const std::string& id, float x, float y = 0.0f) {
    return Add<play::GrowPlantItem>(scene::SceneModel::Instance().GetItemData(id), x, y);
  }
  template <class T>
  T* Holder(const std::string& id, int32_t scriptType, float x, float y = 0.0f) {
    playtest::ModelSpec spec;
    spec.children = {"Platform"};
    return Add<T>(MakeKind(id, [scriptType](scene::ItemData& k) {
                    k.scriptType = scriptType;
                    k.canPlaceTypes = {5};
                  }),
                  x, y, spec);
  }
  static std::string KindOf(const items::BaseItem* item) { return item ? item->itemData()->id : std::string("none"); }

  scene::ItemFactory::Function previous = nullptr;
};

}  // namespace playtest
