/*
 * Looks through the card's platform contacts for an eye machine box whose place types include the
 * card's own, then empties that box, attaches the card and starts its fall; the first box that
 * accepts the card ends the search.
 */
#include "items/care/EyeTestToolItem.h"

#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/EyeMachineBoxItem.h"

namespace items::care {

bool EyeTestToolItem::ScriptCheckCollsStart() {
  const scene::ItemData* own = itemData();
  if (!own) return false;
  // Loops over a copy, so a change to platformColls while the card is attached can't upset the
  // iteration.
  const std::vector<ColliderData> contacts = platformColls;
  for (const ColliderData& contact : contacts) {
    auto* box = dynamic_cast<EyeMachineBoxItem*>(contact.item.Get());
    const scene::ItemData* kind = box ? box->itemData() : nullptr;
    if (!kind || kind->scriptType != core::ItemScriptTypeConst::EYE_MACHINE_BOX || kind->canPlaceTypes.empty()) {
      continue;
    }
    for (int32_t placeType : kind->canPlaceTypes) {
      if (placeType != own->placeType) continue;
      box->ReleaseEyeTestTool();
      if (!box->AttachItem(this, static_cast<DepthType>(kind->placeSortType), AttachType::PlacePoint, false)) continue;
      const engine::Vector3 from = GetPosition();
      engine::Node* point = box->GetPlacePoint();
      // Without a place point the card falls to the box's own position.
      const engine::Vector3 to = point ? point->GetPosition() : box->GetPosition();
      FreeFall({from.x, from.y}, {to.x, to.y}, true);
      return true;
    }
  }
  return false;
}

}  // namespace items::care
