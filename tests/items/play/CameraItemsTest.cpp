// The photo cameras: the lens and the limit of the plain camera, the place photos of the
// second, the live views of the rail camera and the map camera copied into the pictures
// they hand out (kept over a reload), the limit with a thrown-away picture, the rail, the
// map camera's view at the map's edges and its shutter that never lifts it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "items/play/CameraItem.h"
#include "items/play/PhotoItem.h"
#include "scene/MapData.h"
#include "tests/items/play/CameraItemTest.h"

namespace {

using play::CameraBItem;
using play::CameraCItem;
using play::CameraDItem;
using play::CameraItem;
using play::ImageDataItem;
using playtest::kBlack;
using playtest::kRed;
using playtest::MakeKind;
using playtest::ModelSpec;
using ST = core::ItemScriptTypeConst;

// Works the cameras by simulated taps and drags, then reads the scene to see which pictures came
// out, how many, and with which sounds and effects. The builders register a picture kind first,
// because a camera creates its pictures by id from the scene's item kinds. They then make the
// camera over a model whose named children serve as lens, view, plane or shutter. The tests find
// the pictures through the camera's record, and the live cameras are also asked for a picture
// directly so that its pixels can be compared. Sounds, log lines and items build up within a test,
// so checks for silence clear the sounds first.
class CameraItemsTest : public playtest::CameraItemTest {
 protected:
  static std::shared_ptr<scene::ItemData> Kind(const std::string& id, int32_t scriptType, std::vector<std::string> ids,
                                               int32_t amount, const std::string& params = "") {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.canTouch = true;
      // The list arrives by value, so moving it here leaves the caller's own intact; the
      // place-photo test passes the same ids for two cameras.
      k.createIds = std::move(ids);
      k.createAmount = amount;
      k.scriptParams = params;
    });
  }
  static ModelSpec LiveSpec(std::vector<std::string> more = {}) {
    ModelSpec spec;
    spec.children = {"Camera", "Plane", "CreatePoint"};
    spec.children.insert(spec.children.end(), more.begin(), more.end());
    return spec;
  }
  // A picture item of the captured kind, built as the catalogue would build it.
  ImageDataItem* Snapshot() {
    auto kind = MakeKind("snapshot", [](scene::ItemData& k) { k.scriptType = ST::IMAGE_DATA; });
    ModelSpec spec;
    // The decoration below looks up "Model/Sprite" and uses the result without a check, so the
    // spec must name this child.
    spec.children = {"Sprite"};
    // At x -5 the picture item stands outside both filmed views, which cover x -0.6 to 0.6 and
    // 4.25 to 5.75, so it can't show up in its own pixels.
    return Make<ImageDataItem>(kind, -5.0f, 0.0f, spec,
                               [](engine::Node* root) { root->Find("Model/Sprite")->AddComponent<engine::SpriteRenderer>(); });
  }
  CameraCItem* RailCamera(const std::string& rail, int32_t amount = 2) {
    AddPictureKind("snap", ST::IMAGE_DATA);
    // The view: 1.2 x 0.8 units around (0, 1.5).
    return Make<CameraCItem>(Kind("camera_c", ST::CAMERA_C, {"snap"}, amount, rail), 0.0f, 0.0f, LiveSpec(),
                             LiveModel(0.0f, 1.0f, 0.4f));
  }
  CameraDItem* MapCamera(float x, float y) {
    AddPictureKind("snap", ST::IMAGE_DATA);
    scene::Scene::Instance().map->sceneLayerBorder = 20.0f;
    ModelSpec spec = LiveSpec({"BtnTakePhoto"});
    // With the model at the item's origin, the child positions below are plain offsets from the
    // item. At (5, 3) the view centres on (5, 4) and the shutter sits at (5.8, 3).
    spec.modelPosition = {0.0f, 0.0f, 0.0f};
    auto kind = Kind("camera_d", ST::CAMERA_D, {"snap"}, 5);
    // The item must be draggable, or the shutter test could not tell a press that lifts the camera
    // from one that doesn't.
    kind->canDrag = true;
    // The view: 1.5 x 1 units, its centre 1 above the item; the shutter 0.8 to the right.
    auto* camera = Make<CameraDItem>(kind, x, y, spec, LiveModel(0.0f, 1.0f, 0.5f, [](engine::Node* root) {
      engine::Node* btn = root->Find("Model/BtnTakePhoto");
      btn->SetLocalPosition({0.8f, 0.0f, 0.0f});
      itemtest::AddSizedBox(btn, {0.3f, 0.3f});
    }));
    camera->ResetState();
    return camera;
  }
  // The camera's view, in world units.
  static engine::Rect View(const engine::Ref<engine::Camera>& camera) { return camera->GetWorldRect(); }
};

