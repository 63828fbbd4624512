#pragma once
// The fixture of item classes whose model carries more than named children: sprite sets of
// named pictures, colliders on children, a saved state, all in place before the class's Init
// as a reload gives them; and what a renderer shows and what a record saves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/DepthManager.h"
#include "core/SpriteAssets.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"
#include "tests/items/framework/ItemClassTest.h"

namespace itemtest {

// A sprite set of pictures with these names on `node`, with a renderer to show them.
inline core::SpriteAssets* AddPictures(engine::Node* node, const std::vector<std::string>& names) {
  if (!node->GetComponent<engine::SpriteRenderer>()) node->AddComponent<engine::SpriteRenderer>();
  auto atlas = std::make_shared<core::AtlasData>();
  for (const std::string& name : names) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    atlas->sprites.push_back(sprite);
  }
  auto* assets = node->AddComponent<core::SpriteAssets>();
  assets->data = atlas;
  return assets;
}

// "p0" ... "p<count-1>".
inline std::vector<std::string> PictureNames(int32_t count) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < count; ++i) names.push_back("p" + std::to_string(i));
  return names;
}

// The name of the picture the node's renderer shows; "" for none.
inline std::string Shown(const engine::Node* node) {
  auto* renderer = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer && renderer->GetSprite() ? renderer->GetSprite()->name : std::string();
}

// A box collider given by its size first (the offset, when given, second).
inline engine::BoxCollider2D* AddSizedBox(engine::Node* node, engine::Vector2 size, engine::Vector2 offset = {}) {
  auto* box = node->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  return box;
}

inline nlohmann::ordered_json Packed(items::BaseItem* item) {
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  item->PackData(obj);
  return obj;
}


class DressedItemTest : public ItemClassTest {
 protected:
  using Dress = std::function<void(engine::Node* model)>;
  using Record = std::function<void(scene::ItemArchiveData& record)>;

  // As Add, with the model dressed (pictures, colliders) and the record edited (a saved
  // state) before the class's Init, as a reload gives them.
  template <class T>
  T* AddDressed(std::shared_ptr<scene::ItemData> kind, float x, float y, const ModelSpec& spec, const Dress& dress,
                const Record& record = {}) {
    engine::Node* root = BuildModel(kind->id, spec);
    if (dress) dress(root->FindChild("Model"));
    T* item = root->AddComponent<T>();
    auto data = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
    data->index = nextIndex++;
    data->mapId = MAP_ID;
    if (record) record(*data);
    item->Init(data);
    if (kind->canDrag) root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    item->SetPosition(x, y, 0.0f);
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    root->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    return item;
  }

  // A quick touch at a world point on the item.
  void TapAt(items::BaseItem* item, float x, float y) {
    Down(item, x, y);
    Frames(1);
    Up();
  }
  int32_t PlayedCount(const std::string& clip) const {
    int32_t n = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) n += s.clip == clip ? 1 : 0;
    return n;
  }
};

}  // namespace itemtest
