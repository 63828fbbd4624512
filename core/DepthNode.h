#pragma once
// What the depth manager needs of a node of the depth-ordering trees. The item framework's
// DepthSystem implements it; a layer root is such a node without an item.
#include <cstdint>

#include "core/Trackable.h"

namespace core {

// The side of its parent node a node sorts on: front and ahead toward the viewer, behind
// and back away from it.
enum class DepthType : int32_t {
  Front = 0,
  Ahead = 1,
  Behind = 2,
  Back = 3,
};

class IDepthNode : public Trackable {
 public:
  ~IDepthNode() override = default;

  // Makes `node` the base node of this node and of every node below it.
  virtual void SetBaseNode(IDepthNode* node) = 0;
  // Makes `node` a child of this node on the side `depthType`.
  virtual void AddChildNode(IDepthNode* node, DepthType depthType, bool isForceFront) = 0;
  // Re-sorts the whole tree below this node, which must be a root.
  virtual void SortSelf(bool needUpdatePosition) = 0;
};

}  // namespace core
