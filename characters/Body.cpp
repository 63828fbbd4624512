/*
 * Draws the torso and its clothing by swapping sprites on renderers found once, by path, in the
 * constructor. A body or garment can come from a data row, which supplies sprite names and
 * offsets, or from a template node whose sprite is copied. Both ways share the same id fields, so
 * an id set by one also counts as worn for the other. Those ids and bodyColor are also what
 * CharacterItem reads when it saves the character.
 */
#include "characters/Body.h"

#include <memory>
#include <string>

#include "core/AssetBundleManager.h"
#include "core/Trace.h"
#include "scene/BodyData.h"
#include "scene/PantsData.h"
#include "scene/SceneModel.h"
#include "scene/TopsData.h"

namespace characters {

namespace {

std::shared_ptr<engine::Sprite> ClothingSprite(const std::string& name) {
  return core::AssetBundleManager::Instance().GetClothingSprite(name);
}

void ClearSprite(engine::SpriteRenderer* renderer) {
  if (renderer) renderer->SetSprite(nullptr);
}

// Where a tops or pants row keeps its front and back pieces.
template <class Row>
struct Garment {
  // Pointers to members let SetGarment read the right columns of either row type:
  // r.*garment.sprite is topsSprite through TOPS and pantsSprite through PANTS.
  std::string Row::*sprite;
  float Row::*x;
  float Row::*y;
  std::string Row::*backSprite;
  float Row::*backX;
  float Row::*backY;
};

constexpr Garment<scene::TopsData> TOPS{
    &scene::TopsData::topsSprite,     &scene::TopsData::topsX,     &scene::TopsData::topsY,
    &scene::TopsData::topsBackSprite, &scene::TopsData::topsBackX, &scene::TopsData::topsBackY};
constexpr Garment<scene::PantsData> PANTS{
    &scene::PantsData::pantsSprite,     &scene::PantsData::pantsX,     &scene::PantsData::pantsY,
    &scene::PantsData::pantsBackSprite, &scene::PantsData::pantsBackX, &scene::PantsData::pantsBackY};

// The garment of the row lookup(id) returns on the front and back renderers: 0 clears both;
// a missing row is logged with missingText(); the row worn already is not drawn again; a
// row without a back piece clears the back.
template <class Row, class Lookup, class Missing>
void SetGarment(int32_t& wornId, int32_t id, const Lookup& lookup, const Garment<Row>& garment,
                engine::SpriteRenderer* front, engine::SpriteRenderer* back, const Missing& missingText) {
  // Clears even when wornId is already 0, so a sprite that came with the model is removed as well.
  if (id == 0) {
    wornId = 0;
    ClearSprite(front);
    ClearSprite(back);
    return;
  }
  const std::shared_ptr<Row> row = lookup(id);
  // A missing row leaves both the id and the sprites as they were, so the garment worn before
  // stays on.
  if (!row) {
    core::Trace::LogError(missingText());
    return;
  }
  if (row->id == wornId) return;
  wornId = id;
  const Row& r = *row;
  CharacterComponent::ChangeSprite(front, ClothingSprite(r.*garment.sprite), r.*garment.x, r.*garment.y);
  if (!(r.*garment.backSprite).empty()) {
    CharacterComponent::ChangeSprite(back, ClothingSprite(r.*garment.backSprite), r.*garment.backX,
                                     r.*garment.backY);
  } else {
    // Without this, the back piece of the previous garment would still show behind the new front.
    ClearSprite(back);
  }
}

}  // namespace

Body::Body(engine::Node* node, int32_t bodyDepth, int32_t topsDepth, int32_t topsBackDepth, int32_t topsIconDepth,
           int32_t pantsDepth, int32_t pantsBackDepth)
    : CharacterComponent(node) {
  // The sprite node gets the body depth, not the Body node itself, whose z would also shift the
  // clothing and everything else below it.
  SetDepth(spriteTrans.Get(), bodyDepth);
  tops = FindNode(node, "Tops");
  topsSprite = FindSpriteRenderer(tops.Get());
  SetDepth(tops.Get(), topsDepth);
  topsBack = FindNode(node, "Tops/Back");
  topsBackSprite = FindSpriteRenderer(topsBack.Get());
  SetDepth(topsBack.Get(), topsBackDepth);
  topsIcon = FindNode(node, "Tops/Icon");
  SetDepth(topsIcon.Get(), topsIconDepth);
  pants = FindNode(node, "Pants");
  pantsSprite = FindSpriteRenderer(pants.Get());
  SetDepth(pants.Get(), pantsDepth);
  pantsBack = FindNode(node, "Pants/Back");
  pantsBackSprite = FindSpriteRenderer(pantsBack.Get());
  SetDepth(pantsBack.Get(), pantsBackDepth);
}

void Body::SetBody(const scene::BodyData* row, engine::Color32 color) {
  // The same body id skips the colour too, so a change of colour alone goes through SetColor.
  if (!row || row->typeId == bodyId) return;
  bodyId = row->typeId;
  ChangeSprite(core::AssetBundleManager::Instance().GetBodySprite(row->sprite), row->spriteX, row->spriteY);
  SetColor(color);
}

void Body::SetBody(int32_t id, engine::Node* templateNode, engine::Color32 color) {
  if (id == bodyId) return;
  bodyId = id;
  ChangeSprite(templateNode);
  SetColor(color);
}

void Body::SetColor(engine::Color32 color) {
  // Kept because CharacterItem reads it back, both to tint a head without a colour of its own and
  // to write the saved record.
  bodyColor = color;
  ChangeSpriteColor(spriteRenderer.Get(), color);
}

void Body::SetTops(int32_t id) {
  SetGarment(
      topsId, id, [](int32_t row) { return scene::SceneModel::Instance().GetTopsData(row); }, TOPS, topsSprite.Get(),
      topsBackSprite.Get(), [id] { return "衣服 " + std::to_string(id) + " 不存在"; });
}

void Body::SetTops(int32_t id, engine::Node* templateNode, engine::Node* backTemplateNode) {
  // topsId starts at 0, so a first call with id 0 returns here and leaves the model's sprites
  // alone, unlike the row form, which clears them.
  if (id == topsId) return;
  topsId = id;
  ChangeSprite(topsSprite.Get(), templateNode);
  ChangeSprite(topsBackSprite.Get(), backTemplateNode);
}

void Body::SetPants(int32_t id) {
  SetGarment(
      pantsId, id, [](int32_t row) { return scene::SceneModel::Instance().GetPantsData(row); }, PANTS,
      pantsSprite.Get(), pantsBackSprite.Get(), [id] { return "裤子" + std::to_string(id) + "不存在"; });
}

void Body::SetPants(int32_t id, engine::Node* templateNode, engine::Node* backTemplateNode) {
  if (id == pantsId) return;
  pantsId = id;
  ChangeSprite(pantsSprite.Get(), templateNode);
  ChangeSprite(pantsBackSprite.Get(), backTemplateNode);
}

void Body::SetTopsIcon(int32_t id) {
  if (id == topsIconId) return;
  topsIconId = id;
  engine::SpriteRenderer* renderer = FindSpriteRenderer(topsIcon.Get());
  if (!renderer) return;
  // Zero and negative ids both take the icon off; topsIconId still stores the number given.
  renderer->SetSprite(id <= 0 ? nullptr : core::AssetBundleManager::Instance().GetTopsIcon(id));
}

void Body::SetVisible(bool val) {
  // The Body node stays active because the head and limbs hang below it and would vanish too. The
  // back pieces and the icon follow their parents "Tops" and "Pants".
  if (spriteTrans) spriteTrans->SetActive(val);
  if (tops) tops->SetActive(val);
  if (pants) pants->SetActive(val);
}

void Body::SetBoxColliderEnabled(bool val) { EnableBoxCollider(transform.Get(), val); }

}  // namespace characters
