#pragma once
// A rope's hinge as items of other families re-anchor it (the stethoscope box unfolding):
// they reach it through this face, found by a checked cast, as the rope lives in the play
// family.
namespace items {

class RopeJoint {
 public:
  virtual ~RopeJoint() = default;
  // Re-anchors the chain at its target: the hinge is disabled and enabled again; nothing
  // without one.
  virtual void ResetJoint() = 0;
};

}  // namespace items
