#pragma once
// An item's node in the depth-ordering tree. The roots of the trees are the layer roots of
// the depth manager (scene, distant, storage box). A sort gives every node a z offset from
// its parent node so that an item, what hangs in front of it and what hangs behind it take
// disjoint z slices; a smaller z is nearer the viewer.
//
// Links between nodes are weak handles: a node that is destroyed (with its item) reads null
// in every link that pointed at it, and its destructor takes it out of its parent's lists.
#include <vector>

#include "core/DepthNode.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace items {

class BaseItem;

class DepthSystem : public core::IDepthNode {
 public:
  using DepthType = core::DepthType;
  using NodeList = std::vector<core::WeakRef<DepthSystem>>;

  // The node of an item; `transform` is the item's root node.
  DepthSystem(BaseItem* item, float thickness);
  // A layer root without item; `transform` is the layer's node.
  explicit DepthSystem(engine::Node* trans);
  // Leaves the parent's lists and unlinks the nodes below.
  ~DepthSystem() override;

  DepthSystem(const DepthSystem&) = delete;
  DepthSystem& operator=(const DepthSystem&) = delete;

  // Makes `node` (a DepthSystem) a child on the side `depthType`; a force-front front
  // child stays frontmost among the front children.
  void AddChildNode(core::IDepthNode* node, DepthType depthType, bool isForceFront) override;
  // Takes a child out of its side list and its total out of the ancestors' totals.
  void RemoveChildNode(DepthSystem* node);
  // Leaves the parent node; used when the item is destroyed.
  void RemoveFromParent();

  // Sets the base node of this node and of every node below it.
  void SetBaseNode(core::IDepthNode* node) override;
  void SetChildNode(NodeList& list, DepthSystem* node);

  // frontThickness + backThickness + thickness.
  float GetThickness() const;
  // Carry a change of a child's total up to the root; `node` is the child on the path.
  void AddThickness(DepthSystem* node, float addVal);
  void MinusThickness(DepthSystem* node, float minusVal);

  // Sorts the tree below this node, which must be a root.
  void SortSelf(bool needUpdatePosition) override;
  // The recursive step: this node's offset from its parent node is `startDepth`.
  void Sort(bool needUpdatePosition, float startDepth);
  // Orders an ahead or behind list by the items' heights, highest first (stable).
  void SortChild(NodeList& list);
  // The masks of that node's item, when it has one.
  void UpdateInsideDepth(DepthSystem* sys);
  // SortSelf(true) on the base node, when there is one.
  void SortBaseNode();
  void DebugNodeChild() {}

  // The item's own mask gaps on each side (their sum is thickness - ITEM_GAP), which the
  // sort keeps free beside the item so that neighbouring items' masks never share a z.
  float GetFrontGap() const;
  float GetBackGap() const;

  engine::Ref<BaseItem> item;
  engine::Ref<engine::Node> transform;
  core::WeakRef<DepthSystem> parentNode;
  core::WeakRef<DepthSystem> baseNode;
  NodeList aheadNodes;
  NodeList behindNodes;
  NodeList frontNodes;
  NodeList backNodes;
  DepthType depthType = DepthType::Behind;
  bool isForceFront = false;
  int32_t frontForceFrontAmount = 0;
  float depth = 0.0f;
  float thickness = 0.0f;
  float frontThickness = 0.0f;
  float backThickness = 0.0f;

 private:
  NodeList& ListOf(DepthType side);
  const NodeList& ListOf(DepthType side) const;
  // True when `node` is listed on the side `side` of this node.
  bool IsListed(const DepthSystem* node, DepthType side) const;
};

}  // namespace items
