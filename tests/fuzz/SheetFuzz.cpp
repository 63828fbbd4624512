// The sprite-sheet description: bytes as the "<picture>.png.sprites" file beside a picture
// of the content folder, read through the engine's resource loader as the game reads every
// sheet. Every sprite lies inside the picture with a size, names are unique and each one is
// found by its path; an entry that gives no sprite is logged; a description that gives none
// leaves the whole picture as one sprite, with a log line.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/JsonParse.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/LogCount.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Sprite;

// Not square, so a swapped side shows.
constexpr int32_t kWidth = 256;
constexpr int32_t kHeight = 128;
constexpr const char* kSheet = "sheets/sheet";

// A content folder of one picture, made once.
const fs::path& ContentDir() {
  static const fuzz::ScratchFolder folder("sheet");
  return folder.Path();
}

void SetUp() {
  const fs::path dir = ContentDir();
  if (fs::exists(dir / "sheets" / "sheet.png")) return;
  fs::create_directories(dir / "sheets");
  engine::SavePNG(engine::Image(kWidth, kHeight, engine::Color32(90, 160, 220, 255)),
                  (dir / "sheets" / "sheet.png").string());
}

bool IsPathStep(const std::string& name) {
  std::string normal, reason;
  return name.find('/') == std::string::npos && engine::Resources::NormalisePath(name, normal, reason) &&
         normal == name;
}

void Run(fuzz::Input input) {
  {
    std::ofstream out(ContentDir() / "sheets" / "sheet.png.sprites", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  // A fresh engine, so nothing of the last input is cached.
  engine::EngineOptions options;
  options.contentDir = ContentDir().string();
  engine::Engine eng(options);

  fuzz::LogCount log;
  const std::vector<std::shared_ptr<Sprite>> sprites = engine::Resources::LoadAll<Sprite>(kSheet);
  const std::shared_ptr<engine::Texture> texture = engine::Resources::Load<engine::Texture>(kSheet);
  SP_FUZZ_CHECK(texture && texture->GetWidth() == kWidth && texture->GetHeight() == kHeight);
  SP_FUZZ_CHECK(!sprites.empty());

  std::set<std::string> names;
  for (const std::shared_ptr<Sprite>& s : sprites) {
    SP_FUZZ_CHECK(s && s->GetTexture() == texture);
    const engine::Rect& r = s->GetRect();
    SP_FUZZ_CHECK(r.x >= 0.0f && r.y >= 0.0f && r.width > 0.0f && r.height > 0.0f);
    SP_FUZZ_CHECK(r.x + r.width <= kWidth && r.y + r.height <= kHeight);
    const engine::Rect bounds = s->GetBounds();
    SP_FUZZ_CHECK(std::isfinite(bounds.x) && std::isfinite(bounds.y) && std::isfinite(bounds.width) &&
                  std::isfinite(bounds.height));
    SP_FUZZ_CHECK(!s->name.empty() && names.insert(s->name).second);
    if (IsPathStep(s->name)) SP_FUZZ_CHECK(engine::Resources::Load<Sprite>(std::string(kSheet) + "/" + s->name) == s);
  }

  // Every entry that gave no sprite has its line; no usable entry leaves the whole picture.
  const auto list = engine::ParseJson(fuzz::AsText(input));
  const bool isList = list && list->is_array();
  const int64_t entries = isList ? static_cast<int64_t>(list->size()) : 0;
  const int64_t given = static_cast<int64_t>(sprites.size());
  if (!isList || entries == 0) {
    SP_FUZZ_CHECK(given == 1 && log.Errors() >= 1);
  } else {
    SP_FUZZ_CHECK(given <= entries);
    SP_FUZZ_CHECK(log.Errors() >= entries - given);
  }
  if (given == 1 && sprites.front()->name == "sheet" && log.Errors() >= entries) {
    SP_FUZZ_CHECK(sprites.front()->GetRect() == engine::Rect(0.0f, 0.0f, kWidth, kHeight));
  }
}

}  // namespace

SP_FUZZ_TARGET(sheet, Run, SetUp);
