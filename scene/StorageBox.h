#pragma once
// The storage box at the right edge of a map: its layout "prefabs/map/storagebox" (a root
// with "Floor", under it "Anchor/Box", under that "Item", and "Btn" with its child "Open"),
// made the root "StorageBox" at world z -1. Items of layer 9 hang under its "Item" node.
// Fires "load.load_complete" on itself when the layout is in, or "load.load_error" when it
// cannot be loaded; the box then stands on empty nodes of the same names, its floor hidden.
//
// What loading needs is here; the stack of characters, the sliding and the button come with
// the box's own behaviour.
#include <memory>

#include "core/BaseEvent.h"
#include "core/EventObject.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {
class ResourceLoader;
}

namespace items {
class BaseItem;
}

namespace scene {

class StorageBox : public core::EventObject {
 public:
  StorageBox();
  ~StorageBox() override;

  // Starts loading the layout.
  void Init() override;
  void OnResourceLoadComplete(const core::BaseEvent& evt);
  void OnResourceLoadError(const core::BaseEvent& evt);
  // Rebuilds the list of stored characters once a map's items are built.
  void InitStorageBoxItems();
  // An item put into the box.
  void AddItem(items::BaseItem* item);
  // Destroys the root node and stops a load in progress.
  void Clear();

  engine::Ref<engine::Node> storageBox;
  engine::Ref<engine::Node> floor;
  engine::Ref<engine::Node> box;
  engine::Ref<engine::Node> itemTrans;
  engine::Ref<engine::Node> btnTrans;
  engine::Ref<engine::Node> btn;
  // Half the camera's view width in world units, set when the map loads.
  float screenHalfWidth = 0.0f;
  float screenHeight = 10.24f;

 private:
  // Finds the named nodes under the root, making empty ones where the layout lacks them.
  void TakeNodes(engine::Node* root);

  std::shared_ptr<core::ResourceLoader> loader;
};

}  // namespace scene
