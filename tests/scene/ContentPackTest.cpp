// The built content as the game reads it: every kind's model and every sprite a prefab names
// exist, each of the six places loads with the items of its layout standing on something,
// and every sound and effect the code or the item table names is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AB2Resources.h"
#include "core/CameraManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ContainerItem.h"
#include "scene/Map.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/scene/BuiltContentTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path StreamingAssets() { return fs::path(testsupport::ContentDir()) / "StreamingAssets"; }

// The files the index lists in a folder of the content.
std::vector<std::string> FilesOf(const std::string& folder) {
  const core::AB2Resources::FolderMap& folders = core::AB2Resources::Folder2FileNames();
  auto it = folders.find(folder);
  return it == folders.end() ? std::vector<std::string>{} : it->second;
}

bool Listed(const std::string& folder, const std::string& file) {
  const std::vector<std::string> files = FilesOf(folder);
  return std::find(files.begin(), files.end(), file) != files.end();
}

// One default item of a layout: its kind and the kinds attached to it.
struct LayoutItem {
  std::string kind;
  std::vector<std::string> children;
};

std::vector<LayoutItem> LayoutItems(int32_t mapId) {
  const std::string name = "map" + std::to_string(mapId);
  const nlohmann::json root =
      nlohmann::json::parse(ReadFile(StreamingAssets() / "prefabs/map" / name / (name + ".prefab")));
  std::vector<LayoutItem> out;
  for (const nlohmann::json& layer : root.at("children")) {
    if (layer.value("name", "") != "SceneLayer" && layer.value("name", "") != "DistLayer") continue;
    for (const nlohmann::json& node : layer.at("children")) {
      if (node.value("name", "") != "Item" || !node.contains("children")) continue;
      for (const nlohmann::json& item : node.at("children")) {
        LayoutItem entry{item.at("name").get<std::string>(), {}};
        if (item.contains("children")) {
          for (const nlohmann::json& child : item.at("children")) {
            const std::string text = child.at("name").get<std::string>();
            entry.children.push_back(text.substr(0, text.find(',')));
          }
        }
        out.push_back(entry);
      }
    }
  }
  return out;
}

// The storage box's characters by kind, with their home map.
std::map<std::string, int32_t> StorageBoxHomes() {
  std::map<std::string, int32_t> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (!node.contains("children")) return;
    for (const nlohmann::json& child : node.at("children")) {
      if (node.value("name", "") == "Item") {
        std::vector<std::string> parts;
        std::stringstream text(child.at("name").get<std::string>());
        for (std::string part; std::getline(text, part, ',');) parts.push_back(part);
        if (parts.size() == 4) out[parts[0]] = std::stoi(parts[1]);
      } else {
        walk(child);
      }
    }
  };
  walk(nlohmann::json::parse(ReadFile(StreamingAssets() / "prefabs/map/storagebox/storagebox.prefab")));
  return out;
}

// Every string of a JSON tree.
void Strings(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_string()) {
    out.push_back(node.get<std::string>());
  } else if (node.is_array() || node.is_object()) {
    for (const nlohmann::json& child : node) Strings(child, out);
  }
}

class ContentPackTest : public contenttest::BuiltContentTest {};

TEST_F(ContentPackTest, EveryKindOfTheItemTableHasItsModel) {
  const scene::SceneModel& model = scene::SceneModel::Instance();
  ASSERT_FALSE(model.itemConfig.empty());
  for (const std::shared_ptr<scene::ItemData>& kind : model.itemConfig) {
    ASSERT_TRUE(kind);
    ASSERT_FALSE(kind->model.empty()) << kind->id;
    // Listed under its own name: the adapter's name containment must not stand in another.
    EXPECT_TRUE(Listed("prefabs/model/" + kind->model, kind->model + ".prefab")) << kind->id;
    std::shared_ptr<engine::Prefab> prefab =
        core::AB2Resources::Load<engine::Prefab>("prefabs/model/" + kind->model, kind->model + ".prefab");
    EXPECT_TRUE(prefab) << kind->id;
  }
}

TEST_F(ContentPackTest, EverySpriteAPrefabNamesExists) {
  int32_t prefabs = 0;
  int32_t sprites = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(StreamingAssets())) {
    if (entry.path().extension() != ".prefab") continue;
    ++prefabs;
    const std::string where = fs::relative(entry.path(), StreamingAssets()).string();
    std::vector<std::string> texts;
    Strings(nlohmann::json::parse(ReadFile(entry.path())), texts);
    for (const std::string& text : texts) {
      if (text.rfind("StreamingAssets/assets/", 0) != 0) continue;
      ++sprites;
      // A sheet named whole (sprite assets) or one sprite of a sheet.
      const fs::path file = fs::path(testsupport::ContentDir()) / (text + ".png");
      if (fs::exists(file)) continue;
      EXPECT_TRUE(engine::Resources::Load<engine::Sprite>(text)) << where << " names " << text;
    }
  }
  EXPECT_GT(prefabs, 20);
  EXPECT_GT(sprites, 20);
}

