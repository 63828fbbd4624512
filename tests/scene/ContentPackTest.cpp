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

#include "characters/CharacterItem.h"
#include "core/AB2Resources.h"
#include "core/CameraManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ContainerItem.h"
#include "items/home/BeverageItem.h"
#include "items/home/PackingBoxItem.h"
#include "items/home/VendingMachineBoxItem.h"
#include "items/home/VendingMachineItem.h"
#include "items/play/PaintBoardItem.h"
#include "items/play/PigmentItem.h"
#include "scene/Map.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/StorageBox.h"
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
  // A carried item that carries things itself: its kind is counted with its carrier's.
  bool carried = false;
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
      std::function<void(const nlohmann::json&, bool)> add = [&](const nlohmann::json& item, bool carried) {
        const std::string text = item.at("name").get<std::string>();
        LayoutItem entry{text.substr(0, text.find(',')), {}, carried};
        if (item.contains("children")) {
          for (const nlohmann::json& child : item.at("children")) {
            const std::string childText = child.at("name").get<std::string>();
            entry.children.push_back(childText.substr(0, childText.find(',')));
          }
        }
        if (!carried || !entry.children.empty()) out.push_back(entry);
        if (item.contains("children")) {
          for (const nlohmann::json& child : item.at("children")) add(child, true);
        }
      };
      for (const nlohmann::json& item : node.at("children")) add(item, false);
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
    if (!item.carried) expected.push_back(item.kind);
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
    // A packed item is hidden inside its box, where it hangs.
    if (item->attachType == items::BaseItem::AttachType::Pack) continue;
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

// How much larger a thing is drawn while it is carried.
constexpr float DRAG_ZOOM = 1.25f;

// A place played with one finger through the scene's own touch handling.
class ContentPlayTest : public ContentPlaceTest {
 protected:
  scene::Scene& Load(int32_t mapId) {
    scene::Scene& s = scene::Scene::Instance();
    s.InitMap(scene::SceneModel::Instance().GetMapData(mapId));
    for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
    EXPECT_TRUE(s.IsGameStart());
    Frames(2);
    return s;
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) eng->RunFrame();
  }
  static engine::Vector2 ScreenOf(float x, float y) {
    const engine::Vector3 p = core::CameraManager::Instance().GetCamera()->WorldToScreenPoint({x, y, 0.0f});
    return {p.x, p.y};
  }
  static engine::Vector2 CentreOf(items::BaseItem* item) {
    const engine::Rect box = item->coll->GetBounds();
    return {box.x + box.width / 2.0f, box.y + box.height / 2.0f};
  }
  static void Touch(int32_t type, engine::Vector2 world) {
    const engine::Vector2 at = ScreenOf(world.x, world.y);
    scene::Scene::Instance().SimulateTouch(type, at.x, at.y);
  }
  // Presses the item at a point of its collider that no other thing covers; false when there
  // is none.
  bool PressOn(items::BaseItem* item, engine::Vector2& at) {
    const engine::Rect box = item->coll->GetBounds();
    for (const engine::Vector2 f : {engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.2f, 0.8f}, engine::Vector2{0.8f, 0.8f},
                                    engine::Vector2{0.2f, 0.2f}, engine::Vector2{0.8f, 0.2f}}) {
      at = {box.x + box.width * f.x, box.y + box.height * f.y};
      Touch(0, at);
      if (scene::Scene::Instance().touchEvtDatas[0].selectItem.Get() == item) {
        Frames(2);
        return true;
      }
      Touch(2, at);
      Frames(2);
    }
    ADD_FAILURE() << item->itemData()->id << " cannot be picked up";
    return false;
  }
  // Presses the item where it is drawn, carries it until its foot is at (x, y) and lets go.
  void DragTo(items::BaseItem* item, float x, float y) {
    core::CameraManager::Instance().SetPositionX(x);
    Frames(2);
    engine::Vector2 finger;
    if (!PressOn(item, finger)) return;
    for (int32_t pass = 0; pass < 2; ++pass) {
      const engine::Vector3 at = item->GetPosition();
      const engine::Vector2 to{finger.x + x - at.x, finger.y + y - at.y};
      for (int32_t step = 1; step <= 6; ++step) {
        const float f = static_cast<float>(step) / 6.0f;
        Touch(1, {finger.x + (to.x - finger.x) * f, finger.y + (to.y - finger.y) * f});
        Frames(2);
      }
      finger = to;
      Frames(10);
    }
    EXPECT_NEAR(item->GetPosition().y, y, 0.05f) << item->itemData()->id << " was not carried to its height";
    Touch(2, finger);
    Frames(100);
  }
  // The free things of the place a child carries around (no characters, no carriers).
  static std::vector<items::BaseItem*> Things(scene::Scene& s) {
    std::vector<items::BaseItem*> out;
    for (const engine::Ref<items::BaseItem>& ref : s.items) {
      const scene::ItemData* kind = ref ? ref->itemData() : nullptr;
      if (!kind || ref->parentItem || !kind->canDrag || !kind->canPlaceTypes.empty() ||
          kind->scriptType == core::ItemScriptTypeConst::CHARACTER || kind->canSit ||
          ref->archiveData->layer == core::GameConst::LAYER_STORAGE_BOX) {
        continue;
      }
      out.push_back(ref.Get());
    }
    return out;
  }
  static std::vector<items::BaseItem*> Placed(scene::Scene& s, const std::function<bool(const scene::ItemData&)>& which) {
    std::vector<items::BaseItem*> out;
    for (const engine::Ref<items::BaseItem>& ref : s.items) {
      if (ref && ref->itemData() && ref->archiveData->layer != core::GameConst::LAYER_STORAGE_BOX &&
          which(*ref->itemData())) {
        out.push_back(ref.Get());
      }
    }
    return out;
  }
  // The top of a check area's surface and its width.
  static std::pair<engine::Vector2, float> SurfaceOf(engine::Node* area) {
    for (engine::Node* child : area->GetChildren()) {
      auto* box = child->GetComponent<engine::BoxCollider2D>();
      if (!box) continue;
      const engine::Rect r = box->GetBounds();
      return {{r.x + r.width / 2.0f, r.y + r.height}, r.width};
    }
    ADD_FAILURE() << area->GetName() << " has no surface";
    return {{0.0f, 0.0f}, 0.0f};
  }
};

TEST_P(ContentPlayTest, AThingLetGoOverACarrierLandsOnItFromJustUnderItsSurfaceToWellAbove) {
  scene::Scene& s = Load(GetParam());
  std::vector<items::BaseItem*> things = Things(s);
  ASSERT_FALSE(things.empty());
  // Plain furniture; machines, containers and hangers that carry things have rules of their
  // own (a closed lid, slides only, hooks), tested with their classes.
  const std::vector<items::BaseItem*> carriers = Placed(s, [](const scene::ItemData& kind) {
    return !kind.canPlaceTypes.empty() && kind.scriptType == 0 && kind.type != core::ItemTypeConst::HANGER;
  });
  ASSERT_FALSE(carriers.empty());
  // The smallest thing of the place, so it fits wherever a child would put it.
  items::BaseItem* thing = *std::min_element(things.begin(), things.end(), [](items::BaseItem* a, items::BaseItem* b) {
    return a->coll->GetBounds().width < b->coll->GetBounds().width;
  });
  const engine::Vector3 start = thing->GetPosition();
  for (items::BaseItem* carrier : carriers) {
    ASSERT_FALSE(carrier->platforms.empty()) << carrier->itemData()->id;
    for (const engine::Ref<engine::Node>& area : carrier->platforms) {
      const auto [surface, width] = SurfaceOf(area.Get());
      ASSERT_LT(thing->coll->GetBounds().width, width);
      for (float above : {-0.15f, 0.1f, 0.5f, 1.2f}) {
        SCOPED_TRACE(carrier->itemData()->id + "/" + area->GetName() + " " + thing->itemData()->id + " let go " +
                     std::to_string(above) + " above the surface at " + std::to_string(surface.y));
        DragTo(thing, surface.x, surface.y + above);
        EXPECT_EQ(thing->parentItem.Get(), carrier);
        // Within its own band a board keeps what was let go over it: from above on its top,
        // from a little under the top where it was let go.
        if (above < 0.0f) {
          EXPECT_NEAR(thing->GetPosition().y, surface.y + above, 0.02f);
        } else if (above <= 0.5f) {
          EXPECT_NEAR(thing->GetPosition().y, surface.y, 0.02f);
        }
      }
      // Back to the floor, so the next board starts clear of what this one holds.
      DragTo(thing, start.x, start.y);
      EXPECT_FALSE(thing->parentItem);
    }
  }
}

TEST_P(ContentPlayTest, AChildLetGoOverASeatSitsAndOverABedLiesDown) {
  scene::Scene& s = Load(GetParam());
  const std::vector<items::BaseItem*> seats =
      Placed(s, [](const scene::ItemData& kind) { return kind.canSit || kind.lieType != 0; });
  if (seats.empty()) GTEST_SKIP() << "no seat or bed here";
  std::vector<items::BaseItem*> children = Placed(
      s, [](const scene::ItemData& kind) { return kind.scriptType == core::ItemScriptTypeConst::CHARACTER; });
  // A place without a child of its own gets one out of the storage box, as a child would.
  for (const engine::Ref<items::BaseItem>& ref : s.items) {
    if (!children.empty()) break;
    if (!ref || ref->itemData()->scriptType != core::ItemScriptTypeConst::CHARACTER) continue;
    s.AttachItemToLayer(ref.Get(), 0);
    ref->SetPosition(seats.front()->GetPosition().x + 2.0f, seats.front()->GetPosition().y);
    Frames(2);
    children.push_back(ref.Get());
  }
  ASSERT_FALSE(children.empty());
  items::BaseItem* child = children.front();
  for (items::BaseItem* seat : seats) {
    const bool bed = seat->itemData()->lieType != 0;
    const float top = bed ? SurfaceOf(seat->platforms.front().Get()).first.y : seat->GetSitPoint()->GetPosition().y;
    const float x = seat->GetPosition().x;
    for (float above : bed ? std::vector<float>{-0.1f, 0.1f, 1.0f} : std::vector<float>{0.1f, 1.0f}) {
      SCOPED_TRACE(seat->itemData()->id + " let go " + std::to_string(above) + " above");
      DragTo(child, x, top + above);
      EXPECT_EQ(child->parentItem.Get(), seat);
      EXPECT_EQ(child->attachType, bed ? items::BaseItem::AttachType::LieLeft : items::BaseItem::AttachType::Sit);
    }
  }
}

TEST_P(ContentPlayTest, AChildLetGoOnTheFloorInFrontOfACarrierStaysOnTheFloor) {
  scene::Scene& s = Load(GetParam());
  const std::vector<items::BaseItem*> children = Placed(
      s, [](const scene::ItemData& kind) { return kind.scriptType == core::ItemScriptTypeConst::CHARACTER; });
  if (children.empty()) GTEST_SKIP() << "no child here";
  items::BaseItem* child = children.front();
  const float floorY = child->GetPosition().y;
  for (items::BaseItem* carrier :
       Placed(s, [](const scene::ItemData& kind) { return !kind.canPlaceTypes.empty() && !kind.canDrag; })) {
    SCOPED_TRACE(carrier->itemData()->id);
    DragTo(child, carrier->GetPosition().x, floorY);
    EXPECT_FALSE(child->parentItem);
    EXPECT_NEAR(child->GetPosition().y, floorY, 0.02f);
  }
}

TEST_P(ContentPlayTest, AThingLetGoUnderFurnitureIsPickedUpAgainByAPressOnIt) {
  scene::Scene& s = Load(GetParam());
  std::vector<items::BaseItem*> things = Things(s);
  ASSERT_FALSE(things.empty());
  items::BaseItem* thing = *std::min_element(things.begin(), things.end(), [](items::BaseItem* a, items::BaseItem* b) {
    return a->coll->GetBounds().height < b->coll->GetBounds().height;
  });
  const float floorY = thing->GetPosition().y;
  const float height = thing->coll->GetBounds().height;
  const std::vector<items::BaseItem*> furniture = Placed(
      s, [](const scene::ItemData& kind) { return !kind.canPlaceTypes.empty() && !kind.canDrag && !kind.canTouch; });
  ASSERT_FALSE(furniture.empty());
  for (items::BaseItem* piece : furniture) {
    SCOPED_TRACE(thing->itemData()->id + " let go under " + piece->itemData()->id);
    DragTo(thing, piece->GetPosition().x, floorY);
    // Where there is room under the piece it stays on the floor; against a piece standing on
    // the floor it goes onto the lowest board.
    float lowest = 1e9f;
    for (const engine::Ref<engine::Node>& area : piece->platforms) lowest = std::min(lowest, SurfaceOf(area.Get()).first.y);
    if (lowest - 0.2f - floorY > height * DRAG_ZOOM + 0.03f) {
      EXPECT_FALSE(thing->parentItem) << "it was lifted onto the furniture";
      // Drawn in front of the piece it lies under.
      EXPECT_LT(thing->GetPosition().z, piece->GetPosition().z);
    }
    Touch(0, CentreOf(thing));
    EXPECT_EQ(s.touchEvtDatas[0].selectItem.Get(), thing);
    Touch(2, CentreOf(thing));
    Frames(100);
  }
}

TEST_F(ContentPlayTest, EveryChildInTheStorageBoxCanBeScrolledFullyIntoView) {
  scene::Scene& s = Load(1);
  // All four children in the box: a column taller than the view.
  for (items::BaseItem* child : Placed(s, [](const scene::ItemData& kind) {
         return kind.scriptType == core::ItemScriptTypeConst::CHARACTER;
       })) {
    s.AttachItemToLayer(child, core::GameConst::LAYER_STORAGE_BOX);
  }
  Frames(60);
  scene::StorageBox& box = *s.storageBox;
  ASSERT_EQ(box.items.size(), 4u);
  auto feet = [&](size_t i) { return box.items[i]->GetPosition().y; };
  auto top = [&](size_t i) {
    return feet(i) + static_cast<characters::CharacterItem*>(box.items[i].Get())->characterHeight;
  };
  const float viewTop = 2.0f * core::CameraManager::ORTHOGRAPHIC_SIZE;
  // Scrolled up as far as it goes, the lowest child stands inside the view; scrolled down,
  // the highest one's hair does.
  box.SetBoxY(box.boxStaticMaxY);
  EXPECT_GE(feet(0), 0.05f);
  box.SetBoxY(box.boxStaticMinY);
  EXPECT_LE(top(box.items.size() - 1), viewTop - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Places, ContentPlayTest, ::testing::Values(1, 2, 3, 4, 5, 6));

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

// The garden's pet has every part its class shows, leaves droppings a bin can take, wears the
// garden's hat and eats its carrots.
TEST_F(ContentPackTest, TheGardensPetHasItsPartsItsDroppingsAndItsHat) {
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(6));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());
  items::BaseItem* pet = s.GetItemByScriptType(core::ItemScriptTypeConst::ANIMAL_B);
  ASSERT_NE(pet, nullptr);
  for (const char* part : {"Eye", "Eye/Ill", "Eye/Happy", "Eye/Close", "Mouth", "Mouth/Open", "Head", "Fat", "Mess",
                           "Drag"}) {
    engine::Node* node = pet->model->Find(part);
    ASSERT_NE(node, nullptr) << part;
    EXPECT_TRUE(node->GetComponent<engine::SpriteRenderer>() || std::string(part) == "Head") << part;
  }
  for (const char* part : {"Mouth", "Head", "Fat", "Mess"}) {
    EXPECT_NE(pet->model->Find(part)->GetComponent<engine::BoxCollider2D>(), nullptr) << part;
  }
  const scene::ItemData* kind = pet->itemData();
  EXPECT_EQ(kind->createAmount, 3);
  ASSERT_EQ(kind->createIds.size(), 1u);
  std::shared_ptr<scene::ItemData> dropping = scene::SceneModel::Instance().GetItemData(kind->createIds[0]);
  ASSERT_TRUE(dropping);
  EXPECT_TRUE(dropping->canDestroy);
  EXPECT_TRUE(s.modelLoaderDic.count(dropping->model)) << "the dropping's model is loaded with the place";
  items::BaseItem* hat = s.GetItemById("pet_hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->itemData()->type, core::ItemTypeConst::PET_HEAD_ITEM);
  EXPECT_TRUE(pet->CanPutHead(hat));
  items::BaseItem* carrot = s.GetItemById("carrot");
  ASSERT_NE(carrot, nullptr);
  EXPECT_TRUE(carrot->CanEat());
  EXPECT_TRUE(pet->CanEatThings());
}

// The canteen's milk cartons are drinks with their milk to show, and its vending machine
// holds its two product boxes and drops a product into its tray.
TEST_F(ContentPackTest, TheCanteensMilkIsADrinkAndItsVendingMachineDropsIntoItsTray) {
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(3));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());
  int32_t cartons = 0;
  for (const engine::Ref<items::BaseItem>& ref : s.items) {
    if (ref->itemData()->id != "milk_carton") continue;
    auto* milk = dynamic_cast<items::BeverageItem*>(ref.Get());
    ASSERT_NE(milk, nullptr);
    ASSERT_TRUE(milk->waterSprite);
    EXPECT_TRUE(milk->waterSprite->GetMaterial()->GetShader()->IsFill());
    EXPECT_FLOAT_EQ(milk->fillAmount, 1.0f);
    ++cartons;
  }
  EXPECT_GE(cartons, 2);
  auto* machine = dynamic_cast<items::VendingMachineItem*>(s.GetItemByScriptType(core::ItemScriptTypeConst::VENDING_MACHINE));
  ASSERT_NE(machine, nullptr);
  ASSERT_NE(machine->model->FindChild("CreatePoint"), nullptr);
  const std::vector<engine::Ref<items::BaseItem>> boxes = s.GetItemsByScriptType(core::ItemScriptTypeConst::VENDING_MACHINE_BOX);
  ASSERT_EQ(boxes.size(), 2u);
  for (const engine::Ref<items::BaseItem>& item : boxes) {
    auto* box = dynamic_cast<items::VendingMachineBoxItem*>(item.Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentItem.Get(), machine);
    EXPECT_EQ(box->itemData()->createAmount, 2);
    EXPECT_TRUE(box->model->IsActiveSelf());
    items::BaseItem* product = box->CreateItem();
    ASSERT_NE(product, nullptr) << box->itemData()->id;
    for (int32_t i = 0; i < 60; ++i) eng->RunFrame();
    EXPECT_EQ(product->parentItem.Get(), machine) << "in the tray";
    EXPECT_EQ(product->itemData()->id, box->itemData()->createIds.front());
  }
}

// The library's packing boxes: one holds a ball, hidden inside; the other is empty and turns
// into a teddy bear, whose model comes with the place.
TEST_F(ContentPackTest, TheLibrarysPackingBoxesHoldABallOrTurnIntoATeddyBear) {
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(5));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());
  const std::vector<engine::Ref<items::BaseItem>> boxes = s.GetItemsByScriptType(core::ItemScriptTypeConst::PACKING_BOX);
  ASSERT_EQ(boxes.size(), 2u);
  int32_t full = 0;
  for (const engine::Ref<items::BaseItem>& box : boxes) {
    ASSERT_NE(dynamic_cast<items::PackingBoxItem*>(box.Get()), nullptr);
    if (box->childItems.empty()) {
      ASSERT_FALSE(box->itemData()->changeIds.empty());
      const std::shared_ptr<scene::ItemData> changed = scene::SceneModel::Instance().GetItemData(box->itemData()->changeIds[0]);
      ASSERT_TRUE(changed);
      EXPECT_TRUE(s.modelLoaderDic.count(changed->model));
      continue;
    }
    ++full;
    items::BaseItem* ball = box->childItems.front().Get();
    EXPECT_EQ(ball->itemData()->id, "ball");
    EXPECT_EQ(ball->attachType, items::BaseItem::AttachType::Pack);
    EXPECT_FALSE(ball->GetNode()->IsActiveSelf());
  }
  EXPECT_EQ(full, 1);
}

// The classroom's paint board hangs on the wall above the chair and the toy box with its own
// canvas, the size of its collider; its four pots, its brush and its eraser stand on a
// table, each pot choosing a colour for that board.
TEST_F(ContentPackTest, TheClassroomsPaintBoardHasItsCanvasItsPotsAndItsTools) {
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(1));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());
  auto* board = dynamic_cast<play::PaintBoardItem*>(s.GetItemById("paint_board"));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->texture);
  EXPECT_EQ(board->pixels.size(), static_cast<size_t>(board->texWidth) * board->texHeight * 3);
  EXPECT_NEAR(board->boardX, board->coll->GetSize().x, 0.011f);
  EXPECT_NEAR(board->boardY, board->coll->GetSize().y, 0.011f);
  const float boardBottom = board->model->GetPosition().y - board->boardY / 2.0f;
  for (const char* below : {"chair_1", "toy_box"}) {
    items::BaseItem* item = s.GetItemById(below);
    ASSERT_NE(item, nullptr) << below;
    const float top = item->model->GetPosition().y + item->coll->GetOffset().y + item->coll->GetSize().y / 2.0f;
    EXPECT_GT(boardBottom, top) << below;
  }
  std::set<std::string> colours;
  for (const engine::Ref<items::BaseItem>& ref : s.GetItemsByScriptType(core::ItemScriptTypeConst::PIGMENT)) {
    auto* pot = dynamic_cast<play::PigmentItem*>(ref.Get());
    ASSERT_NE(pot, nullptr);
    EXPECT_TRUE(pot->brush) << pot->itemData()->id;
    EXPECT_EQ(pot->itemData()->scriptParams, "paint_board");
    ASSERT_TRUE(pot->parentItem);
    EXPECT_EQ(pot->parentItem->itemData()->id, "table_1");
    colours.insert(pot->itemData()->id);
  }
  EXPECT_EQ(colours.size(), 4u);
  for (int32_t type : {core::ItemScriptTypeConst::PAINT_BRUSH, core::ItemScriptTypeConst::BOARD_ERASER}) {
    items::BaseItem* tool = s.GetItemByScriptType(type);
    ASSERT_NE(tool, nullptr) << type;
    EXPECT_TRUE(tool->itemData()->canDrag);
    ASSERT_TRUE(tool->parentItem);
    EXPECT_EQ(tool->parentItem->itemData()->id, "table_1");
  }
}

}  // namespace
