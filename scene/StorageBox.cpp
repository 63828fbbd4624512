/*
 * Loads the box's layout, keeps the stored characters stacked in one column and works out how far
 * that column may scroll. Init starts the load; both handlers hand a root to TakeNodes before
 * firing their event, so listeners find the nodes in place. Changes to the stack lead to
 * UpdateStorageBoxItemPosition, which sums boxHeight again and derives the start of the stack and
 * both scroll ranges from it. IsOpen resets the timers that LatedUpdate advances. The node
 * references are null before a load ends and after Clear, so methods outside loading test them
 * first.
 */
#include "scene/StorageBox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterItem.h"
#include "core/FrameAnimation.h"
#include "core/GameEvent.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"

namespace scene {

namespace {

// Logs a missing node and puts an empty one in its place, so TakeNodes can chain lookups and use
// the results without null checks.
engine::Node* ChildOrStandIn(engine::Node* parent, const std::string& name) {
  if (engine::Node* found = parent->FindChild(name)) return found;
  core::Trace::LogError("储物箱缺少节点：" + name);
  return engine::Node::Create(name, parent);
}

// What one stored character adds to the stack: its computed height (an item of the
// character type without the character class: its model's height) and the gap.
float StackHeight(const items::BaseItem* item) {
  const auto* character = dynamic_cast<const characters::CharacterItem*>(item);
  return (character ? character->characterHeight : item->GetHeight()) + StorageBox::CHARACTER_GAP;
}

bool IsLive(const engine::Ref<items::BaseItem>& ref) {
  const items::BaseItem* item = ref.Get();
  return item && !item->IsDestroyPending() && item->GetNode() && !item->GetNode()->IsDestroyPending();
}

// Button wiggle: 5 degrees times a triangle wave of period 4 (0, up to 1, down to -1, back).
constexpr float WIGGLE_SPEED = 4.0f;
// At 4 units a second the button stays still for 4 s, wiggles for 2 s, then starts over. 16 and 24
// are multiples of the period 4, so the wiggle begins and ends upright.
constexpr float WIGGLE_START = 16.0f;
constexpr float WIGGLE_END = 24.0f;
constexpr float WIGGLE_ANGLE = 5.0f;

// Expects t at or above 0. For example 17 gives 1, 18 gives 0, 19 gives -1 and 19.5 gives -0.5.
float TriangleWave(float t) {
  const float u = std::fmod(t, 4.0f);
  if (u <= 1.0f) return u;
  if (u <= 3.0f) return 2.0f - u;
  return u - 4.0f;
}

}  // namespace

StorageBox::StorageBox() = default;

StorageBox::~StorageBox() {
  if (loader) loader->Destroy();
}

void StorageBox::Init() {
  Clear();
  loader = core::ResourceLoader::Create("prefabs/map/storagebox", "storagebox.prefab");
  loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &StorageBox::OnResourceLoadComplete));
  loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &StorageBox::OnResourceLoadError));
  // Both load handlers reset the loader member; this second reference keeps the loader alive until
  // Load returns, even if a handler runs inside that call.
  std::shared_ptr<core::ResourceLoader> held = loader;
  held->Load();
}

void StorageBox::OnResourceLoadComplete(const core::BaseEvent& evt) {
  auto* done = evt.SenderAs<core::ResourceLoader>();
  std::shared_ptr<engine::Prefab> prefab = done ? done->GetResource<engine::Prefab>() : nullptr;
  engine::Node* root = prefab ? prefab->Instantiate() : nullptr;
  if (!root) {
    OnResourceLoadError(evt);
    return;
  }
  TakeNodes(root);
  if (loader) loader->Destroy();
  loader.reset();
  Fire(core::BaseEvent(core::LoadEvent::LOAD_COMPLETE));
}

void StorageBox::OnResourceLoadError(const core::BaseEvent& /*evt*/) {
  core::Trace::LogError("储物箱布局加载失败：prefabs/map/storagebox");
  if (loader) loader->Destroy();
  loader.reset();
  // Items of the box still need a parent out of sight.
  TakeNodes(engine::Node::Create("StorageBox"));
  if (engine::Node* f = floor.Get()) f->SetActive(false);
  Fire(core::BaseEvent(core::LoadEvent::LOAD_ERROR));
}