// Every garment kind shows its folded picture, named by its tops or pants id, and can unfold
// into the figure of its tops or pants row.
TEST_F(ContentPackTest, EveryGarmentKindHasItsFoldedPictureAndItsRow) {
  const scene::SceneModel& model = scene::SceneModel::Instance();
  int32_t garments = 0;
  for (const std::shared_ptr<scene::ItemData>& kind : model.itemConfig) {
    if (kind->scriptType != core::ItemScriptTypeConst::CLOTHING) continue;
    ++garments;
    const bool tops = kind->type == core::ItemTypeConst::TOPS;
    ASSERT_TRUE(tops || kind->type == core::ItemTypeConst::PANTS) << kind->id;
    const int32_t id = tops ? kind->topsId : kind->pantsId;
    EXPECT_TRUE(tops ? model.GetTopsData(id) != nullptr : model.GetPantsData(id) != nullptr) << kind->id;
    std::shared_ptr<engine::Prefab> prefab =
        core::AB2Resources::Load<engine::Prefab>("prefabs/model/" + kind->model, kind->model + ".prefab");
    ASSERT_TRUE(prefab) << kind->id;
    engine::Node* root = prefab->Instantiate();
    auto* folded = root->GetComponent<core::SpriteAssets>();
    ASSERT_NE(folded, nullptr) << kind->id;
    EXPECT_TRUE(folded->GetSprite(std::to_string(id))) << kind->id;
    EXPECT_NE(root->Find("Model/Icon"), nullptr) << kind->id;
    engine::Node* figure = root->Find("Model/Body");
    ASSERT_NE(figure, nullptr) << kind->id;
    EXPECT_FALSE(figure->IsActiveSelf()) << kind->id;
    EXPECT_NE(figure->Find(tops ? "RightHand/UpperArm/LowerArm/Clothing/Sprite" : "RightLeg/UpperLeg/LowerLeg/Clothing/Sprite"),
              nullptr)
        << kind->id;
    engine::Object::DestroyImmediate(root);
  }
  EXPECT_GE(garments, 4);
}

class ContentPlaceTest : public ContentPackTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ContentPlaceTest, ThePlaceLoadsWithTheItemsOfItsLayoutStandingOnSomething) {
  const int32_t mapId = GetParam();
  const std::vector<LayoutItem> layout = LayoutItems(mapId);
  ASSERT_FALSE(layout.empty());
  coretest::LogCapture log;
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(mapId));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());
  eng->RunFrame();
  for (const coretest::LogCapture::Line& line : log.lines) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }

  // The items of the layout, each carried item on its carrier.
  std::vector<std::string> expected;
  std::map<std::string, std::multiset<std::string>> expectedChildren;
  for (const LayoutItem& item : layout) {
    expected.push_back(item.kind);
    expected.insert(expected.end(), item.children.begin(), item.children.end());
    for (const std::string& child : item.children) expectedChildren[item.kind].insert(child);
  }
  // The storage box's characters at home here join them; the others stay in the box.
  const std::map<std::string, int32_t> homes = StorageBoxHomes();
  for (const auto& [kind, home] : homes) {
    if (home == mapId) expected.push_back(kind);
  }
  std::vector<items::BaseItem*> placed;
  for (const engine::Ref<items::BaseItem>& ref : s.items) {
    ASSERT_TRUE(ref);
    if (ref->archiveData->layer != core::GameConst::LAYER_STORAGE_BOX) placed.push_back(ref.Get());
  }
  std::vector<std::string> kinds;
  std::map<std::string, std::multiset<std::string>> children;
  for (items::BaseItem* ref : placed) {
    kinds.push_back(ref->itemData()->id);
    if (items::BaseItem* parent = ref->parentItem.Get()) children[parent->itemData()->id].insert(ref->itemData()->id);
  }
  std::sort(kinds.begin(), kinds.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(children, expectedChildren);

  const float border = s.map->sceneLayerBorder;
  EXPECT_GT(border, 20.0f);
  for (items::BaseItem* item : placed) {
    const std::string& id = item->itemData()->id;
    // Drawn: its model shows sprites.
    ASSERT_TRUE(item->model) << id;
    std::vector<engine::SpriteRenderer*> renderers = item->model->GetComponentsInChildren<engine::SpriteRenderer>();
    EXPECT_TRUE(std::any_of(renderers.begin(), renderers.end(), [](engine::SpriteRenderer* r) { return r->GetSprite(); }))
        << id;
    const engine::Vector3 at = item->GetPosition();
    EXPECT_GT(at.x, 0.5f) << id;
    EXPECT_LT(at.x, border - 0.5f) << id;
    // A garment on a coat hanger hangs below its hook.
    items::BaseItem* carrier = item->parentItem.Get();
    if (carrier && carrier->itemData()->type == core::ItemTypeConst::HANGER) {
      EXPECT_EQ(item->attachType, items::BaseItem::AttachType::PlacePoint) << id;
      const engine::Vector3 hook = carrier->GetPlacePoint()->GetPosition();
      EXPECT_NEAR(at.x, hook.x, 0.01f) << id;
      EXPECT_NEAR(at.y, hook.y + items::BaseItem::COAT_HANGER_Y, 0.01f) << id;
      continue;
    }
    // Free items stand on the ground, carried ones on a surface of their carrier.
    const int32_t layer = item->parentItem ? core::LayerConst::PLATFORM : core::LayerConst::GROUND;
    // A closed container keeps its inner surfaces off; the ray looks for them all the same.
    auto* box = dynamic_cast<items::ContainerItem*>(item->parentItem.Get());
    if (box) box->SetPlatformColliderEnable(true);
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({at.x, at.y + 0.05f}, {0.0f, -1.0f}, 0.2f,
                                                          engine::LayerMask::Layer(layer));
    if (box) box->SetState(box->state);
    EXPECT_NE(hit.collider.Get(), nullptr) << id << " at " << at.x << ", " << at.y;
  }

  // The full-height pieces of the picture cover the whole place, from the ground to the top
  // of the view.
  engine::Node* texture = s.map->sceneLayer->FindChild("Texture");
  ASSERT_NE(texture, nullptr);
  std::vector<std::pair<float, float>> spans;
  for (engine::SpriteRenderer* picture : texture->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!picture->GetSprite()) continue;
    const engine::Rect bounds = picture->GetSprite()->GetBounds();
    const engine::Vector3 at = picture->GetNode()->GetPosition();
    if (at.y + bounds.y > 0.01f || at.y + bounds.y + bounds.height < 10.24f - 0.01f) continue;
    spans.emplace_back(at.x + bounds.x, at.x + bounds.x + bounds.width);
  }
  std::sort(spans.begin(), spans.end());
  float covered = 0.0f;
  for (const auto& [left, right] : spans) {
    EXPECT_LE(left, covered + 0.01f) << "a gap in the picture at x " << covered;
    covered = std::max(covered, right);
  }
  EXPECT_GE(covered, border - 0.01f);

  // A free item dropped from the air lands on the floor.
  items::BaseItem* dropped = nullptr;
  for (items::BaseItem* item : placed) {
    const scene::ItemData* kind = item->itemData();
    if (!item->parentItem && kind->canDrag && kind->canPlaceTypes.empty() && !homes.count(kind->id)) dropped = item;
  }
  ASSERT_NE(dropped, nullptr);
  const float floorY = dropped->GetPosition().y;
  const float x = dropped->GetPosition().x;
  dropped->SetPosition(x, 6.0f);
  dropped->DropDown({x, 6.0f, 0.0f}, true);
  for (int32_t i = 0; i < 180; ++i) eng->RunFrame();
  EXPECT_NEAR(dropped->GetPosition().y, floorY, 0.02f) << dropped->itemData()->id;
}

