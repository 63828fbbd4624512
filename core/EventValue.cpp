/*
 * Reads and prints the variant behind an event parameter. The readers test the held type first and
 * return a reference either into the value or to a shared fallback; Size and At build on AsArray
 * and so need no type check of their own. ToString switches on the variant's index, which is why
 * Type and the alternatives must keep the same order.
 */
#include "core/EventValue.h"

#include <cstdio>
#include <cstdlib>

namespace core {

namespace {
// Returned by reference on a mismatch, so they need static storage; a local would dangle once the
// reader returned.
const std::string kEmptyText;
const EventValue::Array kEmptyArray;
const EventValue kNull;
}  // namespace

const char* EventValue::TypeName(Type type) {
  switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::UInt: return "uint";
    case Type::Float: return "float";
    case Type::Text: return "text";
    case Type::Object: return "object";
    case Type::Plain: return "plain";
    case Type::Array: return "array";
  }
  return "unknown";
}

const char* EventValue::TypeName() const { return TypeName(GetType()); }

const std::string& EventValue::AsText() const {
  if (const auto* v = std::get_if<std::string>(&value)) return *v;
  return kEmptyText;
}

const EventValue::Array& EventValue::AsArray() const {
  if (const auto* v = std::get_if<Array>(&value)) return *v;
  return kEmptyArray;
}

size_t EventValue::Size() const { return AsArray().size(); }

const EventValue& EventValue::At(size_t index) const {
  const Array& array = AsArray();
  // A null value has size 0, so chained reads such as v[2][0] stay null when v is too short or not
  // an array.
  return index < array.size() ? array[index] : kNull;
}

std::string EventValue::ToString() const {
  switch (GetType()) {
    case Type::Null: return "null";
    case Type::Bool: return std::get<bool>(value) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<int32_t>(value));
    case Type::UInt: return std::to_string(std::get<uint32_t>(value)) + "u";
    case Type::Float: {
      // Shortest form that reads back as the same float.
      char text[32];
      float f = std::get<float>(value);
      // Nine significant digits are enough to read any finite float back exactly. 0.5 stops at
      // precision 1 as "0.5"; NaN equals nothing, so it goes through all nine rounds and keeps the
      // last text.
      for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) break;
      }
      return text;
    }
    case Type::Text: return "\"" + std::get<std::string>(value) + "\"";
    case Type::Object: {
      const engine::Object* object = std::get<engine::Ref<engine::Object>>(value).Get();
      return object ? "object#" + std::to_string(object->GetInstanceID()) : "object(null)";
    }
    case Type::Plain: return std::get<WeakRef<Trackable>>(value) ? "plain" : "plain(null)";
    case Type::Array: {
      std::string text = "[";
      const Array& array = std::get<Array>(value);
      for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) text += ", ";
        // Recurses, so nested arrays print in full: [1, [2u, null]].
        text += array[i].ToString();
      }
      return text + "]";
    }
  }
  return "?";
}

}  // namespace core
