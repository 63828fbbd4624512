#pragma once
// The fixture of the generic play items' tests: the shared item fixture, plus items whose
// model a case finishes (frame animations, sprite lists) before the class's Init, and a
// reload that packs an item's record, reads it back as the archive loader does and builds
// the item again from it, reset as after loading a place.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/DepthManager.h"
#include "core/FrameAnimation.h"
#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "tests/items/framework/ItemClassTest.h"

namespace playtest {

using itemtest::MakeKind;
using itemtest::ModelSpec;

// Finishes a model (its root given) before the class is set up on it.
using Decorate = std::function<void(engine::Node* root)>;

inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
  return engine::Sprite::Create(engine::Texture::Create(1, 1), engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f, name);
}

// Sprites named by `names`.
inline std::shared_ptr<core::AtlasData> MakeAtlas(const std::vector<std::string>& names) {
  auto atlas = std::make_shared<core::AtlasData>();
  for (const std::string& name : names) atlas->sprites.push_back(MakeSprite(name));
  return atlas;
}

// `count` frames named f0, f1, ...
inline std::shared_ptr<core::AtlasData> MakeFrames(int32_t count) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i) names.push_back("f" + std::to_string(i));
  return MakeAtlas(names);
}

// A frame animation of `frames` on `node` (which gets a sprite renderer when it has none),
// `interval` seconds a frame.
inline core::FrameAnimation* AddFrameAnimation(engine::Node* node, std::shared_ptr<core::AtlasData> frames,
                                               float interval, bool loop = false) {
  if (!node->GetComponent<engine::SpriteRenderer>()) node->AddComponent<engine::SpriteRenderer>();
  const bool active = node->IsActiveSelf();
  node->SetActive(false);
  auto* anim = node->AddComponent<core::FrameAnimation>();
  anim->assets = std::move(frames);
  anim->interval = interval;
  anim->isLoop = loop;
  node->SetActive(active);
  return anim;
}

class PlayItemTest : public itemtest::ItemClassTest {
 protected:
  // An item of class T and `kind` at (x, y) in the scene, its model finished by `decorate`
  // before Init; `record` (when given) is the record it is set up from.
  template <class T>
  T* Make(std::shared_ptr<scene::ItemData> kind, float x, float y, const ModelSpec& spec = {},
          const Decorate& decorate = {}, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    engine::Node* root = BuildModel(kind->id, spec);
    if (decorate) decorate(root);
    if (!record) {
      record = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
      record->index = nextIndex++;
      record->mapId = MAP_ID;
    }
    T* item = root->AddComponent<T>();
    item->Init(record);
    root->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    item->SetPosition(x, y, 0.0f);
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    return item;
  }

  // A pooled effect `name` of one particle system, as the effect bundles give them.
  static void RegisterEffect(const std::string& name) {
    engine::Node* fx = engine::Node::Create(name);
    fx->AddComponent<engine::ParticleSystem>();
    fx->SetActive(false);
    core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, fx, 1, 5, 5, 1);
  }
  // Instances of the effect `name` out of their pool now.
  static int32_t EffectsShown(const std::string& name) {
    return engine::Pool::GetSpawnedCount(core::PathConst::EFFECT + name);
  }

  // The item's record as the archive keeps it.
  static nlohmann::ordered_json Packed(items::BaseItem* item) {
    nlohmann::ordered_json obj;
    item->PackData(obj);
    return obj;
  }

  // The item saved, removed and built again from its record, then reset as the scene
  // resets its items after loading.
  template <class T>
  T* Reload(T* item, const ModelSpec& spec = {}, const Decorate& decorate = {}) {
    const nlohmann::ordered_json obj = Packed(item);
    auto kind = item->archiveData->itemData;
    auto record = items::BaseItem::UnpackData(obj, kind);
    Forget(item);
    T* fresh = Make<T>(kind, record->x, record->y, spec, decorate, record);
    fresh->ResetState();
    return fresh;
  }

  // The item out of the scene's list and destroyed at the end of the frame.
  void Forget(items::BaseItem* item) {
    auto& list = scene::Scene::Instance().items;
    std::erase_if(list, [item](const auto& ref) { return ref.Get() == item; });
    item->DestroySelf();
    Frames(1);
  }
};

}  // namespace playtest
