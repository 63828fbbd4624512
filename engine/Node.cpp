/*
 * Maintains the node tree: ownership, active state, transforms, components, cloning and
 * destruction. A node is owned by its parent's child list or, without a parent, by the engine's
 * root list; raw pointers elsewhere own nothing. Transform setters write local values and mark the
 * subtree dirty, and GetWorldMatrix rebuilds on demand. Changes of activity run the component
 * hooks down the tree. Since hooks can change the tree or the node itself, the loops that run them
 * work on copied lists and test the state again afterwards.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"

namespace engine {
namespace {

float NormaliseAngle(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360; this brings it back to 0. An
  // ordinary case is -90, which becomes 270.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Used where a parent's scale may be 0; the local scale then becomes 0 instead of infinity.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// Counts successful SetParent calls across all nodes. Creating, reordering or destroying nodes
// does not change it.
uint64_t hierarchyVersion = 1;

}  // namespace

Node::Node(std::string name) : name(std::move(name)) {}

// Calls no OnDestroy itself; DestroyNow runs the hooks before it lets go of the node.
Node::~Node() {
  // Children and components go first, while this node still exists for them.
  components.clear();
  children.clear();
}

Node* Node::Create(const std::string& name, Node* parent) {
  Engine& engine = Engine::Get();
  std::unique_ptr<Node> owned(new Node(name));
  Node* raw = owned.get();
  if (parent) {
    raw->parent = parent;
    // Copied directly, with no hooks to run, as a new node has no components yet.
    raw->activeInHierarchy = parent->activeInHierarchy;
    parent->children.push_back(std::move(owned));
  } else {
    engine.roots.push_back(std::move(owned));
  }
  return raw;
}

// The list that owns this node, chosen by the current parent. Code that changes parent must
// therefore detach first and call this again afterwards.
std::vector<std::unique_ptr<Node>>& Node::Siblings() {
  return parent ? parent->children : Engine::Get().roots;
}

// ---- activity ----

void Node::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // activeSelf is the node's own switch, while activeInHierarchy also needs each ancestor to be
  // on. A root counts as having an active parent.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf && parentActive;
  // An unchanged result ends the walk, because the descendants depend on this node only through
  // activeInHierarchy. Switching on a node under an inactive parent stops here.
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  if (now) {
    // Iterates over a copy, so a hook that attaches a component does not invalidate the loop.
    for (Component* c : GetAllComponents()) {
      if (c->destroyStarted) continue;
      c->RunAwake();
      // Tested again because RunAwake may have disabled the component or deactivated the node.
      if (c->enabled && activeInHierarchy) c->RunEnable();
    }
  } else {
    for (Component* c : GetAllComponents()) c->RunDisable();
  }
  // Passes the current field and not `now`, since a hook above may have switched the node again.
  for (Node* child : GetChildren()) child->UpdateActiveInHierarchy(activeInHierarchy);
}

void Node::SetLayer(int32_t value) {
  // Out-of-range layers are pulled in and not rejected: 40 becomes 31 and -1 becomes 0.
  const int32_t clamped = std::clamp(value, 0, 31);
  if (clamped == layer) return;
  layer = clamped;
  if (physicsParts > 0) PhysicsSystem::NodeChanged(this);
}

bool Node::IsDontDestroyOnLoad() const {
  // Only the root's flag decides; the same flag on a node further down has no effect while it has
  // a parent.
  const Node* n = this;
  while (n->parent) n = n->parent;
  return n->dontDestroyOnLoad;
}

// ---- hierarchy ----

Node* Node::GetRoot() {
  Node* n = this;
  while (n->parent) n = n->parent;
  return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
  // Starts at the node itself, so a node counts as its own child. SetParent relies on this to
  // refuse a node as its own parent.
  for (const Node* n = this; n; n = n->parent) {
    if (n == ancestor) return true;
  }
  return false;
}

// Hands ownership to out but leaves parent as it was. If the node is not in its list, out is left
// untouched, which callers see as null.
void Node::DetachFromParent(std::unique_ptr<Node>& out) {
  // From the back: teardown and most removals take the newest nodes first.
  auto& list = Siblings();
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].get() == this) {
      // Must come before erase, which would otherwise delete the node.
      out = std::move(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  // Without this test the node would end up owned by its own subtree, cut off from the roots.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '%s' cannot move under its own descendant '%s'", name.c_str(), newParent->name.c_str());
    return;
  }
  Vector3 worldPosition, worldEuler, worldScale;
  // The world pose has to be read now, while the getters still walk the old parent chain.
  if (worldPositionStays) {
    worldPosition = GetPosition();
    worldEuler = GetEulerAngles();
    worldScale = GetLossyScale();
  }
  std::unique_ptr<Node> self;
  DetachFromParent(self);
  if (!self) return;
  // Must sit between the detach and the push, since Siblings picks its list by parent. The node
  // goes to the end of the new list.
  parent = newParent;
  ++hierarchyVersion;
  Siblings().push_back(std::move(self));
  if (worldPositionStays) {
    if (parent) {
      localPosition = parent->InverseTransformPoint(worldPosition);
      Vector3 pe = parent->GetEulerAngles();
      // World angles are plain sums along the chain, so subtraction recovers the local one: world
      // 90 under a parent at 30 gives 60.
      localEuler = {worldEuler.x - pe.x, worldEuler.y - pe.y, worldEuler.z - pe.z};
      Vector3 ps = parent->GetLossyScale();
      // World scale 6 under a parent scale of 2 gives a local scale of 3.
      localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)};
    } else {
      localPosition = worldPosition;
      localEuler = worldEuler;
      localScale = worldScale;
    }
  }
  // Needed even when the local values stay the same, because the new parent changes the world
  // matrix.
  MarkTransformDirty();
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

Node* Node::GetChild(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(children.size())) return nullptr;
  return children[static_cast<size_t>(index)].get();
}

// A snapshot of non-owning pointers, which lets callers change the child list while they loop.
std::vector<Node*> Node::GetChildren() const {
  std::vector<Node*> out;
  out.reserve(children.size());
  for (const auto& c : children) out.push_back(c.get());
  return out;
}

int32_t Node::GetSiblingIndex() const {
  // The cast only gives access to the non-const Siblings; the list is just read.
  const auto& list = const_cast<Node*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int32_t>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int32_t index) {
  auto& list = Siblings();
  int32_t current = GetSiblingIndex();
  if (current < 0) return;
  // The index is the final position. In A B C D, moving B to 2 first leaves A C D and then gives A
  // C B D.
  index = std::clamp(index, 0, static_cast<int32_t>(list.size()) - 1);
  if (index == current) return;
  std::unique_ptr<Node> self = std::move(list[static_cast<size_t>(current)]);
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int32_t>(Siblings().size()) - 1); }

Node* Node::FindChild(const std::string& childName) const {
  for (const auto& c : children) {
    // The first match in sibling order wins. Inactive children are found, but those already being
    // destroyed are not.
    if (c->name == childName && !c->destroyStarted) return c.get();
  }
  return nullptr;
}

Node* Node::Find(const std::string& path) const {
  const Node* n = this;
  size_t start = 0;
  // Allowing start to equal the size handles a trailing slash: "a/b/" ends with an empty part,
  // which is skipped. An empty path returns this node.
  while (n && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) n = n->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindInScene(const std::string& nodeName) {
  Engine& engine = Engine::Get();
  size_t slash = nodeName.find('/');
  std::vector<Node*> rootList;
  for (const auto& r : engine.roots) rootList.push_back(r.get());
  // With a slash, the first part must name an active root and the rest is a path below it. Roots
  // that share the name are tried in turn.
  if (slash != std::string::npos) {
    std::string first = nodeName.substr(0, slash);
    for (Node* r : rootList) {
      if (r->name != first || !r->activeInHierarchy) continue;
      Node* found = r->Find(nodeName.substr(slash + 1));
      if (found && found->activeInHierarchy) return found;
    }
    return nullptr;
  }
  Node* found = nullptr;
  for (Node* r : rootList) {
    // Without a slash, searches depth first through active nodes only, one root after another.
    if (r->VisitUntil([&](Node* n) {
          if (n->name == nodeName && !n->destroyStarted) found = n;
          return found != nullptr;
        }, false)) {
      return found;
    }
  }
  return nullptr;
}

bool Node::VisitUntil(const std::function<bool(Node*)>& visit, bool includeInactive) {
  // Skips the whole subtree, as nothing below an inactive node is active in the hierarchy.
  if (!includeInactive && !activeInHierarchy) return false;
  if (visit(this)) return true;
  // The size is read on each turn, so children that visit appends are visited as well.
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->VisitUntil(visit, includeInactive)) return true;
  }
  return false;
}

void Node::ForEachInHierarchy(const std::function<void(Node*)>& visit, bool includeInactive) {
  // Returning false each time keeps the walk going to the end.
  VisitUntil([&](Node* n) {
    visit(n);
    return false;
  }, includeInactive);
}

std::vector<Node*> Node::GetDescendants(bool includeInactive) {
  std::vector<Node*> out;
  ForEachInHierarchy([&](Node* n) { out.push_back(n); }, includeInactive);
  return out;
}

// ---- transform ----

void Node::MarkTransformDirty() {
  // A collider's node that turns dirty is queued for the physics sync; one dirty already is
  // queued still (the sync reads its matrix, which cleans it).
  if (physicsParts > 0) PhysicsSystem::NodeChanged(this);
  if (worldDirty) {
    // Descendants of a dirty node are dirty already, but a version bump is still due.
    ++transformVersion;
    // Stopping here is enough for descendants too, because GetTransformVersion adds up the
    // versions of the ancestors.
    return;
  }
  worldDirty = true;
  ++transformVersion;
  for (auto& c : children) c->MarkTransformDirty();
}

const Affine2D& Node::GetWorldMatrix() const {
  if (worldDirty) {
    // Only the z angle turns the node; x and y are stored and reported but do not enter the
    // matrix.
    Affine2D local = Affine2D::TRS(localPosition, localEuler.z, localScale);
    // The parent is brought up to date first, so a clean node never sits below a dirty one.
    // MarkTransformDirty depends on that when it stops early.
    worldMatrix = parent ? parent->GetWorldMatrix() * local : local;
    worldDirty = false;
  }
  return worldMatrix;
}

uint64_t Node::GetHierarchyVersion() { return hierarchyVersion; }

// Sums the counters up to the root, so moving an ancestor changes the result as well. After a
// change of parent the sum covers other nodes and could match an old one, so a cache should
// compare GetHierarchyVersion too.
uint64_t Node::GetTransformVersion() const {
  uint64_t v = 0;
  for (const Node* n = this; n; n = n->parent) v += n->transformVersion;
  return v;
}

void Node::SetLocalPosition(const Vector3& value) {
  localPosition = value;
  MarkTransformDirty();
}

// Angles are stored as given and wrapped only on reading: a stored -90 reads as 270.
Vector3 Node::GetLocalEulerAngles() const {
  return {NormaliseAngle(localEuler.x), NormaliseAngle(localEuler.y), NormaliseAngle(localEuler.z)};
}

void Node::SetLocalEulerAngles(const Vector3& value) {
  localEuler = value;
  MarkTransformDirty();
}

void Node::SetLocalScale(const Vector3& value) {
  localScale = value;
  MarkTransformDirty();
}

// Marks the subtree dirty once, where three separate setters would do it three times.
void Node::SetLocalTransform(const Vector3& position, const Vector3& euler, const Vector3& scale) {
  localPosition = position;
  localEuler = euler;
  localScale = scale;
  MarkTransformDirty();
}

Vector3 Node::GetPosition() const {
  const Affine2D& m = GetWorldMatrix();
  return {m.tx, m.ty, m.tz};
}

void Node::SetPosition(const Vector3& value) {
  // Under a parent whose x or y scale is 0, the inverse gives 0 for local x and y whatever the
  // value.
  localPosition = parent ? parent->InverseTransformPoint(value) : value;
  MarkTransformDirty();
}

Vector3 Node::GetEulerAngles() const {
  Vector3 sum = localEuler;
  // Adds the raw angles and wraps at the end: 350 under a parent at 20 gives 10.
  for (const Node* n = parent; n; n = n->parent) sum += n->localEuler;
  return {NormaliseAngle(sum.x), NormaliseAngle(sum.y), NormaliseAngle(sum.z)};
}

void Node::SetEulerAngles(const Vector3& value) {
  Vector3 pe = parent ? parent->GetEulerAngles() : Vector3();
  // May be stored outside 0..360: 10 under a parent at 350 is kept as -340 and reads as 20.
  localEuler = {value.x - pe.x, value.y - pe.y, value.z - pe.z};
  MarkTransformDirty();
}

Vector3 Node::GetLossyScale() const {
  Vector3 s = localScale;
  // Multiplies the scales and ignores rotation, so under a turned parent with uneven scale it can
  // differ from what the world matrix does.
  for (const Node* n = parent; n; n = n->parent) s = Vector3::Scale(s, n->localScale);
  return s;
}

Vector3 Node::TransformPoint(const Vector3& local) const { return GetWorldMatrix().Apply(local); }

Vector3 Node::InverseTransformPoint(const Vector3& world) const {
  // The inverse is computed on each call and not cached; for many points, take it once and apply
  // it to each.
  return GetWorldMatrix().Inverse().Apply(world);
}

Vector2 Node::TransformVector(const Vector2& local) const { return GetWorldMatrix().ApplyVector(local); }

Vector2 Node::InverseTransformVector(const Vector2& world) const {
  return GetWorldMatrix().Inverse().ApplyVector(world);
}

// ---- components ----

Component* Node::AttachComponent(std::unique_ptr<Component> component, bool runHooks) {
  if (!component) return nullptr;
  Component* raw = component.get();
  // Set before the hooks run, so they can reach their node.
  raw->node = this;
  components.push_back(std::move(component));
  // Registered even when the node is inactive or runHooks is false. The flag is what makes the
  // static_cast valid.
  if (raw->isBehaviour) Engine::Get().RegisterBehaviour(static_cast<Behaviour*>(raw));
  // On an inactive node the hooks wait until UpdateActiveInHierarchy switches it on.
  if (runHooks && activeInHierarchy && !destroyStarted) {
    raw->RunAwake();
    if (raw->enabled && activeInHierarchy && !raw->destroyStarted) raw->RunEnable();
  }
  return raw;
}

void Node::RemoveComponent(Component* component) {
  // A component of another node is ignored. The list is not changed here; the removal is left to
  // Object::Destroy.
  if (component && component->node == this) Object::Destroy(component);
}

Component* Node::GetComponentAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(components.size())) return nullptr;
  return components[static_cast<size_t>(index)].get();
}

std::vector<Component*> Node::GetAllComponents() const {
  std::vector<Component*> out;
  out.reserve(components.size());
  for (const auto& c : components) out.push_back(c.get());
  return out;
}

// ---- cloning ----

Node* Node::CloneInto(Node* newParent, CloneContext& ctx,
                      std::vector<std::pair<const Component*, Component*>>& pairs) const {
  // First pass of cloning: builds the nodes and blank components and records old-to-new pairs in
  // ctx. Field values follow in Clone, once the whole subtree is mapped, so that references
  // between its members can be redirected.
  Node* copy = Node::Create(name, newParent);
  copy->layer = layer;
  copy->localPosition = localPosition;
  copy->localEuler = localEuler;
  copy->localScale = localScale;
  copy->activeSelf = activeSelf;
  // Keeps the copy asleep while it is being built; Clone wakes it at the end.
  copy->activeInHierarchy = false;
  ctx.Map(this, copy);
  for (const auto& c : components) {
    if (c->destroyStarted) continue;
    const TypeInfo& type = c->GetType();
    // A type without a create function is logged and left out, and the rest of the node is still
    // cloned.
    if (!type.create) {
      Log::Error("Clone: component type %s of '%s' cannot be created", type.name.c_str(), name.c_str());
      continue;
    }
    Component* made = copy->AttachComponent(type.create(), false);
    ctx.Map(c.get(), made);
    pairs.emplace_back(c.get(), made);
  }
  for (const auto& child : children) {
    if (child->destroyStarted) continue;
    child->CloneInto(copy, ctx, pairs);
  }
  return copy;
}

Node* Node::Clone(Node* newParent, bool worldPositionStays) const {
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  Node* copy = CloneInto(nullptr, ctx, pairs);
  bool wantActive = copy->activeSelf;
  // Switched off so that SetParent below cannot run hooks early, and so that SetActive at the end
  // sees a change.
  copy->activeSelf = false;
  for (auto& [src, dst] : pairs) {
    // A copy that throws a standard exception leaves its component partly filled, but the others
    // are still copied.
    try {
      dst->CopyFrom(*src, ctx);
    } catch (const std::exception& e) {
      Log::Error("Clone: copying %s threw: %s", src->GetType().name.c_str(), e.what());
    }
  }
  // Without a new parent the clone takes the source's world pose, whatever worldPositionStays
  // says.
  if (!newParent) {
    copy->localPosition = GetPosition();
    copy->localEuler = GetEulerAngles();
    copy->localScale = GetLossyScale();
  } else if (worldPositionStays) {
    copy->localPosition = GetPosition();
    copy->localEuler = GetEulerAngles();
    copy->localScale = GetLossyScale();
    // The world pose was just written as a root's local values, so SetParent can convert it to the
    // new parent's space.
    copy->SetParent(newParent, true);
  } else {
    copy->SetParent(newParent, false);
  }
  copy->MarkTransformDirty();
  copy->activeInHierarchy = false;
  copy->SetActive(wantActive);
  return copy;
}

// ---- destruction ----

void Node::RunDestroyHooks() {
  // Set before any hook runs, so a DestroyNow from inside a hook returns at once instead of
  // starting over.
  destroyStarted = true;
  destroyPending = true;
  // Children finish before this node's own components, so their hooks still find the parent's
  // components undestroyed.
  for (Node* child : GetChildren()) {
    if (!child->destroyStarted) child->RunDestroyHooks();
  }
  for (Component* c : GetAllComponents()) {
    if (c->destroyStarted) continue;
    c->destroyStarted = true;
    c->destroyPending = true;
    // Hooks are paired: disabling only follows a delivered enable, and OnDestroy only a component
    // that was awakened.
    if (c->enableDelivered) c->RunDisable();
    if (c->awakeCalled) c->SafeCall("OnDestroy", &Component::OnDestroy);
  }
}

void Node::DestroyNow() {
  if (destroyStarted) return;
  // Runs while the node is still in the tree, so hooks can reach its parent and siblings. After
  // DestroyNow detaches the node, pointers to it or its subtree are invalid.
  RunDestroyHooks();
  std::unique_ptr<Node> self;
  DetachFromParent(self);
  // `self` frees the subtree here
}

}  // namespace engine
