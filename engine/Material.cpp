/*
 * Resolves shader names to shared Shader objects and stores the parameters that materials carry. A
 * Material built from a name gets its shader through Shader::Find, which builds a shader once per
 * name and hands the same object to later callers. Parameters sit in small lists, one per value
 * type, and a getter falls back to a default when the name is absent. Global floats and colours
 * live in a separate process-wide table, which the per-material getters do not consult.
 */
#include "engine/Material.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"

namespace engine {
namespace {

struct KnownShader {
  const char* name;
  ShaderKind kind;
};

// A name must match one of these exactly, case included; Find marks anything else unsupported and
// gives it the Default kind.
constexpr KnownShader kKnownShaders[] = {
    {"Sprites/Default", ShaderKind::Default},     {"UI/Default", ShaderKind::Default},
    {"Unlit/Texture", ShaderKind::Default},       {"Sprites/Lit", ShaderKind::Lit},
    {"Sprites/FillLit", ShaderKind::FillLit},     {"Sprites/WaterLit", ShaderKind::WaterLit},
    {"Sprites/WaterFillLit", ShaderKind::WaterFillLit}, {"Custom/UIGrey", ShaderKind::Grey},
    {"Custom/Blur", ShaderKind::Blur},           {"Sprites/Fill", ShaderKind::Fill},
};

// Holds a strong reference to each shader found, so a shader outlives the materials that use it.
struct ShaderTable {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
  std::unordered_set<std::string> reported;
};

ShaderTable& Shaders() {
  static ShaderTable table;
  return table;
}

struct GlobalTable {
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, Color> colors;
};

GlobalTable& Globals() {
  static GlobalTable table;
  return table;
}

// A linear search. The pointer leads into the vector, so it may dangle once SetIn adds an entry.
template <class T>
const T* FindIn(const std::vector<std::pair<std::string, T>>& table, const std::string& key) {
  for (const auto& [k, v] : table) {
    if (k == key) return &v;
  }
  return nullptr;
}

template <class T>
void SetIn(std::vector<std::pair<std::string, T>>& table, const std::string& key, T value) {
  for (auto& [k, v] : table) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  table.emplace_back(key, std::move(value));
}

}  // namespace

Shader::Shader(std::string shaderName, ShaderKind shaderKind, bool isSupported)
    : kind(shaderKind), supported(isSupported) {
  // name belongs to a base class, so the initialiser list cannot set it.
  name = std::move(shaderName);
}

std::shared_ptr<Shader> Shader::Find(const std::string& shaderName) {
  ShaderTable& table = Shaders();
  // Held for the whole lookup, so two threads asking for a new name cannot build two shaders for
  // it.
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.shaders.find(shaderName);
  // Unknown names are cached as well, so a repeated lookup returns the same object without a
  // second warning.
  if (it != table.shaders.end()) return it->second;
  ShaderKind kind = ShaderKind::Default;
  bool supported = false;
  for (const KnownShader& known : kKnownShaders) {
    if (shaderName == known.name) {
      kind = known.kind;
      supported = true;
      break;
    }
  }
  if (!supported && table.reported.insert(shaderName).second) {
    Log::Warning("Shader '%s' is unknown; drawn as Sprites/Default", shaderName.c_str());
  }
  auto shader = std::make_shared<Shader>(shaderName, kind, supported);
  table.shaders.emplace(shaderName, shader);
  return shader;
}

Material::Material(const std::string& shaderName) : shader(Shader::Find(shaderName)) {}

Material::Material(std::shared_ptr<Shader> value) : shader(std::move(value)) {
  // Keeps shader non-null, which GetShaderName and GetShaderKind rely on when they dereference it.
  if (!shader) shader = Shader::Find("Sprites/Default");
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
  return std::make_shared<Material>(shaderName);
}

const std::shared_ptr<Material>& Material::GetDefaultSprite() {
  // Built once, on the first call. A parameter set on it shows in everything that shares this
  // material.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>("Sprites/Default");
    m->name = "Sprites-Default";
    return m;
  }();
  return material;
}

void Material::SetShader(std::shared_ptr<Shader> value) {
  if (!value) {
    Log::Warning("Material '%s': null shader ignored", name.c_str());
    return;
  }
  shader = std::move(value);
}

bool Material::HasProperty(const std::string& property) const {
  // A stored null texture still counts, because FindIn returns the address of the entry and not
  // its value.
  return FindIn(floats, property) || FindIn(colors, property) || FindIn(textures, property);
}

float Material::GetFloat(const std::string& property, float fallback) const {
  const float* v = FindIn(floats, property);
  return v ? *v : fallback;
}

void Material::SetFloat(const std::string& property, float value) { SetIn(floats, property, value); }

Color Material::GetColor(const std::string& property) const {
  const Color* v = FindIn(colors, property);
  return v ? *v : Color::White();
}

void Material::SetColor(const std::string& property, const Color& value) { SetIn(colors, property, value); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  const std::shared_ptr<Texture>* v = FindIn(textures, property);
  return v ? *v : nullptr;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
  SetIn(textures, property, std::move(value));
}

void Material::SetGlobalFloat(const std::string& property, float value) { Globals().floats[property] = value; }

float Material::GetGlobalFloat(const std::string& property) {
  auto& t = Globals().floats;
  // find, unlike operator[], adds no entry when the property is missing.
  auto it = t.find(property);
  return it == t.end() ? 0.0f : it->second;
}

void Material::SetGlobalColor(const std::string& property, const Color& value) { Globals().colors[property] = value; }

Color Material::GetGlobalColor(const std::string& property) {
  auto& t = Globals().colors;
  auto it = t.find(property);
  return it == t.end() ? Color::White() : it->second;
}

void Material::ResetGlobals() {
  Globals().floats.clear();
  Globals().colors.clear();
}

}  // namespace engine
