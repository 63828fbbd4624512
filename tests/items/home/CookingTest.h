#pragma once
// The fixture of the cooking appliances' tests: appliances with a platform and smoke slots, a
// pooled smoke, food pieces put on or in them as a drop leaves them, picked up by a finger,
// and an item that notes the burn time it is given.
#include <memory>
#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/ParticleSystem.h"
#include "items/home/FoodItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace hometest {

// Notes the cooking it gets.
class BurnProbe : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BurnProbe, items::BaseItem)

 public:
  void StartBurn() override { ++startBurns; }
  void Burn(float time) override { burnTime += time; }

  int32_t startBurns = 0;
  float burnTime = 0.0f;
};

class CookingTest : public HomeItemTest {
 protected:
  static constexpr const char* SMOKE = "efc_smoke";

  void SetUp() override {
    HomeItemTest::SetUp();
    RegisterEffect(SMOKE);
  }

  static std::shared_ptr<scene::ItemData> Cooker(const std::string& id, int32_t scriptType, const std::string& params) {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.scriptParams = params;
      k.effect = SMOKE;
      k.canPlaceTypes = {6666};
    });
  }
  // A wide appliance model with a platform and the given further children.
  static ModelSpec CookerSpec(std::vector<std::string> children) {
    ModelSpec spec;
    spec.colliderSize = {3.0f, 1.0f};
    spec.children = std::move(children);
    spec.children.push_back("Platform");
    return spec;
  }
  // A draggable piece of food; `burnable` says whether cookers cook it.
  items::FoodItem* MakeFood(const std::string& id, float x, bool burnable) {
    auto kind = MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::FOOD;
      k.canDrag = true;
      k.canBurn = burnable;
      k.placeType = 1;
    });
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    spec.modelPosition = {0.0f, 0.15f, 0.0f};
    return Make<items::FoodItem>(kind, x, 3.0f, spec);
  }
  BurnProbe* MakeProbe(const std::string& id, bool burnable) {
    auto kind = MakeKind(id, [&](scene::ItemData& k) {
      k.canDrag = true;
      k.canBurn = burnable;
      k.placeType = 1;
    });
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    return Make<BurnProbe>(kind, 5.0f, 3.0f, spec);
  }
  // The item put on the cooker's platform at local x `localX`, as a drop places it.
  static bool PutOn(items::BaseItem* cooker, items::BaseItem* item, float localX) {
    const engine::Vector3 at = cooker->GetPlatformPoint()->GetPosition();
    item->SetPosition(at.x + localX, at.y, 0.0f);
    return cooker->AttachItem(item, items::DepthType::Front, items::BaseItem::AttachType::Place, false);
  }
  // A finger picks the item up (and holds it).
  void PickUp(items::BaseItem* item) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Frames(1);
  }
  // A finger takes the item off and lets it fall to the floor well away.
  void TakeOff(items::BaseItem* item) {
    PickUp(item);
    Move(9.0f, 0.0f);
    Frames(2);
    Up();
    Seconds(1.5f);
  }
  // A smoke on show and looping.
  static bool Smoking(engine::Node* fx) {
    if (!fx || !fx->IsActiveInHierarchy()) return false;
    const auto systems = fx->GetComponentsInChildren<engine::ParticleSystem>(true);
    return !systems.empty() && systems.front()->GetLooping();
  }
};

}  // namespace hometest
