/*
 * Holds the name-to-type registry and the JSON loaders shared by the field traits. The loaders
 * check the value's form before converting it and return false with a reason on a mismatch, which
 * the caller passes on. The remaining helpers serve component references: one splits the text into
 * path and type, the other finds the component on the resolved node.
 */
#include "engine/Reflect.h"

#include <cstdio>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registering works even from another static
// object's initialiser.
std::unordered_map<std::string, const TypeInfo*>& Registry() {
  static std::unordered_map<std::string, const TypeInfo*> registry;
  return registry;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHex(const std::string& text, uint8_t out[4]) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha stays opaque for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
  out[3] = 255;
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    unsigned value = 0;
    if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &value) != 1) return false;
    out[i] = static_cast<uint8_t>(value);
  }
  return true;
}

}  // namespace

// Stores the address, so the TypeInfo must stay alive and in place. A second type of the same name
// replaces the first.
void TypeRegistry::Register(const TypeInfo& type) { Registry()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

namespace detail {

bool LoadFloat(const nlohmann::json& j, float& out, std::string& error) {
  if (!j.is_number()) { error = "expected a number"; return false; }
  // Read as double so that the range is checked before narrowing: 1e39 is refused here, where a
  // float would overflow.
  const double v = j.get<double>();
  if (!FitsFloating<float>(v)) { error = "expected a finite number"; return false; }
  out = static_cast<float>(v);
  return true;
}

// Slots without a supplied number keep the caller's values, so callers preset their defaults. A
// failure partway can leave earlier slots written.
bool LoadFloats(const nlohmann::json& j, float* out, size_t count, size_t minCount, std::string& error) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > count) {
      error = "expected " + std::to_string(minCount) + (minCount == count ? "" : " to " + std::to_string(count)) + " numbers";
      return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) { error = "expected numbers"; return false; }
      if (!LoadFloat(j[i], out[i], error)) return false;
    }
    return true;
  }
  if (j.is_object()) {
    static const char* names[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < count && i < 4; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) {
        // With count 3 and minCount 2, an object without z passes, while one without y fails with
        // "missing 'y'".
        if (i < minCount) { error = std::string("missing '") + names[i] + "'"; return false; }
        continue;
      }
      if (!it->is_number()) { error = "expected numbers"; return false; }
      if (!LoadFloat(*it, out[i], error)) return false;
    }
    return true;
  }
  error = "expected an array of numbers";
  return false;
}

// "Model:SpriteRenderer" splits into "Model" and "SpriteRenderer"; without a colon the type comes
// back empty. The last colon decides.
void SplitRefPath(const std::string& text, std::string& path, std::string& type) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    path = text;
    type.clear();
  } else {
    path = text.substr(0, colon);
    type = text.substr(colon + 1);
  }
}

Component* FindComponentByTypeName(Node* node, const std::string& type) {
  for (Component* c : node->GetAllComponents()) {
    // Walks up the base types, so a base type's name also matches a derived component. The first
    // match in the node's component order wins.
    for (const TypeInfo* t = &c->GetType(); t; t = t->base) {
      if (t->name == type) return c;
    }
  }
  return nullptr;
}

}  // namespace detail

// Colours: [r, g, b(, a)] floats 0..1, or "#RRGGBB(AA)".
bool FieldTraits<Color>::Load(const nlohmann::json& j, Color& d, LoadContext&, std::string& e) {
  if (j.is_string()) {
    uint8_t c[4];
    if (!ParseHex(j.get<std::string>(), c)) { e = "expected a colour like #RRGGBB or #RRGGBBAA"; return false; }
    d = Color(Color32(c[0], c[1], c[2], c[3]));
    return true;
  }
  // Alpha is preset to 1, so three numbers give an opaque colour.
  float v[4] = {0, 0, 0, 1};
  if (!detail::LoadFloats(j, v, 4, 3, e)) return false;
  d = {v[0], v[1], v[2], v[3]};
  return true;
}

// 8-bit colours: [r, g, b(, a)] integers 0..255, or "#RRGGBB(AA)".
bool FieldTraits<Color32>::Load(const nlohmann::json& j, Color32& d, LoadContext&, std::string& e) {
  if (j.is_string()) {
    uint8_t c[4];
    if (!ParseHex(j.get<std::string>(), c)) { e = "expected a colour like #RRGGBB or #RRGGBBAA"; return false; }
    d = Color32(c[0], c[1], c[2], c[3]);
    return true;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) { e = "expected 3 or 4 integers 0..255"; return false; }
  uint8_t c[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < j.size(); ++i) {
    // The range is tested before the cast because 256 would wrap to 0 in a byte. A value written
    // as 1.0 is refused too, as it is not a JSON integer.
    if (!j[i].is_number_integer() || j[i].get<int64_t>() < 0 || j[i].get<int64_t>() > 255) {
      e = "expected integers 0..255";
      return false;
    }
    c[i] = static_cast<uint8_t>(j[i].get<int64_t>());
  }
  d = Color32(c[0], c[1], c[2], c[3]);
  return true;
}

}  // namespace engine
