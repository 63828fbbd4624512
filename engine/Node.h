#pragma once
// A node of the scene tree: name, activity, layer, transform, ordered children and
// components. Nodes without a parent are roots of the running scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Node final : public Object {
 public:
  // Creates an active node under `parent`, or a root when parent is null.
  static Node* Create(const std::string& name = "Node", Node* parent = nullptr);
  ~Node() override;

  const std::string& GetName() const { return name; }
  void SetName(const std::string& value) { name = value; }

  // ---- activity and layer ----
  void SetActive(bool value);
  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInHierarchy() const { return activeInHierarchy; }
  int32_t GetLayer() const { return layer; }
  // 0..31; values outside are clamped.
  void SetLayer(int32_t value);
  // Roots marked so survive scene loads.
  void SetDontDestroyOnLoad(bool value) { dontDestroyOnLoad = value; }
  bool IsDontDestroyOnLoad() const;

  // ---- hierarchy ----
  Node* GetParent() const { return parent; }
  Node* GetRoot();
  // Moves under `newParent` (null: a root). With worldPositionStays the world position,
  // rotation and scale are kept as far as the new parent allows.
  void SetParent(Node* newParent, bool worldPositionStays = true);
  int32_t GetChildCount() const { return static_cast<int32_t>(children.size()); }
  // Null when out of range.
  Node* GetChild(int32_t index) const;
  // A copy of the child list, safe to walk while the tree changes.
  std::vector<Node*> GetChildren() const;
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node* ancestor) const;

  // Direct child by exact name, inactive ones included; null when none.
  Node* FindChild(const std::string& childName) const;
  // Slash path from this node ("Body/LeftHand"); null when any step is missing.
  Node* Find(const std::string& path) const;
  // First active node of that name in the running scene, roots in order, hierarchy order.
  static Node* FindInScene(const std::string& nodeName);
  // This node and its descendants in hierarchy order (pre-order).
  void ForEachInHierarchy(const std::function<void(Node*)>& visit, bool includeInactive = true);
  std::vector<Node*> GetDescendants(bool includeInactive = true);

  // ---- transform ----
  Vector3 GetLocalPosition() const { return localPosition; }
  void SetLocalPosition(const Vector3& value);
  // Euler angles in degrees; z turns the picture. Reads back in [0, 360).
  Vector3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& value);
  Vector3 GetLocalScale() const { return localScale; }
  void SetLocalScale(const Vector3& value);
  void SetLocalTransform(const Vector3& position, const Vector3& euler, const Vector3& scale);

  Vector3 GetPosition() const;
  void SetPosition(const Vector3& value);
  Vector3 GetEulerAngles() const;
  void SetEulerAngles(const Vector3& value);
  // Product of the scales up the tree (exact for axis-aligned trees).
  Vector3 GetLossyScale() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector2 TransformVector(const Vector2& local) const;
  Vector2 InverseTransformVector(const Vector2& world) const;
  const Affine2D& GetWorldMatrix() const;
  // Increases whenever this node's world transform may have changed.
  uint64_t GetTransformVersion() const;
  // Increases whenever any node changes parent, so caches of ancestor lookups can tell
  // when they must look again.
  static uint64_t GetHierarchyVersion();

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), true);
    return raw;
  }
  // Adds a component made elsewhere (prefab loading); hooks run when runHooks is set.
  Component* AttachComponent(std::unique_ptr<Component> component, bool runHooks);
  // Deferred removal of one component.
  void RemoveComponent(Component* component);

  int32_t GetComponentCount() const { return static_cast<int32_t>(components.size()); }
  Component* GetComponentAt(int32_t index) const;
  std::vector<Component*> GetAllComponents() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (c->IsDestroyPending()) continue;
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
      if (c->IsDestroyPending()) continue;
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  bool HasComponent() const { return GetComponent<T>() != nullptr; }
  // This node first, then descendants in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    VisitUntil([&](Node* n) { return (found = n->GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachInHierarchy([&](Node* n) {
      for (T* t : n->GetComponents<T>()) out.push_back(t);
    }, includeInactive);
    return out;
  }
  // This node first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent() const {
    std::vector<T*> out;
    for (const Node* n = this; n; n = n->parent) {
      for (T* t : n->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  // ---- cloning ----
  // Copies this subtree with its components and their serialised fields. References that
  // point inside the subtree point at the copies. The copy's hooks run as if created.
  Node* Clone(Node* newParent = nullptr, bool worldPositionStays = false) const;

 protected:
  void DestroyNow() override;

 private:
  friend class Engine;
  friend class Component;
  friend class PhysicsSystem;
  explicit Node(std::string name);

  bool VisitUntil(const std::function<bool(Node*)>& visit, bool includeInactive);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkTransformDirty();
  void RunDestroyHooks();
  void DetachFromParent(std::unique_ptr<Node>& out);
  Node* CloneInto(Node* newParent, CloneContext& ctx, std::vector<std::pair<const Component*, Component*>>& pairs) const;
  std::vector<std::unique_ptr<Node>>& Siblings();

  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool dontDestroyOnLoad = false;
  int32_t layer = 0;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;

  Vector3 localPosition;
  Vector3 localEuler;
  Vector3 localScale{1.0f, 1.0f, 1.0f};
  mutable Affine2D worldMatrix;
  mutable bool worldDirty = true;
  mutable uint64_t transformVersion = 1;
  int32_t physicsParts = 0;  // colliders and bodies of this node registered with the physics system
};

template <class T>
T* FieldTraits<Ref<T>>::ResolveFirst(Node* node) {
  if constexpr (std::is_same_v<T, Node>) {
    return node;
  } else {
    return node->GetComponent<T>();
  }
}

}  // namespace engine
