// The engine's own file kinds for the resource folder.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioClip.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"

namespace engine {

// Reads the file on the first call and keeps the result. The flag is set before the read, so a
// file that fails is logged once and later calls return the empty vector without another try.
const std::vector<uint8_t>& Font::GetBytes() const {
  if (!bytesRead) {
    bytesRead = true;
    std::string error;
    if (!Resources::ReadFile(filePath, bytes, error, 64u * 1024u * 1024u)) {
      Log::Error("font '%s': %s", filePath.c_str(), error.c_str());
    }
  }
  return bytes;
}

namespace detail {
namespace {

namespace fs = std::filesystem;
using detail::Printable;

// Reads a whole number field of a sheet entry.
bool SheetInt(const nlohmann::json& entry, const char* key, int64_t& out, std::string& error) {
  auto it = entry.find(key);
  // A number written with a fraction, such as 32.0, parses as floating point and is refused here
  // even though its value is whole.
  if (it == entry.end() || !it->is_number_integer()) {
    error = std::string("'") + key + "' is not a whole number";
    return false;
  }
  out = it->get<int64_t>();
  return true;
}

// A missing key is no error and gives `fallback`; a key that is present must hold a usable number,
// so a wrong type is reported instead of being replaced by the default.
bool SheetFloat(const nlohmann::json& entry, const char* key, float fallback, float& out, std::string& error) {
  auto it = entry.find(key);
  if (it == entry.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_number() || !LoadFloat(*it, out, error)) {
    error = std::string("'") + key + "' is not a finite number";
    return false;
  }
  return true;
}

// The sprites of a sheet description: [{"name", "x", "y", "w", "h", "pivotX", "pivotY",
// "ppu"}, ...] with x, y in pixels from the top-left corner of the picture and the pivot as
// fractions of the sprite from its lower-left corner. Faulty entries are skipped (logged).
std::vector<std::shared_ptr<Asset>> SheetSprites(const std::string& label, const std::string& text,
                                                 const std::shared_ptr<Texture>& texture) {
  std::vector<std::shared_ptr<Asset>> sprites;
  std::string error;
  const nlohmann::json list = ParseJson(text, &error).value_or(nlohmann::json());
  if (!error.empty()) {
    Log::Error("sprite sheet '%s': not valid JSON: %s", label.c_str(), error.c_str());
    return sprites;
  }
  if (!list.is_array()) {
    Log::Error("sprite sheet '%s': the description is not a list", label.c_str());
    return sprites;
  }
  const int64_t width = texture->GetWidth();
  const int64_t height = texture->GetHeight();
  std::unordered_set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = list[i];
    // Fresh for each entry and hiding the outer one: a leftover message would make the test after
    // the checks skip the later entries too.
    std::string error;
    std::string spriteName;
    int64_t x = 0, y = 0, w = 0, h = 0;
    float pivotX = 0.5f, pivotY = 0.5f, ppu = 100.0f;
    if (!e.is_object()) {
      error = "not a JSON object";
    } else if (auto n = e.find("name"); n == e.end() || !n->is_string() || n->get<std::string>().empty()) {
      error = "no 'name'";
    } else {
      spriteName = n->get<std::string>();
      if (SheetInt(e, "x", x, error) && SheetInt(e, "y", y, error) && SheetInt(e, "w", w, error) &&
          SheetInt(e, "h", h, error) && SheetFloat(e, "pivotX", 0.5f, pivotX, error) &&
          SheetFloat(e, "pivotY", 0.5f, pivotY, error) && SheetFloat(e, "ppu", 100.0f, ppu, error)) {
        // Comparing x with width - w avoids the sum x + w, which could overflow for huge values
        // from the file. w and h are known to be positive by then, so the subtraction stays in
        // range. In a picture 256 wide, a sprite with w 64 may start at x 192 but not at 193.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > width - w || y > height - h) {
          error = "rectangle " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                  std::to_string(h) + " is not inside the " + std::to_string(width) + "x" +
                  std::to_string(height) + " picture";
        } else if (!(ppu > 0.0f)) {
          error = "'ppu' is not above 0";
        } else if (const float unitsW = static_cast<float>(w) / ppu, unitsH = static_cast<float>(h) / ppu;
                   !std::isfinite(unitsW) || !std::isfinite(unitsH) || !std::isfinite(pivotX * unitsW) ||
                   !std::isfinite(pivotY * unitsH)) {
          // A tiny 'ppu' passes the test above and still overflows: 1000 pixels at 1e-37 would be
          // 1e40 units, beyond the range of a float.
          error = "'ppu' and the pivot give the sprite no finite size";
        } else if (!names.insert(spriteName).second) {
          // The name is claimed in the last check, so an entry refused for another reason does not
          // block a later one with the same name. Of two good entries the first wins.
          error = "the name is used twice";
        }
      }
    }
    if (!error.empty()) {
      Log::Error("sprite sheet '%s': sprite %zu%s: %s", label.c_str(), i,
                 spriteName.empty() ? "" : (" '" + Printable(spriteName) + "'").c_str(), error.c_str());
      continue;
    }
    // Sprite rectangles count y from the bottom of the texture.
    Rect rect(static_cast<float>(x), static_cast<float>(height - y - h), static_cast<float>(w),
              static_cast<float>(h));
    // In a picture 256 high, an entry with y 0 and h 64 has its lower edge at 192 here.
    if (auto sprite = Sprite::Create(texture, rect, {pivotX, pivotY}, ppu, spriteName)) {
      sprites.push_back(std::move(sprite));
    }
  }
  return sprites;
}

// Gives the texture as the main asset and its sprites as parts. Faults in the picture itself fail
// the load; faults in the sheet description are logged, and if it yields no sprite the whole
// picture becomes one.
bool LoadPicture(const ResourceFile& file, LoadedResource& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadFile(file.diskPath, bytes, error, 64u * 1024u * 1024u)) return false;
  std::optional<Image> image = DecodeImage(bytes, file.path + file.extension);
  if (!image || image->Empty()) {
    error = "not a picture this engine reads";
    return false;
  }
  if (image->Width() > Texture::kMaxSize || image->Height() > Texture::kMaxSize) {
    error = "picture larger than " + std::to_string(Texture::kMaxSize) + " pixels a side";
    return false;
  }
  std::shared_ptr<Texture> texture = Texture::FromImage(*image);
  if (!texture) {
    error = "cannot make a texture of it";
    return false;
  }
  texture->name = file.name;
  const std::string label = file.path + file.extension;

