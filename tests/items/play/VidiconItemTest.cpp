// The video camera and its screen: the rail and the saved place, the camera's z through
// depth changes, the monitor and the screen switched together, and a camera without a screen.
#include <gtest/gtest.h>

#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/DepthSystem.h"
#include "items/play/VidiconItem.h"
#include "tests/items/play/CameraItemTest.h"

namespace {

using play::VidiconDisplayerItem;
using play::VidiconItem;
using playtest::kRed;
using playtest::MakeKind;
using playtest::ModelSpec;
using ST = core::ItemScriptTypeConst;

// Builds the two halves of the pair: Screen() makes the display at x 10, and Vidicon() makes a
// camera from its configuration string and saved state. They are paired by id alone: the camera
// names "wall_screen" in its configuration, which is the id of the kind that Screen() uses. A test
// that wants both builds the screen first.
class VidiconItemTest : public playtest::CameraItemTest {
 protected:
  VidiconDisplayerItem* Screen() {
    auto kind = MakeKind("wall_screen", [](scene::ItemData& k) { k.scriptType = ST::VIDICON_DISPLAYER; });
    ModelSpec spec;
    spec.children = {"Plane", "Content"};
    return Make<VidiconDisplayerItem>(kind, 10.0f, 3.0f, spec, [](engine::Node* root) {
      root->Find("Model/Plane")->AddComponent<engine::MeshRenderer>();
    });
  }
  // `params` reads as screen id, left end and right end of the rail, so "wall_screen,2,8" keeps x
  // between 2 and 8. State 0 is lit and 1 is dark.
  VidiconItem* Vidicon(const std::string& params, int32_t state, float savedX) {
    auto kind = MakeKind("vidicon", [&](scene::ItemData& k) {
      k.scriptType = ST::VIDICON;
      k.canTouch = true;
      k.scriptParams = params;
    });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = state;
    record->floatParam1 = savedX;
    record->x = savedX;
    ModelSpec spec;
    spec.children = {"Camera", "Plane"};
    auto* camera = Make<VidiconItem>(kind, 0.0f, 0.0f, spec, LiveModel(0.0f, 1.0f, 1.0f), record);
    // Placed at its record's place, as the scene places a new or loaded item after Init.
    camera->SetPosition(record->x, record->y);
    // Comes after the placing, so that the reset sees the saved x; the tests read the corrected x
    // as soon as this returns.
    camera->ResetState();
    return camera;
  }
  static bool Shown(items::BaseItem* item, const char* name) { return item->model->FindChild(name)->IsActiveSelf(); }
};

TEST_F(VidiconItemTest, ASavedPlaceOffTheRailComesBackAtItsEndAndDragsStayOnIt) {
  // 9.5 lies 1.5 past the right end, so the camera must stand at 8, and the save must carry 8 as
  // well.
  VidiconItem* camera = Vidicon("wall_screen,2,8", 0, 9.5f);
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 8.0f);
  const nlohmann::ordered_json saved = Packed(camera);
  EXPECT_TRUE(saved["62"].is_number());
  EXPECT_FLOAT_EQ(saved["62"].get<float>(), 8.0f);
  EXPECT_FLOAT_EQ(items::BaseItem::UnpackData(saved, camera->archiveData->itemData)->floatParam1, 8.0f);

  VidiconItem* fresh = Vidicon("wall_screen,2,8", 0, 0.0f);
  EXPECT_FLOAT_EQ(fresh->GetPosition().x, 2.0f) << "a new camera starts at the rail's left end";
  Down(fresh, 2.0f, 0.5f);
  Move(20.0f, 0.5f);
  EXPECT_FLOAT_EQ(fresh->GetPosition().x, 8.0f);
  Move(-20.0f, 0.5f);
  EXPECT_FLOAT_EQ(fresh->GetPosition().x, 2.0f);
  // The drag follows the finger's steps, not its place: from -20 to -16.5 is 3.5 to the right, so
  // the camera goes from 2 to 5.5.
  Move(-16.5f, 0.5f);
  EXPECT_FLOAT_EQ(fresh->GetPosition().x, 5.5f);
  Up();
  EXPECT_FLOAT_EQ(Packed(fresh)["62"].get<float>(), 5.5f);
}

TEST_F(VidiconItemTest, CloseDarkensTheMonitorAndTheScreenAndATapLightsBoth) {
  VidiconDisplayerItem* screen = Screen();
  VidiconItem* camera = Vidicon("wall_screen,2,8", 1, 3.0f);
  EXPECT_FALSE(Shown(camera, "Plane"));
  EXPECT_FALSE(Shown(screen, "Plane"));
  EXPECT_FALSE(Shown(screen, "Content"));
  EXPECT_FALSE(screen->isOpen);
  // Both items hold the same texture object, which is how the filmed picture reaches the screen
  // without a copy.
  EXPECT_EQ(screen->texture, camera->texture);
  auto* mesh = screen->model->FindChild("Plane")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(mesh->GetMaterial()->GetMainTexture(), camera->texture);
  EXPECT_EQ(camera->texture->GetWidth(), 520);
  EXPECT_EQ(camera->texture->GetHeight(), 270);

  Tap(camera);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(Shown(camera, "Plane"));
  EXPECT_TRUE(Shown(screen, "Plane"));
  EXPECT_TRUE(Shown(screen, "Content"));
  EXPECT_EQ(Packed(camera)["33"], 0);

  // The screen shows what the camera films.
  Square(kRed, 3.0f, 1.5f, 0.6f);
  // The texture is filled when a frame runs, so the square shows only after this one.
  Frames(1);
  EXPECT_EQ(Middle(*camera->texture), kRed);

  // Keeps the two taps apart, so that the second counts as a tap of its own.
  Frames(15);
  Tap(camera);
  EXPECT_FALSE(Shown(screen, "Content"));
  EXPECT_EQ(Packed(camera)["33"], 1);
}

TEST_F(VidiconItemTest, TheCameraStaysAtItsZThroughDepthChangesAndWorksWithoutAScreen) {
  VidiconItem* camera = Vidicon("nowhere,2,8", 0, 3.0f);
  engine::Node* lens = camera->myCamera->GetNode();
  EXPECT_NEAR(lens->GetPosition().z, -0.8f, 1e-6f);
  camera->depthSystem->SortBaseNode();
  EXPECT_NEAR(lens->GetPosition().z, -0.8f, 1e-6f);
  // The item itself goes to z -2, yet after the depth update the lens must be back at its world z
  // of -0.8.
  camera->SetPosition(3.0f, 0.0f, -2.0f);
  camera->UpdateFrontDepth();
  EXPECT_NEAR(lens->GetPosition().z, -0.8f, 1e-6f);

  // No screen of that id: the camera keeps its authored look and still switches its monitor.
  EXPECT_EQ(camera->GetDisplayer(), nullptr);
  EXPECT_TRUE(Shown(camera, "Plane"));
  Tap(camera);
  EXPECT_FALSE(Shown(camera, "Plane"));

  // Without a configuration: no rail, no screen.
  VidiconItem* plain = Vidicon("", 0, 6.0f);
  // With an empty string nothing limits x, so the saved 6 stays as it is.
  EXPECT_FALSE(plain->canMove);
  EXPECT_FLOAT_EQ(plain->GetPosition().x, 6.0f);
}

}  // namespace
