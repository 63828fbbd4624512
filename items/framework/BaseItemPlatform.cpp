// Platform search and placement: which carrier takes a released or dropped item, the
// landing point on its surfaces or on the ground, and the edges the item keeps inside.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Trace.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

namespace {

// Farthest reach of one probe ray.
constexpr float RAY_DISTANCE = 20.0f;
// Reach of the box casts and of the check-area probe of a drop by code.
constexpr float CAST_DISTANCE = 15.0f;
// CheckPlatform tries box sides 2, 4, 6 and so on up to 100, at most 50 casts. Side 2 reaches 1
// unit from the centre, so nearer surfaces answer before farther ones.
constexpr int32_t BOX_CAST_MIN = 2;
constexpr int32_t BOX_CAST_MAX = 100;
constexpr int32_t BOX_CAST_STEP = 2;

// The size test comes first: for a text shorter than the suffix the unsigned subtraction would
// wrap and compare would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The item on the node `levels` parents above `node`, if any.
BaseItem* ItemAbove(engine::Node* node, int levels) {
  for (int i = 0; i < levels && node; ++i) node = node->GetParent();
  return node ? node->GetComponent<BaseItem>() : nullptr;
}

engine::Vector2 Flat(const engine::Vector3& v) { return engine::Vector2(v.x, v.y); }

}  // namespace

// ---- acceptance and placement ----

bool BaseItem::CanPlaceItem(BaseItem* item) {
  const scene::ItemData* data = itemData();
  if (!data || data->canPlaceTypes.empty() || !item || !item->itemData()) return false;
  const scene::ItemData* other = item->itemData();
  // One matching entry is enough. With {7, 1024} an item of place type 7 passes on the 7, and a
  // CHARACTER with place type 0 passes on the 1024; with {0} alone that character is refused.
  for (int32_t type : data->canPlaceTypes) {
    if (type == 6666) return true;
    // 0 takes any item with a place type, never one without.
    if (type != 0 && type == other->placeType) return true;
    if (type == 1024 && other->scriptType == core::ItemScriptTypeConst::CHARACTER) return true;
    if (type == 0 && other->placeType != 0) return true;
  }
  return false;
}

// Tries the contacts in list order and stops at the first carrier that takes the item. True also
// comes back when the item was destroyed on the way, so a caller must test its own Ref before
// touching the item again.
bool BaseItem::CheckPlatforms(std::vector<ColliderData>& platformList) {
  engine::Ref<BaseItem> self(this);
  // Attaching may change the list.
  const std::vector<ColliderData> contacts = platformList;
  for (const ColliderData& contact : contacts) {
    if (!self) return true;
    BaseItem* carrier = contact.item.Get();
    if (!carrier || !carrier->itemData()) continue;
    if (!carrier->CanAttatchItem() || !CanPlaceOnItem(carrier)) continue;
    const scene::ItemData* carrierData = carrier->itemData();
    engine::Collider2D* area = contact.coll.Get();
    engine::Node* areaNode = area ? area->GetNode() : nullptr;
    engine::Ref<BaseItem> carrierRef(carrier);
    // Attach type 1 puts the item on the carrier's place point. PlaceOnPlatform only checks
    // acceptance here, the attach comes before the fall, and a refused attach moves on to the next
    // contact.
    if (carrierData->placeAttachType == 1) {
      if (!carrier->CanPlaceOnPoint(this) || !PlaceOnPlatform(carrier, areaNode, true, false)) continue;
      const bool hanger = carrierData->type == 3;
      if (!carrier->AttachItem(this, static_cast<DepthType>(carrierData->placeSortType), AttachType::PlacePoint, false)) {
        continue;
      }
      if (!self) return true;
      if (!carrierRef) return true;
      engine::Vector2 end = Flat(carrier->GetPlacePoint()->GetPosition());
      if (hanger) end.y += COAT_HANGER_Y;
      FreeFall(Flat(GetPosition()), end, true);
      return true;
    }
    // For the other carriers areaNode limits the search to the surfaces under the touched check
    // area, and checkDirType 0 allows only rays that point down.
    if (carrier->CanPlaceOnPlatform(this) && PlaceOnPlatform(carrier, areaNode, false, carrierData->checkDirType == 0)) {
      return true;
    }
  }
  return false;
}

// With onlyCheckPlace it answers acceptance alone. Otherwise it finds the landing point, starts
// the fall and then attaches; the point comes first, so an item with no room is neither moved nor
// attached.
bool BaseItem::PlaceOnPlatform(BaseItem* platform, engine::Node* platformTrans, bool onlyCheckPlace,
                               bool onlyCheckDown) {
  if (!platform || !platform->itemData()) return false;
  const bool accepted = platform->CanPlaceItem(this);
  if (!accepted || onlyCheckPlace) return accepted;
  engine::Ref<BaseItem> self(this);
  engine::Ref<BaseItem> carrier(platform);
  const PlacePointData point = CheckPlatform(GetPosition(), core::LayerConst::PLATFORM, platformTrans, onlyCheckDown,
                                             true, CalculatePlaceAngle(platform), false);
  if (!point.result || !self || !carrier) return false;
  const scene::ItemData* carrierData = platform->itemData();
  FreeFall(Flat(GetPosition()), point.position, carrierData->placeAnimType != 1);
  if (!self || !carrier) return true;
  platform->AttachItem(this, static_cast<DepthType>(carrierData->placeSortType), AttachType::Place, false);
  return true;
}

// ---- the landing-point search ----

PlacePointData BaseItem::CheckPlatform(engine::Vector3 startPoint, int32_t layer, engine::Node* parent,
                                       bool onlyCheckDown, bool calPlacePoint, float placeAngle, bool needBoxCast) {
  // Kept for the whole search: a surface is judged once, by the first ray or box that meets it,
  // and a refused one is not tried again from another direction.
  std::vector<engine::Ref<engine::Node>> checked;
  for (const engine::Vector2& dir : checkDirs) {
    // Level rays are dropped as well as rising ones: a direction of (1, 0) has y = 0 and is
    // skipped.
    if (onlyCheckDown && dir.y >= 0.0f) continue;
    std::optional<PlacePointData> found =
        CheckPlatformHits(RaycastAll(dir, startPoint, layer), checked, parent, layer, calPlacePoint, placeAngle);
    if (found) return *found;
  }
  // Reached only after every allowed ray has failed. The boxes have a zero direction, so they do
  // not travel but grow around the start point.
  if (needBoxCast) {
    const engine::Vector2 centre = Flat(startPoint);
    const int32_t mask = engine::LayerMask::Layer(layer);
    for (int32_t size = BOX_CAST_MIN; size <= BOX_CAST_MAX; size += BOX_CAST_STEP) {
      const float s = static_cast<float>(size);
      std::vector<engine::RaycastHit2D> hits = engine::Physics2D::BoxCastAll(
          centre, engine::Vector2(s, s), 0.0f, engine::Vector2(0.0f, 0.0f), CAST_DISTANCE, mask);
      std::optional<PlacePointData> found = CheckPlatformHits(hits, checked, parent, layer, calPlacePoint, placeAngle);
      if (found) return *found;
    }
  }
  return PlacePointData(false, engine::Vector2(0.0f, 0.0f));
}

std::vector<engine::RaycastHit2D> BaseItem::RaycastAll(engine::Vector2 dir, engine::Vector3 pos, int32_t layer) {
  return engine::Physics2D::RaycastAll(Flat(pos), dir, RAY_DISTANCE, engine::LayerMask::Layer(layer));
}

std::optional<PlacePointData> BaseItem::CheckPlatformHits(const std::vector<engine::RaycastHit2D>& hits,
                                                          std::vector<engine::Ref<engine::Node>>& checkedPlatforms,
                                                          engine::Node* parent, int32_t layer, bool calPlacePoint,
                                                          float placeAngle) {
  for (const engine::RaycastHit2D& hit : hits) {
    engine::Collider2D* surfaceColl = hit.collider.Get();
    engine::Node* surface = surfaceColl ? surfaceColl->GetNode() : nullptr;
    if (!surface) continue;
    bool seen = false;
    for (const engine::Ref<engine::Node>& node : checkedPlatforms) {
      if (node.Get() == surface) {
        seen = true;
        break;
      }
    }
    if (seen) continue;
    checkedPlatforms.emplace_back(surface);
    // Only direct children of `parent` pass. A null parent, as in the ground search of DropDown,
    // lets surfaces through wherever they hang.
    if (parent && surface->GetParent() != parent) continue;
    PlacePointData point = GetPlacePoint(hit, layer, calPlacePoint, placeAngle);
    if (point.result) return point;
  }
  return std::nullopt;
}

PlacePointData BaseItem::GetPlacePoint(const engine::RaycastHit2D& hit, int32_t layer, bool calculatePoint,
                                       float placeAngle) {
  auto* box = dynamic_cast<engine::BoxCollider2D*>(hit.collider.Get());
  // Without the calculation, without a collider of its own or on a surface that is no box, the
  // item takes the hit point as it is, with no width check.
  if (!calculatePoint || !coll || !box || !box->GetNode()) return PlacePointData(true, hit.point);
  if (layer != core::LayerConst::GROUND) return CalculatePlacePoint(hit.point, box, true, true, placeAngle);
  // Ground surfaces name the edges they keep a landing item inside.
  const std::string& name = box->GetNode()->GetName();
  if (EndsWith(name, "_LR")) return CalculatePlacePoint(hit.point, box, true, true, placeAngle);
  if (EndsWith(name, "_L")) return CalculatePlacePoint(hit.point, box, true, false, placeAngle);
  if (EndsWith(name, "_R")) return CalculatePlacePoint(hit.point, box, false, true, placeAngle);
  // Ground without one of these suffixes holds no edge and checks no width, so even an item wider
  // than the surface lands at the hit point.
  return PlacePointData(true, hit.point);
}

// Shifts the landing x so that the item's span stays between the surface's edges; y is kept. On a
// surface from -2 to 2, an item 2 wide without offsets and hit at x = -1.5 spans -2.5 to -0.5, so
// x moves by 0.5 to -1. It can also set forceStand, a side effect that callers have to expect.
PlacePointData BaseItem::CalculatePlacePoint(engine::Vector2 point, engine::BoxCollider2D* pColl, bool checkLeft,
                                             bool checkRight, float placeAngle) {
  if (!coll || !coll->GetNode() || !pColl || !pColl->GetNode()) return PlacePointData(true, point);
  // The item's size at rest, without the drag zoom.
  const engine::Vector2 rest = RestColliderScale();
  const float sx = rest.x;
  const float sy = rest.y;
  const engine::Vector2 size = coll->GetSize();
  const float w = sx * size.x;
  const float h = sy * size.y;
  const engine::Vector3 surfaceScale = pColl->GetNode()->GetLossyScale();
  const float pw = std::fabs(pColl->GetSize().x * surfaceScale.x);
  if (pw < w) return PlacePointData(false, point);

  float left = 0.0f;
  float right = 0.0f;
  // A tilted item is measured by its height, the side that then lies along the surface. Where that
  // does not fit it stands instead: w = 1, h = 3 and pw = 2 set forceStand and give a span 1 wide.
  if (placeAngle != 0.0f && pw >= h) {
    left = point.x - h / 2.0f;
    right = left + h;
  } else {
    forceStand = true;
    left = point.x - w / 2.0f + sx * coll->GetOffset().x + sx * originalModelOffsetX;
    right = left + w;
  }
  const float pl = pColl->GetNode()->GetPosition().x - pw / 2.0f + pColl->GetOffset().x * surfaceScale.x;
  const float pr = pl + pw;
  float x = point.x;
  // The span is never wider than the surface here, so an overhang on the left rules out one on the
  // right.
  if (checkLeft && left < pl) {
    x = point.x + (pl - left);
  } else if (checkRight && right > pr) {
    x = point.x - (right - pr);
  }
  return PlacePointData(true, engine::Vector2(x, point.y));
}

engine::Vector2 BaseItem::RestColliderScale() const {
  const scene::ItemData* data = itemData();
  const float kindScale = data ? data->scale : 1.0f;
  const engine::Vector3 local = GetNode()->GetLocalScale();
  const float ratioX = local.x != 0.0f ? kindScale / local.x : kindScale;
  const float ratioY = local.y != 0.0f ? kindScale / local.y : kindScale;
  const engine::Vector3 lossy = coll->GetNode()->GetLossyScale();
  return engine::Vector2(std::fabs(lossy.x * ratioX), std::fabs(lossy.y * ratioY));
}

// The carrier's childAngle wins when clrChildAngle is set, then the item's own angle for a type
// the carrier accepts, then normalAngle.
float BaseItem::CalculatePlaceAngle(BaseItem* parentItem) {
  const scene::ItemData* data = itemData();
  const scene::ItemData* carrierData = parentItem ? parentItem->itemData() : nullptr;
  if (carrierData && carrierData->clrChildAngle) return static_cast<float>(carrierData->childAngle);
  if (!data) return 0.0f;
  if (!data->parentAngleTyes.empty() && carrierData) {
    // The item's list sets the priority, and parentAngles runs parallel to it. With types {3, 5},
    // angles {90, 45} and a carrier accepting {5, 9}, index 1 matches and gives 45. A matching
    // type without an angle logs an error and falls back to normalAngle.
    for (size_t i = 0; i < data->parentAngleTyes.size(); ++i) {
      for (int32_t accepted : carrierData->canPlaceTypes) {
        if (accepted != data->parentAngleTyes[i]) continue;
        if (i < data->parentAngles.size()) return static_cast<float>(data->parentAngles[i]);
        core::Trace::LogError("物件" + data->id + "的parentAngles少于parentAngleTyes");
        return static_cast<float>(data->normalAngle);
      }
    }
  }
  return static_cast<float>(data->normalAngle);
}

