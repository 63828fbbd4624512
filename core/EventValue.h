#pragma once
// The parameters of an event: nothing, a bool, an int, an unsigned int, a float, a text, a
// handle to an engine object or to a plain object, or an array of such values.
//
// Reads are typed and safe: reading the wrong type, or past the end of an array, gives the
// fallback value and never touches anything else. Numbers are not converted into one
// another: an int is not read as an unsigned int or a float.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Trackable.h"
#include "engine/Object.h"

namespace core {

class EventValue {
 public:
  using Array = std::vector<EventValue>;
  enum class Type : uint8_t { Null, Bool, Int, UInt, Float, Text, Object, Plain, Array };

  EventValue() = default;
  EventValue(std::nullptr_t) {}                                         // NOLINT
  EventValue(bool v) : value(v) {}                                      // NOLINT
  EventValue(int32_t v) : value(v) {}                                   // NOLINT
  EventValue(uint32_t v) : value(v) {}                                  // NOLINT
  EventValue(float v) : value(v) {}                                     // NOLINT
  EventValue(std::string v) : value(std::move(v)) {}                    // NOLINT
  EventValue(const char* v) : value(std::string(v ? v : "")) {}        // NOLINT
  EventValue(std::string_view v) : value(std::string(v)) {}             // NOLINT
  EventValue(Array v) : value(std::move(v)) {}                          // NOLINT
  template <class T>
  EventValue(const engine::Ref<T>& ref) : value(engine::Ref<engine::Object>(ref)) {}  // NOLINT
  template <class T>
  EventValue(const WeakRef<T>& ref) : value(WeakRef<Trackable>(ref)) {}  // NOLINT
  // Anything else (double, long, size_t, raw pointers) must be converted by the caller, so
  // that the reader's type is chosen on purpose.
  template <class T>
  EventValue(T) = delete;

  // [a, b, c]
  static EventValue MakeArray(std::initializer_list<EventValue> values) { return EventValue(Array(values)); }

  Type GetType() const { return static_cast<Type>(value.index()); }
  // "null", "bool", "int", "uint", "float", "text", "object", "plain", "array".
  const char* TypeName() const;
  static const char* TypeName(Type type);
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsBool() const { return GetType() == Type::Bool; }
  bool IsInt() const { return GetType() == Type::Int; }
  bool IsUInt() const { return GetType() == Type::UInt; }
  bool IsFloat() const { return GetType() == Type::Float; }
  bool IsText() const { return GetType() == Type::Text; }
  bool IsObject() const { return GetType() == Type::Object; }
  bool IsPlain() const { return GetType() == Type::Plain; }
  bool IsArray() const { return GetType() == Type::Array; }

  std::optional<bool> TryBool() const { return TryAs<bool>(); }
  std::optional<int32_t> TryInt() const { return TryAs<int32_t>(); }
  std::optional<uint32_t> TryUInt() const { return TryAs<uint32_t>(); }
  std::optional<float> TryFloat() const { return TryAs<float>(); }
  std::optional<std::string> TryText() const { return TryAs<std::string>(); }

  bool AsBool(bool fallback = false) const { return TryBool().value_or(fallback); }
  int32_t AsInt(int32_t fallback = 0) const { return TryInt().value_or(fallback); }
  uint32_t AsUInt(uint32_t fallback = 0) const { return TryUInt().value_or(fallback); }
  float AsFloat(float fallback = 0.0f) const { return TryFloat().value_or(fallback); }
  // The text, or an empty text.
  const std::string& AsText() const;
  // The engine object when it is a T and still alive, else null.
  template <class T = engine::Object>
  engine::Ref<T> AsRef() const {
    if (const auto* r = std::get_if<engine::Ref<engine::Object>>(&value)) return r->template As<T>();
    return {};
  }
  // The plain object when it is a T and still alive, else null.
  template <class T = Trackable>
  WeakRef<T> AsWeak() const {
    if (const auto* r = std::get_if<WeakRef<Trackable>>(&value)) return r->template As<T>();
    return {};
  }
  // The elements, or an empty array.
  const Array& AsArray() const;

  // Array length; 0 for anything that is not an array.
  size_t Size() const;
  // Element `index` of an array; a null value past the end or when this is not an array.
  const EventValue& At(size_t index) const;
  const EventValue& operator[](size_t index) const { return At(index); }

  // Same type and value; engine and plain handles compare by the object they read.
  bool operator==(const EventValue& other) const { return value == other.value; }

  // For log lines: null, true, 3, 3u, 0.5, "text", object#12, plain, [a, b].
  std::string ToString() const;

 private:
  template <class T>
  std::optional<T> TryAs() const {
    if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
  }

  // Alternatives in the order of Type.
  std::variant<std::monostate, bool, int32_t, uint32_t, float, std::string,
               engine::Ref<engine::Object>, WeakRef<Trackable>, Array>
      value;
};

}  // namespace core