  // The sheet description beside the picture; it must not lead out of the picture's folder.
  std::string sidecar = file.diskPath + ".sprites";
  std::error_code ec;
  if (fs::is_regular_file(sidecar, ec)) {
    // Both paths are resolved through links before their folders are compared, so a linked
    // description is judged by its target. The second call overwrites `ec`, but a failed first
    // call leaves `real` empty, and its empty parent then differs from the picture's folder.
    fs::path real = fs::canonical(sidecar, ec);
    fs::path picture = fs::canonical(file.diskPath, ec);
    std::vector<uint8_t> text;
    std::string sidecarError;
    if (ec || real.parent_path() != picture.parent_path()) {
      Log::Error("sprite sheet '%s': the description leads out of its folder; ignored", label.c_str());
    } else if (!Resources::ReadFile(sidecar, text, sidecarError, 16u * 1024u * 1024u)) {
      Log::Error("sprite sheet '%s': %s", label.c_str(), sidecarError.c_str());
    } else {
      out.parts = SheetSprites(label, std::string(text.begin(), text.end()), texture);
      if (out.parts.empty()) {
        Log::Error("sprite sheet '%s': no usable sprite in the description; the whole picture is one sprite",
                   label.c_str());
      }
    }
  }
  if (out.parts.empty()) {
    Rect whole(0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    if (auto sprite = Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f, file.name)) out.parts.push_back(sprite);
  }
  // Counts one reference to the texture for each sprite made from it. ResourceSystem allows for
  // this number when it decides whether the texture is in use outside the cache; too low a number
  // would keep the file loaded for good.
  out.mainInternalRefs = static_cast<long>(out.parts.size());
  out.main = std::move(texture);
  return true;
}

bool LoadAudio(const ResourceFile& file, LoadedResource& out, std::string& error) {
  std::shared_ptr<AudioClip> clip = AudioClip::LoadFromFile(file.diskPath);
  if (!clip) {
    error = "not a sound this engine reads";
    return false;
  }
  out.main = std::move(clip);
  return true;
}

// Reads nothing itself; a font file that cannot be read is reported by GetBytes.
bool LoadFont(const ResourceFile& file, LoadedResource& out, std::string&) {
  out.main = std::make_shared<Font>(file.name, file.diskPath);
  return true;
}

// Materials: {"shader": "Sprites/Lit", "floats": {"_Fill": 0.5}, "colors": {"_Color":
// "#FFFFFFFF" or [r, g, b, a]}, "textures": {"_MainTex": "resource/path"}}. A faulty
// parameter is skipped (logged); an unknown shader draws as the default.
class NoContext : public LoadContext {
 public:
  // Exists only because the colour loader in LoadMaterial takes a context; it resolves no asset
  // and drops node references.
  std::shared_ptr<Asset> LoadAsset(const std::string&, const std::type_info&) override { return nullptr; }
  void DeferNodeRef(const std::string&, std::function<void(Node*)>) override {}
};

