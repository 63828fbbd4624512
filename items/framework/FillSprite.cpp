/*
 * Prepares a sprite's material for drawing a liquid and then moves its level. InitFillSprite
 * stores the vertical band the picture takes up in its texture, and SetFillLevel later changes one
 * value on the same material.
 */
#include "items/framework/FillSprite.h"

#include <memory>

#include "core/consts/ShaderConst.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace items {

void InitFillSprite(engine::SpriteRenderer* sprite) {
  if (!sprite) return;
  const std::shared_ptr<engine::Material>& material = sprite->GetMaterial();
  if (!material) return;
  // A plain sprite material is given the unlit fill look, so the liquid matches the unlit
  // item around it.
  if (!material->GetShader()->IsFill()) material->SetShader(core::ShaderConst::FILL_UNLIT);
  const std::shared_ptr<engine::Sprite>& picture = sprite->GetSprite();
  const engine::Texture* texture = picture ? picture->GetTexture().get() : nullptr;
  // The height is a divisor below, so zero must end here. The shader may already have been changed
  // by then.
  if (!texture || texture->GetHeight() <= 0) return;
  const float height = static_cast<float>(texture->GetHeight());
  const engine::Rect& rect = picture->GetTextureRect();
  // Both values are shares of the texture height: a rectangle at y 64 and 128 high in a texture of
  // 256 gives 0.25 and 0.5.
  material->SetFloat("_StartY", rect.y / height);
  material->SetFloat("_TotalY", rect.height / height);
}

void SetFillLevel(engine::SpriteRenderer* sprite, float level) {
  if (!sprite) return;
  if (const std::shared_ptr<engine::Material>& material = sprite->GetMaterial()) material->SetFloat("_Fill", level);
}

}  // namespace items