TEST_F(CameraItemsTest, ThePlainCameraPrintsItsFirstPhotoFromTheLensOnly) {
  AddPictureKind("photo_a");
  AddPictureKind("photo_b");
  ModelSpec spec;
  spec.children = {"Camera"};
  auto* camera = Make<CameraItem>(Kind("camera", ST::CAMERA, {"photo_a", "photo_b"}, 1), 0.0f, 0.0f, spec,
                                  [](engine::Node* root) {
                                    engine::Node* lens = root->Find("Model/Camera");
                                    lens->SetLocalPosition({1.0f, 0.5f, 0.0f});
                                    // The lens box reaches 0.2 each way from its middle at (1, 1)
                                    // in the world, since the model itself stands 0.5 above the
                                    // item. The first tap at (-0.3, 0.3) misses it and the later
                                    // ones hit its centre.
                                    itemtest::AddSizedBox(lens, {0.4f, 0.4f});
                                  });
  TapAt(camera, -0.3f, 0.3f);
  EXPECT_TRUE(Pictures(camera).empty()) << "a tap beside the lens";

  TapAt(camera, 1.0f, 1.0f);
  ASSERT_EQ(Pictures(camera).size(), 1u);
  items::BaseItem* photo = Pictures(camera)[0];
  EXPECT_EQ(photo->itemData()->id, "photo_a");
  EXPECT_TRUE(Played("sound_take_photo"));
  EXPECT_FALSE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 0);
  Seconds(2.0f);
  EXPECT_NEAR(photo->GetPosition().y, FLOOR_Y, 1e-3f) << "dropped below the camera";

  // At the limit the plain camera stays silent.
  engine::Audio::ClearPlayedSounds();
  TapAt(camera, 1.0f, 1.0f);
  EXPECT_EQ(Pictures(camera).size(), 1u);
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
}

TEST_F(CameraItemsTest, TheSecondCameraChoosesAmongThePhotosOfThePlaceOnly) {
  // Only the two "scene2photo" ids belong to place 2. "scene12photo_a" and "x2photo" both contain
  // "2photo", so a match on less than the whole prefix would let them in and fail the test.
  const std::vector<std::string> ids = {"scene1photo_a", "scene2photo_a", "scene12photo_a", "scene2photo_b", "x2photo"};
  for (const std::string& id : ids) AddPictureKind(id);
  scene::Scene::Instance().mapData = std::make_shared<scene::MapData>(2, 1.0f, 0.0f, 0.0f);
  ModelSpec spec;
  spec.children = {"CreatePoint"};
  auto* camera = Make<CameraBItem>(Kind("camera_b", ST::CAMERA_B, ids, 8), 0.0f, 0.0f, spec);
  for (int32_t i = 0; i < 8; ++i) TapAt(camera, 0.0f, 0.5f);
  ASSERT_EQ(Pictures(camera).size(), 8u);
  bool both[2] = {false, false};
  for (items::BaseItem* p : Pictures(camera)) {
    const std::string& id = p->itemData()->id;
    ASSERT_TRUE(id == "scene2photo_a" || id == "scene2photo_b") << id;
    // The comparison serves as the index: false marks slot 0 for "scene2photo_a", true marks slot
    // 1 for "scene2photo_b". Both slots must be set by the eight pictures.
    both[id == "scene2photo_b"] = true;
  }
  EXPECT_TRUE(both[0] && both[1]);
  // This is the ninth tap against a limit of eight, so it brings the error sound instead of a
  // picture.
  TapAt(camera, 0.0f, 0.5f);
  EXPECT_TRUE(Played("sound_error"));

  // In a place without photos of its own the list stays empty: nothing, and no error.
  scene::Scene::Instance().mapData = std::make_shared<scene::MapData>(3, 1.0f, 0.0f, 0.0f);
  // The first camera still stands at x 0, so this one goes to x 4, where its taps can't reach the
  // other. Its limit of eight is far from used up, so the missing pictures come from the empty
  // list alone.
  auto* other = Make<CameraBItem>(Kind("camera_b", ST::CAMERA_B, ids, 8), 4.0f, 0.0f, spec);
  engine::Audio::ClearPlayedSounds();
  TapAt(other, 4.0f, 0.5f);
  TapAt(other, 4.0f, 0.5f);
  EXPECT_TRUE(Pictures(other).empty());
  EXPECT_FALSE(Played("sound_error"));
}

