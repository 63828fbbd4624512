/*
 * Finds which check-area node lies under a point, and prepares and redraws such nodes on an item's
 * model. A child has to pass through TakeCheckAreaChild or already be on the check-area layer,
 * because HitsAt, which both queries share, looks at that layer alone. SetBtnState works on the
 * node by itself and needs no query.
 */
#include "items/framework/CheckArea.h"

#include <string>
#include <vector>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "items/framework/BaseItem.h"

namespace items {

namespace {
// The machines' touch ray: a point query of this length.
constexpr float RAY_LENGTH = 15.0f;

std::vector<engine::RaycastHit2D> HitsAt(engine::Vector2 point) {
  return engine::Physics2D::RaycastAll(point, engine::Vector2(), RAY_LENGTH,
                                       engine::LayerMask::Layer(core::LayerConst::ITEM_CHECK_AREA));
}
}  // namespace

engine::Node* CheckAreaHit(engine::Vector2 point) {
  for (const engine::RaycastHit2D& hit : HitsAt(point)) {
    if (engine::Collider2D* coll = hit.collider.Get()) return coll->GetNode();
  }
  return nullptr;
}

bool CheckAreaHits(engine::Vector2 point, const engine::Node* node) {
  if (!node) return false;
  // Looks past the first collider, unlike CheckAreaHit, so an overlapping area does not hide
  // `node`.
  for (const engine::RaycastHit2D& hit : HitsAt(point)) {
    if (engine::Collider2D* coll = hit.collider.Get(); coll && coll->GetNode() == node) return true;
  }
  return false;
}

engine::Node* TakeCheckAreaChild(BaseItem& item, const char* name) {
  engine::Node* node = item.FindModelChild(name);
  if (node) node->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
  return node;
}

void SetBtnState(engine::Node* button, bool isDown) {
  if (!button) return;
  core::ZPTransform::SetObjectActive(button->FindChild("Down"), isDown);
  core::ZPTransform::SetObjectActive(button->FindChild("Up"), !isDown);
}

}  // namespace items