// ---- placement by code ----

void BaseItem::DropDown(const engine::Vector3& position, bool needCheckPlatform) {
  engine::Ref<BaseItem> self(this);
  const scene::ItemData* data = itemData();
  // Carriers come first; the ground is searched only when this stage is switched off or no carrier
  // takes the item.
  if (needCheckPlatform) {
    std::vector<ColliderData> contacts;
    const std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::RaycastAll(Flat(position), engine::Vector2(0.0f, 0.0f), CAST_DISTANCE,
                                      engine::LayerMask::Layer(core::LayerConst::PLATFORM_CHECK_AREA));
    for (const engine::RaycastHit2D& hit : hits) {
      engine::Collider2D* area = hit.collider.Get();
      if (!area || !area->GetNode()) continue;
      // Check area, "Model", item root. An item is never its own carrier.
      BaseItem* carrier = ItemAbove(area->GetNode(), 2);
      if (!carrier || carrier == this || ContainerItemColl(nullptr, nullptr, area, contacts)) continue;
      contacts.emplace_back(area, carrier);
    }
    // CheckPlatforms stops at the first willing carrier, so the order set here decides which one
    // wins.
    SortCollList(contacts);
    if (!self) return;
    if (CheckPlatforms(contacts)) {
      if (!self) return;
      if (depthSystem) depthSystem->SortBaseNode();
      PlayDragRotateAnim(true);
      return;
    }
    if (!self) return;
  }
  const float angle = data ? static_cast<float>(data->normalAngle) : 0.0f;
  // The search may use every one of checkDirs, not just those pointing down. When it finds no
  // ground, the item stays where it is.
  const PlacePointData ground = CheckPlatform(position, core::LayerConst::GROUND, nullptr, false, true, angle, false);
  if (!ground.result || !self) return;
  FreeFall(Flat(GetPosition()), ground.position, true);
  if (!self) return;
  scene::Scene::Instance().AttachItemToLayer(this, 0);
  if (!self) return;
  if (depthSystem) depthSystem->SortBaseNode();
  PlayDragRotateAnim(true);
}

// Attaches an item again to the carrier whose surface it already lies on, without a fall.
// Direction and length are zero, so only surfaces at the item's own position count.
void BaseItem::PutBackPlatform() {
  const engine::Vector2 at = Flat(GetPosition());
  const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(
      at, engine::Vector2(0.0f, 0.0f), 0.0f, engine::LayerMask::Layer(core::LayerConst::PLATFORM));
  // The first surface of another item: this item's own surfaces are skipped.
  const engine::RaycastHit2D* surfaceHit = nullptr;
  BaseItem* carrier = nullptr;
  for (const engine::RaycastHit2D& hit : hits) {
    engine::Collider2D* surface = hit.collider.Get();
    if (!surface || !surface->GetNode()) continue;
    // Surface, check area, "Model", item root.
    BaseItem* owner = ItemAbove(surface->GetNode(), 3);
    if (owner == this) continue;
    // A surface with no item above it ends the search too: carrier is then null and the function
    // returns without attaching.
    surfaceHit = &hit;
    carrier = owner;
    break;
  }
  if (!surfaceHit || !carrier || !carrier->itemData() || !carrier->CanPlaceItem(this)) return;
  const scene::ItemData* carrierData = carrier->itemData();
  const DepthType side = static_cast<DepthType>(carrierData->placeSortType);
  const float angle = CalculatePlaceAngle(carrier);
  engine::Ref<BaseItem> self(this);
  engine::Ref<BaseItem> carrierRef(carrier);
  // On a WATER carrier the float data is worked out before the attach, and the archived y serves
  // as waterHeight.
  if (carrierData->scriptType == core::ItemScriptTypeConst::WATER) {
    if (archiveData) waterHeight = archiveData->y;
    CalculateFloatData(carrier, at, angle, true);
    if (!self || !carrierRef) return;
    carrier->AttachItem(this, side, AttachType::Place, false);
    return;
  }
  carrier->AttachItem(this, side, AttachType::Place, false);
  if (!self) return;
  // The returned point is dropped, so what remains of this call is its effect on forceStand.
  // surfaceHit points into the local hit list and stays valid through the attach.
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(surfaceHit->collider.Get())) {
    CalculatePlacePoint(surfaceHit->point, box, false, false, angle);
  }
}

}  // namespace items