TEST_F(CameraItemsTest, LiveViewsAreCopiedIntoThePictureAndSurviveAReload) {
  CameraCItem* rail = RailCamera("");
  Square(kRed, 0.0f, 1.5f, 0.4f);
  CameraDItem* map = MapCamera(5.0f, 3.0f);
  Square(kRed, 5.0f, 4.0f, 0.4f);
  // Both views show on their own plane.
  auto* plane = rail->model->FindChild("Plane")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(plane->GetMaterial()->GetMainTexture(), rail->texture);
  Frames(1);
  // The two cameras are of different classes, so each shot wraps its own call in a function and
  // one loop can check both. The sizes follow from 100 pixels per world unit: 1.2 x 0.8 gives 120
  // x 80, and 1.5 x 1 gives 150 x 100.
  struct Shot {
    const char* name;
    std::function<void(items::BaseItem&)> take;
    int32_t w, h;
  };
  const Shot shots[] = {
      {"rail", [&](items::BaseItem& p) { rail->TakePicture(p); }, 120, 80},
      {"map", [&](items::BaseItem& p) { map->TakePicture(p); }, 150, 100},
  };
  for (const Shot& s : shots) {
    ImageDataItem* picture = Snapshot();
    s.take(*picture);
    ASSERT_NE(picture->texture, nullptr) << s.name;
    EXPECT_EQ(picture->texture->GetFormat(), engine::TextureFormat::RGB24);
    EXPECT_EQ(picture->texWidth, s.w) << s.name;
    EXPECT_EQ(picture->texHeight, s.h) << s.name;
    EXPECT_EQ(Middle(*picture->texture), kRed) << s.name;
    // The red square is 0.4 units wide, 40 pixels in the middle of the picture, so this corner
    // must show the background. Together with the red middle it rules out a picture filled with
    // one colour.
    EXPECT_EQ(picture->texture->GetPixel32(1, 1), kBlack) << s.name;
    // Three bytes a pixel, with no padding: 28800 for the rail camera and 45000 for the map
    // camera.
    EXPECT_EQ(picture->pixels.size(), static_cast<size_t>(s.w * s.h * 3));
    // A copy by value, because the reload hands back another item and the comparison must not lean
    // on the old one.
    const std::vector<uint8_t> taken = picture->pixels;
    ImageDataItem* back = Reload(picture, [] {
      ModelSpec spec;
      spec.children = {"Sprite"};
      return spec;
    }(), [](engine::Node* root) { root->Find("Model/Sprite")->AddComponent<engine::SpriteRenderer>(); });
    ASSERT_NE(back->texture, nullptr) << s.name;
    EXPECT_EQ(back->pixels, taken) << s.name;
    EXPECT_EQ(Middle(*back->texture), kRed) << s.name;
  }
}

TEST_F(CameraItemsTest, TheLimitCountsPicturesThatStillExist) {
  CameraCItem* camera = RailCamera("", 2);
  TapAt(camera, 0.0f, 0.5f);
  TapAt(camera, 0.0f, 0.5f);
  ASSERT_EQ(Pictures(camera).size(), 2u);
  EXPECT_EQ(PlayedCount("sound_take_photo"), 2);
  EXPECT_EQ(PlayedCount("sound_explode"), 2);
  EXPECT_EQ(EffectsShown("efc_explode_1"), 2);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 2);
  TapAt(camera, 0.0f, 0.5f);
  EXPECT_EQ(Pictures(camera).size(), 2u);
  EXPECT_EQ(PlayedCount("sound_error"), 1);

  // A picture thrown away frees a place.
  scene::Scene::Instance().RemoveItemByIndex(camera->archiveData->createIndexs.front(), true);
  Frames(1);
  // Pictures() gives one entry for each index in the camera's record and doesn't filter out
  // missing items. A size of 1 therefore shows that the removed picture's index has left the
  // record.
  EXPECT_EQ(Pictures(camera).size(), 1u);
  TapAt(camera, 0.0f, 0.5f);
  EXPECT_EQ(Pictures(camera).size(), 2u);
  EXPECT_EQ(PlayedCount("sound_take_photo"), 3);
  // The picture falls to the floor, 1.9 below the create point.
  Seconds(2.0f);
  EXPECT_NEAR(Pictures(camera).back()->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(CameraItemsTest, TheRailCameraSlidesWithinItsRailAndABadRailIsLogged) {
  CameraCItem* camera = RailCamera("1,5");
  camera->SetPositionX(2.0f);
  Down(camera, 2.0f, 0.5f);
  Move(10.0f, 0.5f);
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 5.0f);
  Move(-10.0f, 0.5f);
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 1.0f);
  // The camera follows the change since the last finger position, not the distance from where the
  // drag began. From -10 to -7.5 is +2.5, so it leaves the stop at 1 for 3.5, though the finger is
  // still far left of the rail.
  Move(-7.5f, 0.5f);
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 3.5f);
  Up();

  log.lines.clear();
  // The semicolon can't be read as a pair of limits: the camera is still created, but it can't be
  // moved and the text is logged.
  CameraCItem* bad = RailCamera("1;5");
  EXPECT_FALSE(bad->canMove);
  EXPECT_TRUE(log.Contains("轨道参数1;5"));
  Down(bad, 0.0f, 0.5f);
  Move(3.0f, 0.5f);
  EXPECT_FLOAT_EQ(bad->GetPosition().x, 0.0f);
  Up();
}

