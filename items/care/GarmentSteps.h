#pragma once
// Steps the garments and the clothing machine share: the folded sprite, the hand contacts a
// carried garment ignores, where a garment hangs unfolded, and leaving the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SpriteAssets.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

// icon shows the sprite of assets named by the decimal id, standing on its lower edge.
void ShowFoldSprite(engine::Node* icon, const core::SpriteAssets* assets, int32_t id);
// A contact with a character's hand while the garment is carried unfolded: it is not taken
// into the hand.
bool IsCarriedHandContact(const BaseItem& garment, bool unfolded, const engine::Collider2D* other);
// A hanger or a clothing machine keeps a garment unfolded.
bool KeepsUnfolded(const BaseItem* parent);
// A garment with a child item takes no other item and hangs on no hanger.
bool GarmentTakesItem(const BaseItem& garment, bool unfolded);
bool GarmentHangsOn(const BaseItem& garment, const BaseItem* item);
// The renderer at path below node, or null.
engine::SpriteRenderer* SpriteAt(engine::Node* node, const std::string& path);
// Fires "game.remove_item" with the item's index: the scene removes it.
void RemoveFromScene(const BaseItem* item);

}  // namespace items::care
