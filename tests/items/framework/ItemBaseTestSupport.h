#pragma once
// Helpers for the shared item bases' tests on the item class fixture: frame lists for front
// masks and models, box colliders on named model children, the sounds played and the record.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/FrameAnimation.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "tests/items/framework/ItemClassTest.h"

namespace itemtest {

inline std::shared_ptr<core::AtlasData> MakeFrames(int32_t count) {
  auto atlas = std::make_shared<core::AtlasData>();
  auto texture = engine::Texture::Create(1, 1);
  for (int32_t i = 0; i < count; ++i) {
    atlas->sprites.push_back(
        engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f, "f" + std::to_string(i)));
  }
  return atlas;
}

// A frame animation of `count` frames on `node` (which gets a renderer), made before the node
// first becomes active, as a prefab makes it.
inline core::FrameAnimation* AddFrameAnim(engine::Node* node, int32_t count) {
  const bool wasActive = node->IsActiveSelf();
  node->SetActive(false);
  if (!node->GetComponent<engine::SpriteRenderer>()) node->AddComponent<engine::SpriteRenderer>();
  auto* anim = node->AddComponent<core::FrameAnimation>();
  anim->assets = MakeFrames(count);
  node->SetActive(wasActive);
  return anim;
}

// The name of the sprite a node's renderer shows ("" for none).
inline std::string ShownFrame(engine::Node* node) {
  engine::SpriteRenderer* r = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r && r->GetSprite() ? r->GetSprite()->name : std::string();
}

inline engine::BoxCollider2D* AddBox(engine::Node* node, engine::Vector2 offset, engine::Vector2 size) {
  auto* box = node->AddComponent<engine::BoxCollider2D>();
  box->SetOffset(offset);
  box->SetSize(size);
  return box;
}

class ItemBaseTest : public ItemClassTest {
 protected:
  // The clips started since the last call (or the last ClearPlayedSounds), in order.
  std::vector<std::string> PlayedNow() {
    std::vector<std::string> out;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) out.push_back(s.clip);
    engine::Audio::ClearPlayedSounds();
    return out;
  }
  // The item's fresh record.
  static nlohmann::ordered_json Packed(items::BaseItem* item) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    item->PackData(obj);
    return obj;
  }
  // How many times the clip was started since the last ClearPlayedSounds.
  int PlayCount(const std::string& clip) const {
    int n = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) n += s.clip == clip ? 1 : 0;
    return n;
  }
};

}  // namespace itemtest