void StorageBox::TakeNodes(engine::Node* root) {
  root->SetName("StorageBox");
  root->SetPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
  storageBox = root;
  engine::Node* floorNode = ChildOrStandIn(root, "Floor");
  floor = floorNode;
  engine::Node* boxNode = ChildOrStandIn(ChildOrStandIn(floorNode, "Anchor"), "Box");
  box = boxNode;
  engine::Node* items = ChildOrStandIn(boxNode, "Item");
  core::ZPTransform::SetLocalZ(items, -0.1f);
  itemTrans = items;
  btnTrans = root->FindChild("Btn");
  engine::Node* btnNode = btnTrans ? btnTrans->FindChild("Open") : nullptr;
  btn = btnNode;
  btnAnim = btnNode ? btnNode->GetComponent<core::FrameAnimation>() : nullptr;
  auto* coll = floorNode->GetComponent<engine::Collider2D>();
  floorColl = coll;
  if (coll) coll->SetEnabled(false);
}

void StorageBox::InitStorageBoxItems() {
  items.clear();
  boxHeight = 0.0f;
  if (engine::Node* parent = itemTrans.Get()) {
    for (engine::Node* child : parent->GetChildren()) {
      engine::Ref<items::BaseItem> item(child->GetComponent<items::BaseItem>());
      if (!IsLive(item) || !items::IsCharacter(item.Get())) continue;
      boxHeight += StackHeight(item.Get());
      items.push_back(item);
    }
  }
  SortItemsByY();
  UpdateStorageBoxItemPosition(true, nullptr);
  SetFloorVisible(false);
}

void StorageBox::AddItem(items::BaseItem* item) {
  if (!items::IsCharacter(item)) return;
  const bool listed = std::any_of(items.begin(), items.end(),
                                  [item](const engine::Ref<items::BaseItem>& each) { return each.Get() == item; });
  // An item already listed is neither added nor counted twice, but the layout below still runs and
  // sends it back to its slot.
  if (!listed) {
    boxHeight += StackHeight(item);
    items.emplace_back(item);
    // World y at this moment decides the slot: a character let go between two others is stacked
    // between them.
    SortItemsByY();
  }
  UpdateStorageBoxItemPosition(false, item);
}

void StorageBox::RemoveItem(items::BaseItem* item, bool needUpdateBox) {
  if (!items::IsCharacter(item)) return;
  auto found = std::find_if(items.begin(), items.end(),
                            [item](const engine::Ref<items::BaseItem>& each) { return each.Get() == item; });
  if (found == items.end()) return;
  items.erase(found);
  boxHeight -= StackHeight(item);
  // Without the update the others keep their places, and the scroll ranges their old values, until
  // the next layout.
  if (needUpdateBox) UpdateStorageBoxItemPosition(false, nullptr);
}

void StorageBox::DropDeadItems() {
  // A character destroyed while stored would leave a gap and its height behind; a height
  // that changed while stored (a hat put on) would make the sum drift.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [](const engine::Ref<items::BaseItem>& each) { return !IsLive(each); }),
              items.end());
  boxHeight = 0.0f;
  for (const engine::Ref<items::BaseItem>& each : items) boxHeight += StackHeight(each.Get());
}

void StorageBox::UpdateStorageBoxItemPosition(bool needUpdatePosition, items::BaseItem* /*newItem*/) {
  // Has to come first: the loop below uses each item unchecked, and the values derived here depend
  // on the fresh boxHeight.
  DropDeadItems();
  itemStartY = -boxHeight / 2.0f;
  itemEndBoxY = boxHeight / 2.0f;
  float rest = 0.0f;
  float drag = EXTEND_HEIGHT;
  // Four characters of height 3 take 3.4 each, so boxHeight is 13.6; against 10.24 that gives rest
  // 1.68 and drag 4.68. Three need 10.2 and fit, so rest stays 0 and drag 3.
  if (screenHeight < boxHeight) {
    rest = (boxHeight - screenHeight) / 2.0f;
    drag = rest + EXTEND_HEIGHT;
  }
  boxStaticMinY = -rest;
  boxStaticMaxY = rest;
  boxMoveMinY = -drag;
  boxMoveMaxY = drag;
  float y = itemStartY;
  for (const engine::Ref<items::BaseItem>& each : items) {
    items::BaseItem* item = each.Get();
    if (needUpdatePosition) {
      item->SetLocalPosition(0.0f, y);
    } else {
      item->MoveToLocalPosition(engine::Vector2(0.0f, y));
    }
    // With those four, the positions are -6.8, -3.4, 0 and 3.4; the gap above the last one ends at
    // itemEndBoxY, 6.8.
    y += StackHeight(item);
  }
}

