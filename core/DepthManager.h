#pragma once
// Holds the three roots of the depth-ordering trees: the scene layer, the distant layer and
// the storage-box layer. The roots belong to the scene; the manager only keeps weak handles,
// so a root destroyed by its owner reads as absent here.
#include "core/DepthNode.h"
#include "core/Singleton.h"
#include "core/Trackable.h"

namespace core {

class DepthManager : public Singleton<DepthManager> {
 public:
  using EventObject::Init;

  // Stores the three roots (any may be null) and makes each root its own base node. Called
  // when a map has loaded.
  void Init(IDepthNode* sceneLayer, IDepthNode* distLayer, IDepthNode* storageBoxLayer);

  // Adds `node` to that root as a child on the side `depthType`; nothing when the root or
  // the node is absent.
  void AddToSceneLayer(IDepthNode* node, DepthType depthType);
  void AddToDistLayer(IDepthNode* node, DepthType depthType);
  void AddToStorageBoxLayer(IDepthNode* node, DepthType depthType);

  // Re-sorts that root's whole tree; nothing when the root is absent.
  void SortSceneLayer(bool needUpdatePos);
  void SortDistLayer(bool needUpdatePos);
  void SortStorageBoxLayer(bool needUpdatePos);

  // Forgets the scene and distant roots; the storage-box root stays.
  void Clear();

  WeakRef<IDepthNode> sceneLayer;
  WeakRef<IDepthNode> distLayer;
  WeakRef<IDepthNode> storageBoxLayer;

 private:
  friend class Singleton<DepthManager>;
  DepthManager() = default;
};

}  // namespace core