INSTANTIATE_TEST_SUITE_P(Places, ContentPlaceTest, ::testing::Values(1, 2, 3, 4, 5, 6));

// The string literals of the game's code that match a pattern.
std::set<std::string> NamesInCode(const std::regex& pattern) {
  const char* source = std::getenv("SP_SOURCE_DIR");
  std::set<std::string> out;
  if (!source) return out;
  for (const char* folder : {"core", "items", "scene", "characters", "minigames", "platform"}) {
    const fs::path dir = fs::path(source) / folder;
    if (!fs::exists(dir)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) out.insert((*it)[1].str());
    }
  }
  return out;
}

// A clip name, or a prefix to which the code appends a number.
bool HasSound(const std::string& name) {
  const std::vector<std::string> files = FilesOf("prefabs/audio");
  if (name.back() != '_') return std::find(files.begin(), files.end(), name + ".wav") != files.end();
  return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
    return file.rfind(name, 0) == 0 && file.size() > name.size() && std::isdigit(static_cast<unsigned char>(file[name.size()]));
  });
}

bool HasEffect(const std::string& name) {
  return Listed("assets/effect/" + name, name + ".prefab") &&
         core::AB2Resources::Load<engine::Prefab>("assets/effect/" + name, name + ".prefab");
}

TEST_F(ContentPackTest, EverySoundAndEffectTheCodeOrTheItemTableNamesExists) {
  ASSERT_NE(std::getenv("SP_SOURCE_DIR"), nullptr);
  std::set<std::string> sounds = NamesInCode(std::regex("\"((?:sound|music)_[a-z0-9_]*)\""));
  std::set<std::string> effects = NamesInCode(std::regex("\"(efc_[a-z0-9_]+)\""));
  EXPECT_TRUE(sounds.count("sound_btn_1"));
  EXPECT_TRUE(effects.count("efc_blink_1"));
  for (const std::shared_ptr<scene::ItemData>& kind : scene::SceneModel::Instance().itemConfig) {
    for (const std::vector<std::string>* list : {&kind->clickSound, &kind->dragSound, &kind->quicklyClickSound}) {
      sounds.insert(list->begin(), list->end());
    }
    if (!kind->effect.empty()) effects.insert(kind->effect);
    if (!kind->dragEfc.empty()) effects.insert(kind->dragEfc);
  }
  for (const std::string& name : sounds) EXPECT_TRUE(HasSound(name)) << name;
  for (const std::string& name : effects) EXPECT_TRUE(HasEffect(name)) << name;
}

}  // namespace
