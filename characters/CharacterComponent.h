#pragma once
// The shared base of a character's body parts: a plain object over one node of the
// character's model and that node's "Sprite" child. Parts live as long as their character
// and hold their nodes by Ref, so a destroyed model leaves them reading null.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace characters {

class CharacterComponent {
 public:
  // Depth numbers of the parts are local z offsets in units of this size; more negative
  // draws in front.
  static constexpr float DEPTH_UNIT = 0.00001f;

  // Finds the node's "Sprite" child and its renderer; a null node leaves all three null.
  explicit CharacterComponent(engine::Node* node);
  virtual ~CharacterComponent() = default;
  CharacterComponent(const CharacterComponent&) = delete;
  CharacterComponent& operator=(const CharacterComponent&) = delete;

  engine::Ref<engine::Node> transform;
  engine::Ref<engine::Node> spriteTrans;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  // ---- sprites ----
  // On the own renderer: copies the template node's sprite and offset.
  void ChangeSprite(engine::Node* templateNode);
  // On the renderer of node's "Sprite" child; nothing for a null node.
  static void ChangeSprite(engine::Node* node, engine::Node* templateNode);
  // A null template clears the sprite; else the template renderer's sprite and the template
  // sprite node's local x, y (z kept).
  static void ChangeSprite(engine::SpriteRenderer* renderer, engine::Node* templateNode);
  // On the own renderer: the sprite, and the sprite node moved to (x, y) keeping z.
  void ChangeSprite(std::shared_ptr<engine::Sprite> sprite, float x, float y);
  // Nothing on a null renderer.
  static void ChangeSprite(engine::SpriteRenderer* renderer, std::shared_ptr<engine::Sprite> sprite, float x,
                           float y);
  static void ChangeSprite(engine::Node* node, engine::SpriteRenderer* templateRenderer);
  // A null template clears the sprite; else its sprite and its node's local x, y (z kept).
  static void ChangeSprite(engine::SpriteRenderer* renderer, engine::SpriteRenderer* templateRenderer);

  // ---- colours ----
  static void ChangeSpriteColor(engine::Node* node, engine::Color32 color);
  static void ChangeSpriteColor(engine::SpriteRenderer* renderer, engine::Color32 color);

  // ---- helpers ----
  // Local z := depth × DEPTH_UNIT, x and y kept; nothing for a null node.
  static void SetDepth(engine::Node* node, int32_t depth);
  // Turns the node's box collider on or off; nothing for a null node or one without.
  static void EnableBoxCollider(engine::Node* node, bool val);
  // The renderer on node's "Sprite" child, or null.
  static engine::SpriteRenderer* FindSpriteRenderer(engine::Node* node);
  // A child by path below node, or null (also for a null node).
  static engine::Node* FindNode(engine::Node* node, const char* path);
};

}  // namespace characters
