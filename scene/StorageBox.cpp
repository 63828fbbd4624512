#include "scene/StorageBox.h"

#include <string>

#include "core/GameEvent.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "engine/Collider2D.h"
#include "engine/Prefab.h"

namespace scene {

namespace {

engine::Node* ChildOrStandIn(engine::Node* parent, const std::string& name) {
  if (engine::Node* found = parent->FindChild(name)) return found;
  core::Trace::LogError("储物箱缺少节点：" + name);
  return engine::Node::Create(name, parent);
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
  btn = btnTrans ? btnTrans->FindChild("Open") : nullptr;
  if (auto* coll = floorNode->GetComponent<engine::Collider2D>()) coll->SetEnabled(false);
}

// The stack of characters is laid out by the box's own behaviour.
void StorageBox::InitStorageBoxItems() {}

void StorageBox::AddItem(items::BaseItem* /*item*/) {}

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
}

}  // namespace scene
