/*
 * Gives the body parts their shared way to find, swap, tint and layer sprites. Most calls start
 * from a part's node and reach the renderer on its "Sprite" child through FindSpriteRenderer, then
 * the overloads taking a renderer do the work. Replacing a sprite moves x and y but keeps z,
 * because z holds the draw order that SetDepth writes.
 */
#include "characters/CharacterComponent.h"

#include <utility>

#include "engine/Collider2D.h"

namespace characters {

namespace {

// Moves the renderer's node to (x, y), keeping its z.
void MoveSpriteNode(engine::SpriteRenderer* renderer, float x, float y) {
  // The renderer must not be null here; both callers check it first.
  engine::Node* node = renderer->GetNode();
  if (!node) return;
  engine::Vector3 position = node->GetLocalPosition();
  node->SetLocalPosition({x, y, position.z});
}

}  // namespace

CharacterComponent::CharacterComponent(engine::Node* node) : transform(node) {
  if (!node) return;
  spriteTrans = node->FindChild("Sprite");
  if (spriteTrans) spriteRenderer = spriteTrans->GetComponent<engine::SpriteRenderer>();
}

// ---- sprites ----

void CharacterComponent::ChangeSprite(engine::Node* templateNode) { ChangeSprite(spriteRenderer.Get(), templateNode); }

void CharacterComponent::ChangeSprite(engine::Node* node, engine::Node* templateNode) {
  if (!node) return;
  ChangeSprite(FindSpriteRenderer(node), templateNode);
}

void CharacterComponent::ChangeSprite(engine::SpriteRenderer* renderer, engine::Node* templateNode) {
  if (!renderer) return;
  if (!templateNode) {
    renderer->SetSprite(nullptr);
    return;
  }
  // A template node without a "Sprite" renderer arrives as a null template renderer, so it clears
  // the sprite as well.
  ChangeSprite(renderer, FindSpriteRenderer(templateNode));
}

void CharacterComponent::ChangeSprite(std::shared_ptr<engine::Sprite> sprite, float x, float y) {
  ChangeSprite(spriteRenderer.Get(), std::move(sprite), x, y);
}

void CharacterComponent::ChangeSprite(engine::SpriteRenderer* renderer, std::shared_ptr<engine::Sprite> sprite,
                                      float x, float y) {
  if (!renderer) return;
  // A null sprite clears the picture, yet the node still moves to (x, y).
  renderer->SetSprite(std::move(sprite));
  MoveSpriteNode(renderer, x, y);
}

void CharacterComponent::ChangeSprite(engine::Node* node, engine::SpriteRenderer* templateRenderer) {
  if (!node) return;
  ChangeSprite(FindSpriteRenderer(node), templateRenderer);
}

// A literal nullptr as the template fits this overload and the node one equally, so callers need a
// typed pointer.
void CharacterComponent::ChangeSprite(engine::SpriteRenderer* renderer, engine::SpriteRenderer* templateRenderer) {
  if (!renderer) return;
  if (!templateRenderer) {
    renderer->SetSprite(nullptr);
    return;
  }
  renderer->SetSprite(templateRenderer->GetSprite());
  engine::Node* templateNode = templateRenderer->GetNode();
  // The sprite has already been copied by now; without a template node only the offset stays as it
  // was.
  if (!templateNode) return;
  engine::Vector3 position = templateNode->GetLocalPosition();
  MoveSpriteNode(renderer, position.x, position.y);
}

// ---- colours ----

void CharacterComponent::ChangeSpriteColor(engine::Node* node, engine::Color32 color) {
  ChangeSpriteColor(FindSpriteRenderer(node), color);
}

void CharacterComponent::ChangeSpriteColor(engine::SpriteRenderer* renderer, engine::Color32 color) {
  if (renderer) renderer->SetColor32(color);
}

// ---- helpers ----

void CharacterComponent::SetDepth(engine::Node* node, int32_t depth) {
  if (!node) return;
  engine::Vector3 position = node->GetLocalPosition();
  // Depth -13 becomes z -0.00013, a step too small to see as movement but enough to order the
  // sprites.
  node->SetLocalPosition({position.x, position.y, static_cast<float>(depth) * DEPTH_UNIT});
}

void CharacterComponent::EnableBoxCollider(engine::Node* node, bool val) {
  if (!node) return;
  if (auto* box = node->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(val);
}

engine::SpriteRenderer* CharacterComponent::FindSpriteRenderer(engine::Node* node) {
  // The renderer is looked for on the child, so one sitting on the node itself is not found.
  engine::Node* sprite = FindNode(node, "Sprite");
  return sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Node* CharacterComponent::FindNode(engine::Node* node, const char* path) {
  if (!node || !path) return nullptr;
  // The path may go down several levels, as "Tops/Back" does.
  return node->Find(path);
}

}  // namespace characters
