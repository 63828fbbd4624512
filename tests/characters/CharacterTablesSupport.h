#pragma once
// Filling the character sprite lists and the body, tops and pants tables, and the node
// helpers and limb trees the character fixtures share. A sprite made with a texture has a size (100 pixels
// per unit); without one it is a bare sprite known by its name only.
#include <memory>
#include <string>

#include "core/AssetBundleManager.h"
#include "core/AtlasData.h"
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "scene/BodyData.h"
#include "scene/SceneModel.h"

namespace chartables {

enum class Atlas { Body, Face, Hair, Clothing };

inline std::shared_ptr<core::AtlasData>& AtlasList(Atlas atlas) {
  core::AssetBundleManager& assets = core::AssetBundleManager::Instance();
  switch (atlas) {
    case Atlas::Face: return assets.faceSprites;
    case Atlas::Hair: return assets.hairSprites;
    case Atlas::Clothing: return assets.clothingSprites;
    case Atlas::Body: break;
  }
  return assets.bodySprites;
}

inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name,
                                                  const std::shared_ptr<engine::Texture>& texture = nullptr,
                                                  float width = 20.0f, float height = 20.0f) {
  if (texture) return engine::Sprite::Create(texture, engine::Rect(0, 0, width, height), {0.5f, 0.5f}, 100.0f, name);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// A sprite named name appended to list (made when still empty).
inline std::shared_ptr<engine::Sprite> AddSprite(std::shared_ptr<core::AtlasData>& list, const std::string& name,
                                                 const std::shared_ptr<engine::Texture>& texture = nullptr,
                                                 float width = 20.0f, float height = 20.0f) {
  auto sprite = MakeSprite(name, texture, width, height);
  if (!list) list = std::make_shared<core::AtlasData>();
  list->sprites.push_back(sprite);
  return sprite;
}

inline std::shared_ptr<scene::BodyData> MakeBodyRow(const std::string& id, int32_t typeId, const std::string& sprite,
                                                    float x = 0.0f, float y = 0.0f) {
  auto row = std::make_shared<scene::BodyData>();
  row->id = id;
  row->typeId = typeId;
  row->sprite = sprite;
  row->spriteX = x;
  row->spriteY = y;
  return row;
}

// A body-table row in the table, its sprite (20 pixels wide) in list.
inline const scene::BodyData* AddBodyRow(std::shared_ptr<core::AtlasData>& list, const std::string& id,
                                         int32_t typeId, const std::string& sprite, float x = 0.0f, float y = 0.0f,
                                         const std::shared_ptr<engine::Texture>& texture = nullptr,
                                         float spriteHeight = 20.0f) {
  auto row = MakeBodyRow(id, typeId, sprite, x, y);
  AddSprite(list, sprite, texture, 20.0f, spriteHeight);
  scene::SceneModel::Instance().bodyConfig.push_back(row);
  return row.get();
}

// The left and right arm or leg groups of a tops or pants row.
struct LimbGroups {
  std::string leftUpper, leftLower, rightUpper, rightLower;
  engine::Vector2 leftUpperAt{0.0f, 0.0f}, leftLowerAt{0.0f, 0.0f}, rightUpperAt{0.0f, 0.0f}, rightLowerAt{0.0f, 0.0f};
};

template <class Row>
void SetLimbGroups(Row& row, const LimbGroups& groups) {
  row.leftUpperSprite = groups.leftUpper;
  row.leftUpperX = groups.leftUpperAt.x;
  row.leftUpperY = groups.leftUpperAt.y;
  row.leftLowerSprite = groups.leftLower;
  row.leftLowerX = groups.leftLowerAt.x;
  row.leftLowerY = groups.leftLowerAt.y;
  row.rightUpperSprite = groups.rightUpper;
  row.rightUpperX = groups.rightUpperAt.x;
  row.rightUpperY = groups.rightUpperAt.y;
  row.rightLowerSprite = groups.rightLower;
  row.rightLowerX = groups.rightLowerAt.x;
  row.rightLowerY = groups.rightLowerAt.y;
}

// ---- nodes ----
// A "Sprite" child with a renderer.
inline engine::Node* AddSpriteNode(engine::Node* parent) {
  engine::Node* sprite = engine::Node::Create("Sprite", parent);
  sprite->AddComponent<engine::SpriteRenderer>();
  return sprite;
}

// The renderer at path below node; null when absent.
inline engine::SpriteRenderer* Renderer(engine::Node* node, const std::string& path) {
  engine::Node* found = node ? node->Find(path) : nullptr;
  return found ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The name of the sprite a renderer shows; "" for none.
inline std::string SpriteName(const engine::SpriteRenderer* renderer) {
  return renderer && renderer->GetSprite() ? renderer->GetSprite()->name : "";
}

// A named child, with a "Sprite" child and a box collider when asked, at a local position.
inline engine::Node* AddPart(const std::string& name, engine::Node* parent, bool withSprite, bool collider = false,
                             engine::Vector3 position = {0.0f, 0.0f, 0.0f}) {
  engine::Node* node = engine::Node::Create(name, parent);
  node->SetLocalPosition(position);
  if (withSprite) AddSpriteNode(node);
  if (collider) node->AddComponent<engine::BoxCollider2D>();
  return node;
}

// Body (Sprite, Tops(Sprite, Back, Icon), Pants(Sprite, Back), Head(Sprite, Face(Brow, Eye,
// Nose, Mouth, Feature), FrontHair, BackHair)) below model, the head at headY and the front
// hair at frontHairY in it; the body, head, face and mouth carry box colliders. Returns Body.
inline engine::Node* AddTorso(engine::Node* model, float headY, float frontHairY) {
  engine::Node* body = AddPart("Body", model, true, true);
  engine::Node* tops = AddPart("Tops", body, true);
  AddPart("Back", tops, true);
  AddPart("Icon", tops, true);
  engine::Node* pants = AddPart("Pants", body, true);
  AddPart("Back", pants, true);
  engine::Node* head = AddPart("Head", body, true, true, {0.0f, headY, 0.0f});
  engine::Node* face = AddPart("Face", head, false, true);
  AddPart("Brow", face, true);
  AddPart("Eye", face, true);
  AddPart("Nose", face, true);
  AddPart("Mouth", face, true, true);
  AddPart("Feature", face, true);
  AddPart("FrontHair", head, true, false, {0.0f, frontHairY, 0.0f});
  AddPart("BackHair", head, true);
  return body;
}

// The pieces a limb tree may leave out.
struct LimbSpec {
  bool clothing = true;
  // The take point of an arm, the shoe and the attach point of a leg.
  bool extras = true;
};

// name / UpperArm (Sprite, Clothing) / LowerArm (box collider; Sprite, Clothing, TakePoint);
// the lower arm and the take point stand drop below their parents.
inline engine::Node* AddArm(engine::Node* parent, const std::string& name, const LimbSpec& spec = {},
                            float drop = 0.0f) {
  engine::Node* hand = engine::Node::Create(name, parent);
  engine::Node* upper = engine::Node::Create("UpperArm", hand);
  AddSpriteNode(upper);
  if (spec.clothing) AddSpriteNode(engine::Node::Create("Clothing", upper));
  engine::Node* lower = engine::Node::Create("LowerArm", upper);
  lower->SetLocalPosition({0.0f, drop, 0.0f});
  lower->AddComponent<engine::BoxCollider2D>();
  AddSpriteNode(lower);
  if (spec.clothing) AddSpriteNode(engine::Node::Create("Clothing", lower));
  if (spec.extras) engine::Node::Create("TakePoint", lower)->SetLocalPosition({0.0f, drop, 0.0f});
  return hand;
}

// name (box collider) / UpperLeg (Sprite, Clothing) / LowerLeg (Sprite, Clothing, Shoe,
// AttachPoint); the lower leg and the attach point stand drop below their parents.
inline engine::Node* AddLeg(engine::Node* parent, const std::string& name, const LimbSpec& spec = {},
                            float drop = 0.0f) {
  engine::Node* leg = engine::Node::Create(name, parent);
  leg->AddComponent<engine::BoxCollider2D>();
  engine::Node* upper = engine::Node::Create("UpperLeg", leg);
  AddSpriteNode(upper);
  if (spec.clothing) AddSpriteNode(engine::Node::Create("Clothing", upper));
  engine::Node* lower = engine::Node::Create("LowerLeg", upper);
  lower->SetLocalPosition({0.0f, drop, 0.0f});
  AddSpriteNode(lower);
  if (spec.clothing) AddSpriteNode(engine::Node::Create("Clothing", lower));
  if (spec.extras) {
    AddSpriteNode(engine::Node::Create("Shoe", lower));
    engine::Node::Create("AttachPoint", lower)->SetLocalPosition({0.0f, drop, 0.0f});
  }
  return leg;
}

}  // namespace chartables
