#pragma once
// The hospital tools' fixture: characters with their real part triggers, models with digit
// pictures and digit displays, frame animations, pooled effects that can loop, and the
// contacts a carried tool reports with a part or an item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/GamePoolManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/PathConst.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "items/framework/ColliderData.h"
#include "items/framework/ItemComponentTrigger.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace hospitaltest {

using items::BaseItem;
using items::ColliderData;
using PartType = items::ItemComponentTrigger::Type;

// Digit pictures and displays, looping effects, kinds, sounds and records: the steps both
// fixtures below share.
struct HospitalSteps {
  // The digit pictures "0" to "9" on the item's model.
  static void AddDigits(engine::Node* model) {
    std::shared_ptr<core::AtlasData> digits;
    for (int32_t d = 0; d < 10; ++d) chartables::AddSprite(digits, std::to_string(d));
    model->AddComponent<core::SpriteAssets>()->data = digits;
  }
  // A display `name` under parent with digit renderers "0", "1", ... from the left.
  static engine::Node* AddDisplay(engine::Node* parent, const std::string& name, int32_t width) {
    engine::Node* display = parent->Find(name);
    if (!display) display = engine::Node::Create(name, parent);
    for (int32_t i = 0; i < width; ++i) {
      engine::Node::Create(std::to_string(i), display)->AddComponent<engine::SpriteRenderer>();
    }
    return display;
  }
  // What a display shows, digit by digit ("" for a digit without a picture).
  static std::string Shown(engine::Node* display, int32_t width) {
    std::string text;
    for (int32_t i = 0; i < width; ++i) text += itemtest::ShownFrame(display->FindChild(std::to_string(i)));
    return text;
  }
  static int32_t ShownNumber(engine::Node* display, int32_t width) { return std::stoi(Shown(display, width)); }

  // A pool of effect `name` whose instances carry a particle system, so a loop can be seen.
  static void PoolLoopingEffect(const std::string& name) {
    engine::Node* effect = engine::Node::Create(name);
    effect->AddComponent<engine::ParticleSystem>();
    effect->SetActive(false);
    core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 10, 1, 10);
  }
  // The item's drag effect is on show and looping.
  static bool EffectRuns(const BaseItem* item) {
    engine::Node* efc = item->dragEfc.Get();
    if (!efc) return false;
    auto* fx = efc->GetComponent<engine::ParticleSystem>();
    return fx && fx->GetLooping();
  }

  // A kind of `scriptType` with the edit applied.
  static std::shared_ptr<scene::ItemData> Kind(const std::string& id, int32_t scriptType,
                                               const std::function<void(scene::ItemData&)>& edit = {}) {
    return itemtest::MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      if (edit) edit(k);
    });
  }
  static std::vector<std::string> PlayedNow() {
    std::vector<std::string> out;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) out.push_back(s.clip);
    engine::Audio::ClearPlayedSounds();
    return out;
  }
  static nlohmann::ordered_json Packed(BaseItem* item) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    item->PackData(obj);
    return obj;
  }
};

// Characters with their part triggers.
class HospitalToolsTest : public chartest::CharacterTest, public HospitalSteps {
 protected:
  void SetUp() override {
    chartest::CharacterTest::SetUp();
    engine::Random::InitState(43);
    PoolChangeEffects();
  }
  using HospitalSteps::Packed;
  using HospitalSteps::PlayedNow;

  // The character's part trigger of `type`.
  static items::ItemComponentTrigger* PartOf(BaseItem* owner, PartType type) {
    for (auto* t : owner->GetNode()->GetComponentsInChildren<items::ItemComponentTrigger>(true)) {
      if (t->type == type) return t;
    }
    return nullptr;
  }
  // The contact of a carried tool with a part of the owner.
  static ColliderData PartContact(BaseItem* owner, PartType type) {
    items::ItemComponentTrigger* trigger = PartOf(owner, type);
    EXPECT_NE(trigger, nullptr);
    return ColliderData(trigger ? trigger->GetNode()->GetComponent<engine::Collider2D>() : nullptr, trigger);
  }
  // The contact of a carried tool with another item's model.
  static ColliderData ItemContact(BaseItem* item) {
    return ColliderData(item->model ? item->model->GetComponent<engine::Collider2D>() : nullptr, item);
  }

};

// The scene's own item making, on the item fixture's map, without characters.
class HospitalMachineTest : public itemtest::ItemBaseTest, public HospitalSteps {
 protected:
  void SetUp() override {
    itemtest::ItemBaseTest::SetUp();
    engine::Random::InitState(43);
    for (const char* name : {"efc_blink_1", "efc_explode_1"}) {
      engine::Node* effect = engine::Node::Create(name);
      effect->SetActive(false);
      core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
    }
  }
  using HospitalSteps::Packed;
  using HospitalSteps::PlayedNow;
};

}  // namespace hospitaltest
