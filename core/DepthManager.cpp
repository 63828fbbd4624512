/*
 * Routes every add and sort to one of three depth trees through two shared helpers that resolve
 * the weak root at the moment of the call. Init has to supply a root first: while a handle is
 * empty, adds and sorts on that layer quietly do nothing.
 */
#include "core/DepthManager.h"

namespace core {

namespace {

void AddTo(const WeakRef<IDepthNode>& root, IDepthNode* node, DepthType depthType) {
  IDepthNode* r = root.Get();
  if (!r || !node) return;
  r->AddChildNode(node, depthType, false);
}

void SortRoot(const WeakRef<IDepthNode>& root, bool needUpdatePos) {
  if (IDepthNode* r = root.Get()) r->SortSelf(needUpdatePos);
}

}  // namespace

void DepthManager::Init(IDepthNode* scene, IDepthNode* dist, IDepthNode* storageBox) {
  sceneLayer = scene;
  distLayer = dist;
  storageBoxLayer = storageBox;
  // A null root is skipped here, and its layer stays inert until a later Init supplies one.
  for (IDepthNode* root : {scene, dist, storageBox}) {
    if (root) root->SetBaseNode(root);
  }
}

void DepthManager::AddToSceneLayer(IDepthNode* node, DepthType depthType) { AddTo(sceneLayer, node, depthType); }
void DepthManager::AddToDistLayer(IDepthNode* node, DepthType depthType) { AddTo(distLayer, node, depthType); }
void DepthManager::AddToStorageBoxLayer(IDepthNode* node, DepthType depthType) {
  AddTo(storageBoxLayer, node, depthType);
}

void DepthManager::SortSceneLayer(bool needUpdatePos) { SortRoot(sceneLayer, needUpdatePos); }
void DepthManager::SortDistLayer(bool needUpdatePos) { SortRoot(distLayer, needUpdatePos); }
void DepthManager::SortStorageBoxLayer(bool needUpdatePos) { SortRoot(storageBoxLayer, needUpdatePos); }

void DepthManager::Clear() {
  sceneLayer.Reset();
  distLayer.Reset();
}

}  // namespace core
