#pragma once
// Component type descriptions: a name, a factory and the list of serialised fields. Cloning
// copies these fields (references into the cloned subtree are remapped to the copies) and
// prefabs set them by name from JSON.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Node;

// Base of every loadable asset (sprite, texture, clip, prefab, text, font, material).
class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

// Maps source objects to their copies while a subtree is cloned.
class CloneContext {
 public:
  void Map(const Object* source, Object* copy) { map[source] = copy; }
  Object* Find(const Object* source) const {
    auto it = map.find(source);
    return it == map.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map;
};

// What a field needs while it is set from data: assets by path, nodes by path.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Returns null (and the caller logs) when the asset is missing or of another kind.
  virtual std::shared_ptr<Asset> LoadAsset(const std::string& path, const std::type_info& type) = 0;
  // Node references are resolved once the whole tree exists; `path` is relative to the
  // tree's root node ("" is the root itself).
  virtual void DeferNodeRef(const std::string& path, std::function<void(Node*)> assign) = 0;
};

struct FieldInfo {
  std::string name;
  std::function<void(const Component& src, Component& dst, const CloneContext& ctx)> copy;
  // Returns false with a reason when the value does not fit the field.
  std::function<bool(Component& dst, const nlohmann::json& value, LoadContext& ctx, std::string& error)> load;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
      if (t == &other) return true;
    }
    return false;
  }
  const FieldInfo* FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
      for (const FieldInfo& f : t->fields) {
        if (f.name == fieldName) return &f;
      }
    }
    return nullptr;
  }
};

// Registered types by name, for prefabs.
class TypeRegistry {
 public:
  static void Register(const TypeInfo& type);
  template <class T>
  static void Register() { Register(T::StaticType()); }
  static const TypeInfo* Find(const std::string& name);
};

// ---- Field traits: how one field type copies and loads ----

template <class T, class = void>
struct FieldTraits;

namespace detail {
// A number too large for the floating type would become infinity.
template <class T>
bool FitsFloating(double v) {
  return std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
  static void Copy(const T& src, T& dst, const CloneContext&) { dst = src; }
  static bool Load(const nlohmann::json& j, T& dst, LoadContext&, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) { error = "expected true or false"; return false; }
      dst = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      if (!j.is_number_integer()) { error = "expected an integer"; return false; }
      dst = static_cast<T>(j.get<int64_t>());
    } else if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) { error = "expected an integer"; return false; }
      dst = static_cast<T>(j.get<int64_t>());
    } else {
      if (!j.is_number()) { error = "expected a number"; return false; }
      const double v = j.get<double>();
      if (!detail::FitsFloating<T>(v)) { error = "expected a finite number"; return false; }
      dst = static_cast<T>(v);
    }
    return true;
  }
};

template <>
struct FieldTraits<std::string> {
  static void Copy(const std::string& src, std::string& dst, const CloneContext&) { dst = src; }
  static bool Load(const nlohmann::json& j, std::string& dst, LoadContext&, std::string& error) {
    if (!j.is_string()) { error = "expected a string"; return false; }
    dst = j.get<std::string>();
    return true;
  }
};

namespace detail {
// One finite float; false, with the reason, for anything else (a number too large for a
// float among them).
bool LoadFloat(const nlohmann::json& j, float& out, std::string& error);
bool LoadFloats(const nlohmann::json& j, float* out, size_t count, size_t minCount, std::string& error);
}

template <>
struct FieldTraits<Vector2> {
  static void Copy(const Vector2& s, Vector2& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, Vector2& d, LoadContext&, std::string& e) {
    return detail::LoadFloats(j, &d.x, 2, 2, e);
  }
};
template <>
struct FieldTraits<Vector3> {
  static void Copy(const Vector3& s, Vector3& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, Vector3& d, LoadContext&, std::string& e) {
    float v[3] = {0, 0, 0};
    if (!detail::LoadFloats(j, v, 3, 2, e)) return false;
    d = {v[0], v[1], v[2]};
    return true;
  }
};
template <>
struct FieldTraits<Color> {
  static void Copy(const Color& s, Color& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, Color& d, LoadContext&, std::string& e);
};
template <>
struct FieldTraits<Color32> {
  static void Copy(const Color32& s, Color32& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, Color32& d, LoadContext&, std::string& e);
};
template <>
struct FieldTraits<Rect> {
  static void Copy(const Rect& s, Rect& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, Rect& d, LoadContext&, std::string& e) {
    return detail::LoadFloats(j, &d.x, 4, 4, e);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
  }
  static bool Load(const nlohmann::json& j, std::vector<T>& d, LoadContext& ctx, std::string& e) {
    if (!j.is_array()) { e = "expected an array"; return false; }
    d.clear();
    d.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldTraits<T>::Load(j[i], d[i], ctx, e)) {
        e = "item " + std::to_string(i) + ": " + e;
        return false;
      }
    }
    return true;
  }
};

// Assets are shared: a copy points at the same asset.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneContext&) { d = s; }
  static bool Load(const nlohmann::json& j, std::shared_ptr<T>& d, LoadContext& ctx, std::string& e) {
    if (j.is_null()) { d.reset(); return true; }
    if (!j.is_string()) { e = "expected an asset path"; return false; }
    std::shared_ptr<Asset> asset = ctx.LoadAsset(j.get<std::string>(), typeid(T));
    d = std::dynamic_pointer_cast<T>(asset);
    if (!d) { e = "missing asset '" + j.get<std::string>() + "'"; return false; }
    return true;
  }
};

