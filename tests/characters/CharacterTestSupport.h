#pragma once
// A whole character built through the real engine: the body, tops, pants and shoes tables
// and the character sprite lists filled for look ids 1 and 2, the character's model tree,
// its kind ("character1", script type 1, draggable) and record, Init, and its place in the
// scene's item list and depth root. Every sprite is named after
// the row or field that names it, so a case asserts what a renderer shows by name:
//   body rows:  the row id ("head2", "leftLowerArm1", "eyeClose", ...);
//   tops N:     "topsN", "topsBackN", "topsLeftUpperN", "topsLeftLowerN", "topsRightUpperN",
//               "topsRightLowerN"; pants N the same with "pants"; shoes N: "shoesLeftN",
//               "shoesRightN".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "core/AtlasData.h"
#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Pool.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "scene/BodyData.h"
#include "scene/ItemArchiveData.h"
#include "scene/ItemData.h"
#include "scene/MapData.h"
#include "scene/PantsData.h"
#include "scene/SceneModel.h"
#include "scene/ShoesData.h"
#include "scene/TopsData.h"
#include "engine/Rigidbody2D.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace chartest {

// Local positions of the model tree's nodes.
inline constexpr float HEAD_Y = 1.9f;
inline constexpr float FRONT_HAIR_Y = 0.1f;
inline constexpr float HAND_Y = 1.5f;
inline constexpr float HAND_X = 0.5f;
inline constexpr float LEG_X = 0.25f;
inline constexpr float LEG_Y = 0.6f;

// The character's model tree below root; returns "Model".
inline engine::Node* BuildCharacterModel(engine::Node* root) {
  engine::Node* model = engine::Node::Create("Model", root);
  auto* box = model->AddComponent<engine::BoxCollider2D>();
  box->SetOffset({0.01f, 1.41f});
  box->SetSize({1.29f, 2.82f});

  engine::Node* bodyNode = chartables::AddTorso(model, HEAD_Y, FRONT_HAIR_Y);

  for (const char* side : {"LeftHand", "RightHand"}) {
    float x = std::string(side) == "LeftHand" ? -HAND_X : HAND_X;
    chartables::AddArm(bodyNode, side, {}, -0.4f)->SetLocalPosition({x, HAND_Y, 0.0f});
  }
  for (const char* side : {"LeftLeg", "RightLeg"}) {
    float x = std::string(side) == "LeftLeg" ? -LEG_X : LEG_X;
    chartables::AddLeg(bodyNode, side, {}, -0.3f)->SetLocalPosition({x, LEG_Y, 0.0f});
  }
  return model;
}

// A renderer by path below "Model" ("Body/Head/Sprite"); null when absent.
inline engine::SpriteRenderer* RendererAt(const items::BaseItem* item, const std::string& path) {
  if (!item || !item->GetNode()) return nullptr;
  engine::Node* model = item->GetNode()->FindChild("Model");
  engine::Node* found = model ? model->Find(path) : nullptr;
  return found ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
}

using chartables::SpriteName;

inline std::string ShownAt(const items::BaseItem* item, const std::string& path) {
  return SpriteName(RendererAt(item, path));
}

inline bool SameRgb(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Derives the touch fixture: a finger (Down, Move, Up, DragTo), a depth root and the scene
// item list are at hand; each character joins them like a scene-made item.
class CharacterTest : public itemtest::TouchTest {
 protected:
  // The look of the kind "character1" (ids 1, colours below); "character2" uses ids 2.
  static constexpr engine::Color32 BODY_COLOR_1{200, 150, 100, 255};
  static constexpr engine::Color32 HAIR_COLOR_1{40, 30, 20, 255};
  static constexpr engine::Color32 BODY_COLOR_2{180, 120, 90, 255};
  static constexpr engine::Color32 HAIR_COLOR_2{90, 60, 10, 255};

  void SetUp() override {
    itemtest::TouchTest::SetUp();
    // Large enough for tall test pictures (up to 2.56 units at 100 pixels per unit).
    texture = engine::Texture::Create(64, 256);
    FillTables();
  }

  // ---- tables and sprites ----
  std::shared_ptr<engine::Sprite> AddSprite(std::shared_ptr<core::AtlasData>& list, const std::string& name,
                                            float width = 20.0f, float height = 20.0f) {
    return chartables::AddSprite(list, name, texture, width, height);
  }

  // A body-table row whose sprite has the row's id as its name.
  void AddBodyRow(std::shared_ptr<core::AtlasData>& list, const std::string& id, int32_t typeId, float x = 0.0f,
                  float y = 0.0f, float spriteHeight = 20.0f) {
    chartables::AddBodyRow(list, id, typeId, id, x, y, texture, spriteHeight);
  }

  // Tops or pants row id: the main and back sprites and the limb groups named after the
  // word ("tops", "pants"), every sprite in the clothing list.
  template <class Row>
  std::shared_ptr<Row> MakeClothingRow(int32_t id, const std::string& word, std::string Row::*mainSprite,
                                       std::string Row::*backSprite) {
    const std::string n = std::to_string(id);
    auto row = std::make_shared<Row>();
    row->id = id;
    (*row).*mainSprite = word + n;
    (*row).*backSprite = word + "Back" + n;
    chartables::SetLimbGroups(*row, {.leftUpper = word + "LeftUpper" + n,
                                     .leftLower = word + "LeftLower" + n,
                                     .rightUpper = word + "RightUpper" + n,
                                     .rightLower = word + "RightLower" + n});
    for (const std::string* name : {&((*row).*mainSprite), &((*row).*backSprite), &row->leftUpperSprite,
                                    &row->leftLowerSprite, &row->rightUpperSprite, &row->rightLowerSprite}) {
      AddSprite(core::AssetBundleManager::Instance().clothingSprites, *name);
    }
    return row;
  }

  void FillTables() {
    core::AssetBundleManager& assets = core::AssetBundleManager::Instance();
    scene::SceneModel& sceneModel = scene::SceneModel::Instance();
    using BD = scene::BodyData;
    for (int32_t id : {1, 2}) {
      const std::string n = std::to_string(id);
      for (const std::string* word :
           {&BD::PARM_BODY, &BD::PARM_BODY_LEFT_UPPER_ARM, &BD::PARM_BODY_LEFT_LOWER_ARM,
            &BD::PARM_BODY_RIGHT_UPPER_ARM, &BD::PARM_BODY_RIGHT_LOWER_ARM, &BD::PARM_BODY_LEFT_UPPER_LEG,
            &BD::PARM_BODY_LEFT_LOWER_LEG, &BD::PARM_BODY_RIGHT_UPPER_LEG, &BD::PARM_BODY_RIGHT_LOWER_LEG,
            &BD::PARM_HEAD}) {
        AddBodyRow(assets.bodySprites, *word + n, id);
      }
      AddBodyRow(assets.hairSprites, BD::PARM_FRONT_HAIR + n, id, 0.0f, 0.05f * static_cast<float>(id));
      AddBodyRow(assets.hairSprites, BD::PARM_BACK_HAIR + n, id);
      for (const std::string* word : {&BD::PARM_BROW, &BD::PARM_EYE, &BD::PARM_NOSE, &BD::PARM_MOUTH, &BD::PARM_FEATURE}) {
        AddBodyRow(assets.faceSprites, *word + n, id, 0.01f * static_cast<float>(id), 0.0f);
      }

      sceneModel.topsConfig.push_back(
          MakeClothingRow<scene::TopsData>(id, "tops", &scene::TopsData::topsSprite, &scene::TopsData::topsBackSprite));
      sceneModel.pantsConfig.push_back(MakeClothingRow<scene::PantsData>(id, "pants", &scene::PantsData::pantsSprite,
                                                                         &scene::PantsData::pantsBackSprite));

      auto shoes = std::make_shared<scene::ShoesData>();
      shoes->id = id;
      shoes->leftSprite = "shoesLeft" + n;
      shoes->rightSprite = "shoesRight" + n;
      AddSprite(assets.clothingSprites, shoes->leftSprite);
      AddSprite(assets.clothingSprites, shoes->rightSprite);
      sceneModel.shoesConfig.push_back(shoes);
    }
    for (const char* shared : {"eyeClose", "eyeHappy", "eyeIll", "mouthOpen", "mouthIll", "browIll"}) {
      AddBodyRow(assets.faceSprites, shared, 0);
    }
  }

  // ---- kinds and records ----
  // "character<look>": script type 1, every look id = look, the look's colours.
  std::shared_ptr<scene::ItemData> MakeCharacterKind(int32_t look = 1,
                                                     const std::function<void(scene::ItemData&)>& edit = {}) {
    return itemtest::MakeKind("character" + std::to_string(look), [&](scene::ItemData& kind) {
      kind.scriptType = 1;
      kind.canDrag = true;
      kind.headId = look;
      kind.hairId = look;
      kind.bodyId = look;
      kind.topsId = look;
      kind.topsIconId = look;
      kind.pantsId = look;
      kind.shoesId = look;
      kind.browId = look;
      kind.eyeId = look;
      kind.noseId = look;
      kind.mouthId = look;
      kind.featureId = look;
      kind.hairColor = look == 1 ? HAIR_COLOR_1 : HAIR_COLOR_2;
      kind.bodyColor = look == 1 ? BODY_COLOR_1 : BODY_COLOR_2;
      if (edit) edit(kind);
    });
  }

  std::shared_ptr<scene::ItemArchiveData> MakeRecord(int32_t look = 1, float x = 0.0f, float y = 0.0f,
                                                     uint32_t index = 0, int32_t mapId = 1) {
    auto data = items::BaseItem::CreateBasicData(MakeCharacterKind(look), 0, x, y, false);
    // 0: the next free index of the fixture.
    data->index = index != 0 ? index : nextIndex++;
    data->mapId = mapId;
    return data;
  }

  // A character built from a record (edited before Init when edit is given).
  template <class T = characters::CharacterItem>
  T* MakeCharacterFrom(std::shared_ptr<scene::ItemArchiveData> data,
                       const std::function<void(scene::ItemArchiveData&)>& edit = {}) {
    if (edit) edit(*data);
    std::string name = data->itemData ? data->itemData->id : std::string("character");
    engine::Node* root = engine::Node::Create(name, layer);
    root->SetLocalPosition({data->x, data->y, 0.0f});
    BuildCharacterModel(root);
    T* item = root->AddComponent<T>();
    item->Init(data);
    if (data->itemData && data->itemData->canDrag) {
      root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    }
    if (item->depthSystem) core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    return item;
  }

  template <class T = characters::CharacterItem>
  T* MakeCharacter(int32_t look = 1, const std::function<void(scene::ItemArchiveData&)>& edit = {},
                   float x = 0.0f, float y = 0.0f, uint32_t index = 0, int32_t mapId = 1) {
    return MakeCharacterFrom<T>(MakeRecord(look, x, y, index, mapId), edit);
  }

  // The scene's current map (0: none).
  void SetCurrentMap(int32_t mapId) {
    scene::Scene::Instance().mapData = mapId != 0 ? std::make_shared<scene::MapData>(mapId, 1.0f, 0.0f, 0.0f) : nullptr;
  }

  // ---- effects ----
  // Pools of plain nodes under the effects' path for the two change effects, as the scene
  // pools the shipped ones.
  void PoolChangeEffects() {
    for (const char* name : {"efc_blink_1", "efc_explode_1"}) {
      engine::Node* effect = engine::Node::Create(name);
      effect->SetActive(false);
      core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
    }
  }

  // World positions of the effect's instances now on show.
  static std::vector<engine::Vector3> EffectsShown(const std::string& name) { return itemtest::EffectsShown(name); }

  // ---- frames ----
  // Frames with the test clock (1/60 s each).
  void StepFrames(int32_t count) { Frames(count); }
  void StepSeconds(float seconds) { Frames(static_cast<int32_t>(seconds * 60.0f + 0.5f)); }

  std::shared_ptr<engine::Texture> texture;
};

}  // namespace chartest