void StorageBox::SortItemsByY() {
  using ItemRef = engine::Ref<items::BaseItem>;
  std::stable_sort(items.begin(), items.end(), [](const ItemRef& a, const ItemRef& b) {
    // AddItem sorts before dead entries are dropped, so a reference can be null here; it then
    // counts as height 0.
    const float ay = a ? a->GetPosition().y : 0.0f;
    const float by = b ? b->GetPosition().y : 0.0f;
    return ay < by;
  });
}

void StorageBox::IsOpen(bool val) {
  // Only the node's name changes; btn, looked up once as "Open", goes on pointing to the same
  // node.
  if (engine::Node* node = btn.Get()) node->SetName(val ? "Close" : "Open");
  if (core::FrameAnimation* anim = btnAnim.Get()) {
    if (val) {
      anim->Play(false);
    } else {
      anim->PlayReversed();
    }
  }
  waitTimer = 0.0f;
  animTimer = 0.0f;
  isOpen = val;
  // Sets the button upright, since the switch may cut a wiggle short at a tilt.
  if (engine::Node* node = btnTrans.Get()) node->SetLocalEulerAngles(engine::Vector3());
}

float StorageBox::GetBoxY() const {
  const engine::Node* node = box.Get();
  return node ? node->GetLocalPosition().y : 0.0f;
}

void StorageBox::SetBoxY(float y) {
  engine::Node* node = box.Get();
  if (!node) return;
  node->SetLocalPosition(engine::Vector3(node->GetLocalPosition().x, y, 0.0f));
}

// The wider of the two limits: with a drag range of 4.68 and a rest range of 1.68, a y of 6
// becomes 4.68 here and 1.68 in CalBoxStaticY.
float StorageBox::CalBoxMoveY(float y) const { return engine::Mathf::Clamp(y, boxMoveMinY, boxMoveMaxY); }

float StorageBox::CalBoxStaticY(float y) const { return engine::Mathf::Clamp(y, boxStaticMinY, boxStaticMaxY); }

void StorageBox::SetFloorVisible(bool val) {
  if (engine::Node* node = floor.Get()) node->SetActive(val);
}

void StorageBox::SetPositionX(float cameraX) {
  engine::Node* root = storageBox.Get();
  if (!root) return;
  const engine::Vector3 p = root->GetPosition();
  root->SetPosition(engine::Vector3(screenHalfWidth + cameraX - difValX, p.y, p.z));
}

void StorageBox::LatedUpdate() {
  if (isOpen) return;
  engine::Node* node = btnTrans.Get();
  if (!node) return;
  const float dt = engine::Time::GetDeltaTime();
  // animTimer stands still during this wait, so the first wiggle begins about 9 s after a close: 5
  // s here plus 4 s below WIGGLE_START.
  if (waitTimer < WIGGLE_WAIT) {
    waitTimer += dt;
    return;
  }
  animTimer += dt * WIGGLE_SPEED;
  if (animTimer > WIGGLE_END) {
    animTimer = 0.0f;
    node->SetLocalEulerAngles(engine::Vector3());
  } else if (animTimer > WIGGLE_START) {
    node->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, WIGGLE_ANGLE * TriangleWave(animTimer)));
  }
}

void StorageBox::Clear() {
  if (loader) loader->Destroy();
  loader.reset();
  if (engine::Node* root = storageBox.Get()) engine::Object::Destroy(root);
  storageBox = nullptr;
  floor = nullptr;
  box = nullptr;
  itemTrans = nullptr;
  btnTrans = nullptr;
  btn = nullptr;
  floorColl = nullptr;
  btnAnim = nullptr;
  items.clear();
}

}  // namespace scene
