#pragma once
// Materials: a named shader and named float, colour and texture parameters, plus a global
// table of floats and colours that every material reads. The renderer knows these shaders:
//   "Sprites/Default", "UI/Default", "Unlit/Texture"  the texture times the colour
//   "Sprites/Lit"           also multiplied by the global colour "_SceneLightColor"
//   "Sprites/FillLit"       lit; only texels whose texture v (0 at the bottom of the
//                           texture) lies in [_StartY, _StartY + _TotalY * _Fill] are drawn
//   "Sprites/Fill"          the same fill, unlit
//   "Sprites/WaterLit"      lit; the part below the world height "_WaterHeight" is tinted
//                           by kWaterTint (a light blue)
//   "Sprites/WaterFillLit"  both of the above
//   "Custom/UIGrey"         greyscale (luminance in every channel, alpha kept)
//   "Custom/Blur"           box blur; "_Offset" is the radius as a fraction of the texture
//                           width (0.01 on a 500-pixel texture blurs 5 pixels each way)
// Unknown shader names log once and draw as "Sprites/Default".
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

class Texture;

enum class ShaderKind : int32_t {
  Default = 0,
  Lit = 1,
  FillLit = 2,
  WaterLit = 3,
  WaterFillLit = 4,
  Grey = 5,
  Blur = 6,
  Fill = 7,
};

// What the water looks multiply the submerged part with.
inline constexpr Color kWaterTint{0.6f, 0.8f, 1.0f, 1.0f};

class Shader : public Asset {
 public:
  Shader(std::string shaderName, ShaderKind kind, bool supported);

  // The shader of that name; an unknown name gives a shader of that name drawn as the
  // default, with one log line per name.
  static std::shared_ptr<Shader> Find(const std::string& shaderName);

  const std::string& GetName() const { return name; }
  ShaderKind GetKind() const { return kind; }
  bool IsSupported() const { return supported; }
  bool IsLit() const { return kind == ShaderKind::Lit || kind == ShaderKind::FillLit ||
                              kind == ShaderKind::WaterLit || kind == ShaderKind::WaterFillLit; }
  bool IsFill() const {
    return kind == ShaderKind::FillLit || kind == ShaderKind::WaterFillLit || kind == ShaderKind::Fill;
  }
  bool IsWater() const { return kind == ShaderKind::WaterLit || kind == ShaderKind::WaterFillLit; }

 private:
  ShaderKind kind;
  bool supported;
};

class Material : public Asset {
 public:
  explicit Material(const std::string& shaderName = "Sprites/Default");
  explicit Material(std::shared_ptr<Shader> shader);
  // Copies the shader and every parameter.
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  static std::shared_ptr<Material> Create(const std::string& shaderName);
  // The one shared "Sprites/Default" material that sprite renderers start with.
  static const std::shared_ptr<Material>& GetDefaultSprite();

  const std::shared_ptr<Shader>& GetShader() const { return shader; }
  const std::string& GetShaderName() const { return shader->GetName(); }
  ShaderKind GetShaderKind() const { return shader->GetKind(); }
  // A null shader is ignored (logged).
  void SetShader(std::shared_ptr<Shader> value);
  void SetShader(const std::string& shaderName) { SetShader(Shader::Find(shaderName)); }

  // ---- parameters; a missing float reads 0, a missing colour white, a missing texture null
  bool HasProperty(const std::string& property) const;
  float GetFloat(const std::string& property) const { return GetFloat(property, 0.0f); }
  float GetFloat(const std::string& property, float fallback) const;
  void SetFloat(const std::string& property, float value);
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& value);
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> value);
  // "_Color" and "_MainTex".
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> GetMainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

  // ---- the global table ----
  static void SetGlobalFloat(const std::string& property, float value);
  // 0 when never set.
  static float GetGlobalFloat(const std::string& property);
  static void SetGlobalColor(const std::string& property, const Color& value);
  // White when never set, so lit looks show plainly before any light is set.
  static Color GetGlobalColor(const std::string& property);
  // Forgets every global value (the render system does this when its engine shuts down).
  static void ResetGlobals();

 private:
  template <class T>
  using Table = std::vector<std::pair<std::string, T>>;

  std::shared_ptr<Shader> shader;
  Table<float> floats;
  Table<Color> colors;
  Table<std::shared_ptr<Texture>> textures;
};

}  // namespace engine
