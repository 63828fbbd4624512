#pragma once
// The storage box at the right edge of a map: its layout "prefabs/map/storagebox" (a root
// with "Floor", under it "Anchor/Box", under that "Item", and "Btn" with its child "Open"),
// made the root "StorageBox" at world z -1. Items of layer 9 hang under its "Item" node.
// Fires "load.load_complete" on itself when the layout is in, or "load.load_error" when it
// cannot be loaded; the box then stands on empty nodes of the same names, its floor hidden.
//
// The box keeps the stored characters stacked bottom to top in the scrolling column "Box";
// the scene slides the box in and out, scrolls the column and routes touches to it.
// Only characters are ever stored; anything else handed to it is ignored.
#include <memory>
#include <vector>

#include "core/BaseEvent.h"
#include "core/EventObject.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {
class FrameAnimation;
class ResourceLoader;
}  // namespace core

namespace engine {
class Collider2D;
}

namespace items {
class BaseItem;
}

namespace scene {

class StorageBox : public core::EventObject {
 public:
  static constexpr float CHARACTER_HEIGHT = 3.0f;
  // Space between two stacked characters.
  static constexpr float CHARACTER_GAP = 0.4f;
  // How far a finger may drag the column beyond its rest range.
  static constexpr float EXTEND_HEIGHT = 3.0f;
  // The button rests this long after an open or close before it wiggles.
  static constexpr float WIGGLE_WAIT = 5.0f;

  StorageBox();
  ~StorageBox() override;

  // Starts loading the layout.
  void Init() override;
  void OnResourceLoadComplete(const core::BaseEvent& evt);
  void OnResourceLoadError(const core::BaseEvent& evt);
  // Rebuilds the list of stored characters from the children of the item node and lays the
  // stack out at once; the floor is hidden.
  void InitStorageBoxItems();
  // A character put into the box joins the stack, which glides into its new layout.
  void AddItem(items::BaseItem* item);
  // A character taken out leaves the stack; with needUpdateBox the rest glide together.
  void RemoveItem(items::BaseItem* item, bool needUpdateBox);
  // Lays the stack out bottom to top from -boxHeight / 2 and sets the scroll ranges;
  // needUpdatePosition puts the characters at once, else they glide. newItem is unused.
  void UpdateStorageBoxItemPosition(bool needUpdatePosition, items::BaseItem* newItem);
  // Orders the list by world y, lowest first; equal heights keep their order.
  void SortItemsByY();
  // Names the button "Close" (opening) or "Open" (closing) and plays its animation.
  void IsOpen(bool val);
  float GetBoxY() const;
  void SetBoxY(float y);
  float CalBoxMoveY(float y) const;
  float CalBoxStaticY(float y) const;
  void SetFloorVisible(bool val);
  // The root at the camera's right edge, moved in by difValX.
  void SetPositionX(float cameraX);
  // The button wiggle while the box is closed.
  void LatedUpdate();
  // Destroys the root node and stops a load in progress.
  void Clear();

  engine::Ref<engine::Node> storageBox;
  engine::Ref<engine::Node> floor;
  engine::Ref<engine::Node> box;
  engine::Ref<engine::Node> itemTrans;
  // How far the box has slid in from the right edge: 0 closed, 2 open.
  float difValX = 0.0f;
  // Half the camera's view width in world units, set when the map loads.
  float screenHalfWidth = 0.0f;
  float screenHeight = 10.24f;
  float boxHeight = 0.0f;
  float boxStaticMinY = 0.0f;
  float boxStaticMaxY = 0.0f;
  float boxMoveMinY = 0.0f;
  float boxMoveMaxY = 0.0f;
  float itemStartY = 0.0f;
  float itemEndBoxY = 0.0f;
  // Stored characters, bottom to top.
  std::vector<engine::Ref<items::BaseItem>> items;
  bool isOpen = false;
  float waitTimer = 0.0f;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> btnTrans;
  engine::Ref<engine::Node> btn;
  engine::Ref<engine::Collider2D> floorColl;
  engine::Ref<core::FrameAnimation> btnAnim;

 private:
  // Finds the named nodes under the root, making empty ones where the layout lacks them.
  void TakeNodes(engine::Node* root);
  // The list without destroyed characters; boxHeight summed again from the live ones.
  void DropDeadItems();

  std::shared_ptr<core::ResourceLoader> loader;
};

}  // namespace scene