// An unreadable file, bad JSON, a root that is not an object or a material that cannot be created
// fails the load. Other faults are logged and the rest of the file still applies.
bool LoadMaterial(const ResourceFile& file, LoadedResource& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadFile(file.diskPath, bytes, error, 1024u * 1024u)) return false;
  std::string parseError;
  const nlohmann::json j = ParseJson(std::span<const uint8_t>(bytes), &parseError).value_or(nlohmann::json());
  if (!parseError.empty()) {
    error = "not valid JSON: " + parseError;
    return false;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  const std::string label = file.path + file.extension;
  auto shaderIt = j.find("shader");
  if (shaderIt != j.end() && !shaderIt->is_string()) {
    Log::Error("material '%s': 'shader' is not a text", label.c_str());
  }
  std::string shader = (shaderIt != j.end() && shaderIt->is_string()) ? shaderIt->get<std::string>() : "Sprites/Default";
  auto material = Material::Create(shader);
  if (!material) {
    error = "cannot make the material";
    return false;
  }
  material->name = file.name;
  // Runs `apply` on each member of one optional table. `apply` returns false with the reason in
  // `why`; the member is then logged and the loop goes on, so one bad parameter does not cost the
  // others.
  auto table = [&](const char* key, auto&& apply) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_object()) {
      Log::Error("material '%s': '%s' is not a JSON object", label.c_str(), key);
      return;
    }
    for (auto p = it->begin(); p != it->end(); ++p) {
      std::string why;
      if (!apply(p.key(), p.value(), why)) {
        Log::Error("material '%s': %s '%s': %s", label.c_str(), key, Printable(p.key()).c_str(), why.c_str());
      }
    }
  };
  NoContext none;
  table("floats", [&](const std::string& k, const nlohmann::json& v, std::string& why) {
    float value = 0.0f;
    if (!detail::LoadFloat(v, value, why)) return false;
    material->SetFloat(k, value);
    return true;
  });
  table("colors", [&](const std::string& k, const nlohmann::json& v, std::string& why) {
    Color c;
    if (!FieldTraits<Color>::Load(v, c, none, why)) return false;
    material->SetColor(k, c);
    return true;
  });
  table("textures", [&](const std::string& k, const nlohmann::json& v, std::string& why) {
    if (!v.is_string()) {
      why = "not a resource path";
      return false;
    }
    // The path counts from the content folder, not from the material's own folder. This call
    // enters ResourceSystem again while the material's entry is still being built, and the texture
    // gets a cache entry of its own.
    auto texture = Resources::Load<Texture>(v.get<std::string>());
    if (!texture) {
      why = "no texture at '" + v.get<std::string>() + "'";
      return false;
    }
    material->SetTexture(k, std::move(texture));
    return true;
  });
  // Unknown keys change nothing but are logged, so that a slip such as "color" for "colors" is
  // noticed.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "shader" && k != "floats" && k != "colors" && k != "textures") {
      Log::Error("material '%s': unknown key '%s'", label.c_str(), Printable(k).c_str());
    }
  }
  out.main = std::move(material);
  return true;
}

bool LoadText(const ResourceFile& file, LoadedResource& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadFile(file.diskPath, bytes, error)) return false;
  out.main = std::make_shared<TextAsset>(file.name, std::move(bytes));
  return true;
}

bool LoadPrefab(const ResourceFile& file, LoadedResource& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!Resources::ReadFile(file.diskPath, bytes, error, 64u * 1024u * 1024u)) return false;
  std::shared_ptr<Prefab> prefab = Prefab::Parse(file.path, std::string(bytes.begin(), bytes.end()));
  if (!prefab) {
    error = "not a prefab (see the line above)";
    return false;
  }
  out.main = std::move(prefab);
  return true;
}

}  // namespace

// The order of these calls is the order in which extensions are tried: with both a.prefab and
// a.png present, a request for "a" as plain Asset gets the prefab. The type lists must name the
// exact types the loaders put in `main` and `parts`, because an extension is not tried for a type
// missing from its list.
void RegisterBuiltinLoaders() {
  Resources::RegisterLoader({".prefab"}, {typeid(Prefab)}, LoadPrefab);
  Resources::RegisterLoader({".png"}, {typeid(Texture), typeid(Sprite)}, LoadPicture);
  Resources::RegisterLoader({".txt", ".json", ".bytes", ".xml"}, {typeid(TextAsset)}, LoadText);
  Resources::RegisterLoader({".wav", ".ogg"}, {typeid(AudioClip)}, LoadAudio);
  Resources::RegisterLoader({".ttf", ".ttc", ".otf"}, {typeid(Font)}, LoadFont);
  Resources::RegisterLoader({".mat"}, {typeid(Material)}, LoadMaterial);
}

}  // namespace detail
}  // namespace engine