TEST_F(CameraItemsTest, TheMapCamerasViewStaysInsideTheMap) {
  CameraDItem* camera = MapCamera(5.0f, 3.0f);
  EXPECT_EQ(camera->btnTakePhoto->GetLayer(), core::LayerConst::CAMERA_CULL);
  struct Case {
    float x, y;
    float left, bottom;  // the view's lower-left corner
  };
  // Without a correction the view's left is x - 0.75 and its bottom y + 0.5. At x 19.9 that would
  // be 19.15, so it is held at 20 - 1.5 = 18.5; at y 9.9 it would be 10.4, held at 10.24 - 1 =
  // 9.24. One camera runs through all the cases, so a correction left over from one would spoil
  // the next.
  const Case cases[] = {
      {5.0f, 3.0f, 4.25f, 3.5f},    // inside: centred 1 above the item
      {0.2f, 3.0f, 0.0f, 3.5f},     // left edge of the map
      {19.9f, 3.0f, 18.5f, 3.5f},   // right border at 20
      {5.0f, 9.9f, 4.25f, 9.24f},   // top at 10.24
      {5.0f, -2.0f, 4.25f, 0.0f},   // bottom at 0
  };
  for (const Case& c : cases) {
    camera->SetPosition(c.x, c.y);
    Frames(1);
    const engine::Rect view = View(camera->myCamera);
    EXPECT_NEAR(view.xMin(), c.left, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(view.yMin(), c.bottom, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(view.width, 1.5f, 1e-4f);
    EXPECT_NEAR(camera->myCameraTrans->GetLocalPosition().z, -0.7f, 1e-6f);
  }
}

TEST_F(CameraItemsTest, TheMapCamerasShutterNeverLiftsIt) {
  CameraDItem* camera = MapCamera(5.0f, 3.0f);
  Down(camera, 5.8f, 3.0f);
  EXPECT_FALSE(camera->isDrag);
  Move(8.0f, 5.0f);
  // The press has now lasted well beyond the single frame TapAt uses, and the finger has left the
  // button.
  Frames(5);
  EXPECT_FLOAT_EQ(camera->GetPosition().x, 5.0f);
  Up();
  EXPECT_TRUE(Pictures(camera).empty()) << "held too long for a tap";

  TapAt(camera, 5.8f, 3.0f);
  EXPECT_EQ(Pictures(camera).size(), 1u);
  EXPECT_TRUE(Played("sound_take_photo"));

  // A tap elsewhere takes nothing; a drag that starts elsewhere lifts it.
  TapAt(camera, 5.0f, 3.0f);
  EXPECT_EQ(Pictures(camera).size(), 1u);
  Down(camera, 5.0f, 3.0f);
  EXPECT_TRUE(camera->isDrag);
  Up();
}

TEST_F(CameraItemsTest, ADestroyedLiveCameraLetsGoOfItsTarget) {
  CameraCItem* camera = RailCamera("");
  engine::Ref<engine::Camera> live = camera->myCamera;
  // A weak pointer watches the texture without keeping it alive, so it can show that the last
  // owner has let go. It and the camera reference are taken before the item is dropped.
  std::weak_ptr<engine::Texture> target = camera->texture;
  Forget(camera);
  Frames(2);
  // Either outcome will do: the camera component is gone, or it remains but no longer points at
  // the texture.
  EXPECT_TRUE(!live || !live->GetTargetTexture());
  EXPECT_TRUE(target.expired()) << "nothing keeps the view's texture";
}

}  // namespace