namespace detail {
// Splits "Path/To/Node" or "Path/To/Node:ComponentType" into the two parts.
void SplitRefPath(const std::string& text, std::string& path, std::string& type);
Component* FindComponentByTypeName(Node* node, const std::string& type);
}  // namespace detail

// References: to a node by path, or to a component as "path:TypeName".
template <class T>
struct FieldTraits<Ref<T>> {
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneContext& ctx) {
    T* target = s.Get();
    if (!target) { d = nullptr; return; }
    Object* mapped = ctx.Find(static_cast<const Object*>(target));
    d = mapped ? dynamic_cast<T*>(mapped) : target;
  }
  static bool Load(const nlohmann::json& j, Ref<T>& d, LoadContext& ctx, std::string& e) {
    if (j.is_null()) { d = nullptr; return true; }
    if (!j.is_string()) { e = "expected a node path"; return false; }
    std::string path, type;
    detail::SplitRefPath(j.get<std::string>(), path, type);
    Ref<T>* slot = &d;
    // The owning component outlives the tree build, so the slot stays valid.
    ctx.DeferNodeRef(path, [slot, type](Node* node) {
      if (!node) return;
      if constexpr (std::is_same_v<T, Node>) {
        *slot = node;
      } else {
        Component* c = type.empty() ? nullptr : detail::FindComponentByTypeName(node, type);
        *slot = Ref<T>(dynamic_cast<T*>(c));
        if (!*slot) *slot = ResolveFirst(node);
      }
    });
    return true;
  }
  static T* ResolveFirst(Node* node);
};

template <class T>
struct IsRefField : std::false_type {};
template <class T>
struct IsRefField<Ref<T>> : std::true_type {};
template <class T>
struct IsRefField<std::vector<T>> : IsRefField<T> {};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info(info) {}

  template <class F, class Owner>
  TypeBuilder& Field(const char* name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = name;
    f.copy = [member](const Component& src, Component& dst, const CloneContext& ctx) {
      FieldTraits<F>::Copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, ctx);
    };
    f.load = [member](Component& dst, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
      return FieldTraits<F>::Load(j, static_cast<T&>(dst).*member, ctx, e);
    };
    info.fields.push_back(std::move(f));
    return *this;
  }

  // A field reached through a getter and a setter (for fields whose change has effects).
  template <class F>
  TypeBuilder& Property(const char* name, F (T::*getter)() const, void (T::*setter)(F)) {
    // References resolve after the tree is built, into the field itself: use Field.
    static_assert(!IsRefField<F>::value, "declare Ref fields with Field, not Property");
    FieldInfo f;
    f.name = name;
    f.copy = [getter, setter](const Component& src, Component& dst, const CloneContext& ctx) {
      F value{};
      FieldTraits<F>::Copy((static_cast<const T&>(src).*getter)(), value, ctx);
      (static_cast<T&>(dst).*setter)(value);
    };
    f.load = [setter](Component& dst, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
      F value{};
      if (!FieldTraits<F>::Load(j, value, ctx, e)) return false;
      (static_cast<T&>(dst).*setter)(value);
      return true;
    };
    info.fields.push_back(std::move(f));
    return *this;
  }
  template <class F>
  TypeBuilder& Property(const char* name, const F& (T::*getter)() const, void (T::*setter)(const F&)) {
    static_assert(!IsRefField<F>::value, "declare Ref fields with Field, not Property");
    FieldInfo f;
    f.name = name;
    f.copy = [getter, setter](const Component& src, Component& dst, const CloneContext& ctx) {
      F value{};
      FieldTraits<F>::Copy((static_cast<const T&>(src).*getter)(), value, ctx);
      (static_cast<T&>(dst).*setter)(value);
    };
    f.load = [setter](Component& dst, const nlohmann::json& j, LoadContext& ctx, std::string& e) {
      F value{};
      if (!FieldTraits<F>::Load(j, value, ctx, e)) return false;
      (static_cast<T&>(dst).*setter)(value);
      return true;
    };
    info.fields.push_back(std::move(f));
    return *this;
  }

 private:
  TypeInfo& info;
};

template <class T, class Base>
const TypeInfo& BuildType(const char* name) {
  static TypeInfo info = [name] {
    TypeInfo t;
    t.name = name;
    if constexpr (!std::is_same_v<Base, void>) t.base = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> builder(t);
    T::Reflect(builder);
    return t;
  }();
  return info;
}

}  // namespace engine

// In a component class body: its type description. Define
// `static void Reflect(engine::TypeBuilder<Type>& t)` in the .cpp to list its fields.
#define ENGINE_COMPONENT(Type, BaseType)                                                   \
 public:                                                                                   \
  static const engine::TypeInfo& StaticType() { return engine::BuildType<Type, BaseType>(#Type); } \
  const engine::TypeInfo& GetType() const override { return StaticType(); }               \
  static void Reflect(engine::TypeBuilder<Type>& t);                                       \
                                                                                           \
 private:

// The same for a component without serialised fields of its own.
#define ENGINE_COMPONENT_NO_FIELDS(Type, BaseType)                                         \
 public:                                                                                   \
  static const engine::TypeInfo& StaticType() { return engine::BuildType<Type, BaseType>(#Type); } \
  const engine::TypeInfo& GetType() const override { return StaticType(); }               \
  static void Reflect(engine::TypeBuilder<Type>&) {}                                       \
                                                                                           \
 private:
