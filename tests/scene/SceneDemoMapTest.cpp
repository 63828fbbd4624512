// Place 1 of the built content: its layout and models load with the demo tables, and the
// items show on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/scene/BuiltContentTestSupport.h"

namespace {

class DemoMapTest : public contenttest::BuiltContentTest {
 protected:
  // The colour at a world point on the last frame drawn.
  engine::Color32 PixelAt(const engine::Vector3& world) {
    engine::Vector3 s = engine::Camera::GetMain()->WorldToScreenPoint(world);
    return graphics->ReadPixels().GetPixel(static_cast<int32_t>(s.x), 720 - 1 - static_cast<int32_t>(s.y));
  }
};

bool Same(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(DemoMapTest, PlaceOneShowsItsTablesWithWhatStandsOnThemAndTheToysOnTheFloor) {
  coretest::LogCapture log;
  scene::Scene& s = scene::Scene::Instance();
  s.InitMap(scene::SceneModel::Instance().GetMapData(1));
  for (int32_t i = 0; i < 300 && !s.IsGameStart(); ++i) eng->RunFrame();
  ASSERT_TRUE(s.IsGameStart());

  std::vector<std::string> kinds;
  for (const engine::Ref<items::BaseItem>& ref : s.items) kinds.push_back(ref->itemData()->id);
  std::sort(kinds.begin(), kinds.end());
  // In any order: each place's kinds are listed as they were added.
  std::vector<std::string> expected = {"alcohol_burner", "apple", "apple", "ball", "bed_1", "chair_1", "character1",
                                       "character2", "character3", "character4", "coat_rack", "jack_box", "knife",
                                       "lamp_levels", "projector_1", "school_bell", "slide_1", "slide_2", "sneakers_1",
                                       "table_1", "table_1", "test_tube_blue", "test_tube_red", "toy_box", "trousers_1",
                                       "tshirt_1", "tube_stand", "wall_clock", "paint_board", "paint_pot_red",
                                       "paint_pot_yellow", "paint_pot_blue", "paint_pot_green", "paint_brush",
                                       "board_eraser"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kinds, expected);
  for (const engine::Ref<items::BaseItem>& ref : s.items) {
    const std::string& id = ref->itemData()->id;
    // Two children stand in the classroom; the two of other places wait in the storage box.
    if (id == "character1" || id == "character2") {
      EXPECT_EQ(ref->archiveData->layer, 0) << id;
    } else if (id == "character3" || id == "character4") {
      EXPECT_EQ(ref->archiveData->layer, 9) << id;
    }
    if (id == "knife") {
      EXPECT_EQ(ref->parentItem->itemData()->id, "table_1");
    } else if (id == "ball") {
      // Inside the closed toy box, out of reach until it opens.
      EXPECT_EQ(ref->parentItem->itemData()->id, "toy_box");
      EXPECT_FALSE(ref->coll->IsEnabled());
    } else if (id == "tshirt_1") {
      // The T-shirt hangs unfolded on the coat rack; the jeans lie folded on the floor.
      EXPECT_EQ(ref->parentItem->itemData()->id, "coat_rack");
      EXPECT_TRUE(ref->model->Find("Body")->IsActiveSelf());
    } else if (id == "trousers_1") {
      EXPECT_EQ(ref->parentItem.Get(), nullptr);
      EXPECT_TRUE(ref->model->Find("Icon")->IsActiveSelf());
    } else if (id == "table_1" || id == "toy_box" || id == "jack_box") {
      EXPECT_EQ(ref->parentItem.Get(), nullptr);
    }
  }
  // Every item of the place was built (kinds only queued for compositions may lack a model).
  EXPECT_FALSE(log.Contains("不存在该模型"));

  // The apple on the floor is drawn: its centre changes colour when it is hidden.
  items::BaseItem* apple = nullptr;
  for (const engine::Ref<items::BaseItem>& ref : s.items) {
    if (ref->itemData()->id == "apple" && !ref->parentItem) apple = ref.Get();
  }
  ASSERT_NE(apple, nullptr);
  core::CameraManager::Instance().SetPositionX(apple->GetPosition().x);
  eng->RunFrame();
  const engine::Vector3 centre = apple->model->GetPosition();
  const engine::Color32 shown = PixelAt(centre);
  apple->SetVisible(false);
  eng->RunFrame();
  const engine::Color32 hidden = PixelAt(centre);
  EXPECT_FALSE(Same(shown, hidden));
  // Behind it is the room's floor, not the empty screen.
  EXPECT_GT(static_cast<int32_t>(hidden.r) + hidden.g + hidden.b, 200);
}

}  // namespace
