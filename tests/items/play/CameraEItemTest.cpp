// The filter camera: the five filters on the table of colours, the colourful tint's spread
// from the screen height, the buttons that act at touch-down while no flash runs, the flash
// and its picture at the peak without the flash in it, the limit, and the saved filter and
// zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/CameraEItem.h"
#include "items/play/PhotoItem.h"
#include "tests/items/play/CameraItemTest.h"

namespace {

using play::CameraEItem;
using play::ImageDataItem;
using playtest::kRed;
using playtest::kWhite;
using playtest::MakeKind;
using playtest::ModelSpec;
using Filter = CameraEItem::Filter;
using ST = core::ItemScriptTypeConst;

// Button places on the model (the model at the item's origin).
constexpr float SHUTTER_X = -1.0f, VIEW1_X = -0.5f, VIEW2_X = 0.0f, FILTER_X = 0.5f, BTN_Y = 0.0f;

// The camera is built with a live view, four buttons and a flash sheet. Cases press the buttons by
// position or set the filter field directly, then read the view texture, the icons and the saved
// record.
class CameraEItemTest : public playtest::CameraItemTest {
 protected:
  // The filter and the view go into the record as state and intParam1 before the camera is made.
  // The same helper therefore builds a new camera or one restored from saved values.
  CameraEItem* Camera(int32_t amount = 3, int32_t savedFilter = 0, int32_t savedView = 0, float x = 0.0f) {
    AddPictureKind("snap", ST::IMAGE_DATA);
    auto kind = MakeKind("camera_e", [&](scene::ItemData& k) {
      k.scriptType = ST::CAMERA_E;
      k.canTouch = true;
      k.createIds = {"snap"};
      k.createAmount = amount;
    });
    ModelSpec spec;
    // With the model at the item's origin, a button's local x is also its offset from the item,
    // which Press counts on.
    spec.modelPosition = {0.0f, 0.0f, 0.0f};
    spec.children = {"Camera", "Plane", "CreatePoint", "FlashMask", "BtnTakePhoto/Down", "BtnView1/Selected",
                     "BtnView2/Selected"};
    // The icon names end in the number of the filter they stand for, 0 to 5, and Icons reads them
    // back by those numbers.
    for (int32_t i = 0; i < 6; ++i) spec.children.push_back("BtnChangeFilter/F" + std::to_string(i));
    auto record = items::BaseItem::CreateBasicData(kind, 0, x, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = savedFilter;
    record->intParam1 = savedView;
    // Authored: the close view, and the flash a white sheet over it.
    return Make<CameraEItem>(kind, x, 0.0f, spec, LiveModel(0.03f, 2.2f, 1.0f, [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      const std::pair<const char*, float> buttons[] = {
          {"BtnTakePhoto", SHUTTER_X}, {"BtnView1", VIEW1_X}, {"BtnView2", VIEW2_X}, {"BtnChangeFilter", FILTER_X}};
      for (const auto& [name, bx] : buttons) {
        engine::Node* btn = model->FindChild(name);
        btn->SetLocalPosition({bx, BTN_Y, 0.0f});
        // The buttons stand 0.5 apart and are 0.3 wide, so a gap of 0.2 keeps a press from
        // touching two of them.
        itemtest::AddSizedBox(btn, {0.3f, 0.3f});
      }
      model->Find("BtnTakePhoto/Down")->SetActive(false);
      model->Find("BtnView2/Selected")->SetActive(false);
      engine::Node* mask = model->FindChild("FlashMask");
      // The sheet stands at the centre of the close view and slightly in front of it, so a live
      // view that did see it would turn from red to white in the middle.
      mask->SetLocalPosition({0.03f, 2.2f, -0.01f});
      mask->AddComponent<engine::SpriteRenderer>()->SetSprite(SolidSprite(kWhite, 3.0f));
      mask->SetActive(false);
    }), record);
  }
  // A press and release on a button of the camera at x 0.
  void Press(CameraEItem* camera, float bx) { TapAt(camera, camera->GetPosition().x + bx, BTN_Y); }
  static bool Shown(CameraEItem* camera, const std::string& path) { return camera->model->Find(path)->IsActiveSelf(); }
  // The filter icons shown, as their numbers.
  static std::string Icons(CameraEItem* camera) {
    std::string out;
    for (int32_t i = 0; i < 6; ++i) {
      if (Shown(camera, "BtnChangeFilter/F" + std::to_string(i))) out += std::to_string(i);
    }
    return out;
  }
};

TEST_F(CameraEItemTest, TheFiltersGiveTheTableOfColoursInSinglePrecision) {
  CameraEItem* camera = Camera();
  struct Case {
    Filter filter;
    float grey;
    engine::Color32 expected;
  };
  const Case cases[] = {
      {Filter::Null, 0.5f, {128, 128, 128, 255}},
      {Filter::Sun, 0.5f, {158, 117, 79, 255}},
      {Filter::Inverse, 0.5f, {128, 128, 128, 255}},
      {Filter::BlackEdge, 0.5f, {255, 255, 255, 255}},
      {Filter::Grey, 0.5f, {128, 128, 128, 255}},  // 127.5 rounds to the even 128
      {Filter::BlackEdge, 0.2f, {76, 76, 76, 255}},  // 0.3 x 255 is 76.5 in single precision
      {Filter::BlackEdge, 0.05f, {0, 0, 0, 255}},
      {Filter::Inverse, 0.2f, {204, 204, 204, 255}},
  };
  for (const Case& c : cases) {
    // ApplyFilter takes the filter from the camera's field, so it is set before each call. For
    // Inverse at 0.2, 1 - 0.2 = 0.8, and 0.8 x 255 = 204.
    camera->filter = c.filter;
    EXPECT_EQ(camera->ApplyFilter(engine::Color(c.grey, c.grey, c.grey, 1.0f), 3, 4), c.expected)
        << static_cast<int32_t>(c.filter) << " at " << c.grey;
  }

  // The colourful tint, from the screen height of 720.
  EXPECT_EQ(camera->fliterH, 144);
  EXPECT_EQ(camera->fliterW, 158);
  camera->filter = Filter::Colorful;
  const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
  // The bottom-left pixel: t = 144 / 316, so 0.74 t of red and 0.74 (1 - t) of cyan.
  EXPECT_EQ(camera->ApplyFilter(black, 0, 0), engine::Color32(86, 103, 103, 255));
  // t grows with x and falls with y. At x 200 it would be 344 / 316, so it is held at 1 and gives
  // 0.74 x 255 = 189 of red. At y 200 it would be below 0 and is held there.
  EXPECT_EQ(camera->ApplyFilter(black, 200, 0), engine::Color32(189, 0, 0, 255)) << "clamped to red";
  EXPECT_EQ(camera->ApplyFilter(black, 0, 200), engine::Color32(0, 189, 189, 255)) << "clamped to cyan";
  // At x 172, t is exactly 316 / 316 = 1. The tint is added to the colour: 0.5 + 0.74 is cut to
  // full red, while green and blue keep their 128.
  EXPECT_EQ(camera->ApplyFilter(engine::Color(0.5f, 0.5f, 0.5f, 1.0f), 172, 0), engine::Color32(255, 128, 128, 255));

  // The bytes run as the pixels do, three a pixel.
  camera->filter = Filter::Inverse;
  const std::vector<engine::Color> pixels = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                             engine::Color(0, 0, 1, 1)};
  // Red, green and blue turn into cyan, magenta and yellow. Alpha is not written, so three pixels
  // make nine bytes.
  EXPECT_EQ(camera->GetFilterData(pixels, 3, 1), (std::vector<uint8_t>{0, 255, 255, 255, 0, 255, 255, 255, 0}));
}

TEST_F(CameraEItemTest, TheFlashTakesThePictureAtItsPeakWithoutTheFlashInIt) {
  // A limit of one picture lets the first press succeed and makes the second, at the end of the
  // case, the one that is refused.
  CameraEItem* camera = Camera(1);
  playtest::CameraItemTest::Square(kRed, 0.03f, 2.2f, 0.5f);
  Frames(1);
  EXPECT_EQ(Middle(*camera->texture), kRed);

  Down(camera, SHUTTER_X, BTN_Y);
  EXPECT_TRUE(Shown(camera, "BtnTakePhoto/Down"));
  Frames(1);
  Up();
  EXPECT_FALSE(Shown(camera, "BtnTakePhoto/Down"));
  EXPECT_EQ(camera->animStage, CameraEItem::AnimStage::FlashAppear);
  EXPECT_TRUE(Shown(camera, "FlashMask"));
  // No picture yet: the touch only starts the flash, and the picture is made when the flash
  // reaches its peak.
  EXPECT_EQ(camera->archiveData->createIndexs.size(), 0u);
  // Three frames are 0.05 s, half of the 0.1 s rise, hence the alpha of 0.5.
  Frames(3);
  EXPECT_NEAR(camera->flashMask->GetColor().a, 0.5f, 1e-4f);
  // Buttons do nothing while the flash runs.
  Press(camera, FILTER_X);
  EXPECT_EQ(camera->filter, Filter::Null);
  // The ignored press runs frames of its own, and these carry the flash over its peak. That is why
  // the picture exists although nothing else moved time on.
  EXPECT_EQ(camera->archiveData->createIndexs.size(), 1u) << "the peak came after 0.1 s";
  EXPECT_EQ(camera->animStage, CameraEItem::AnimStage::FlashDisappear);
  // The flash is white over the view on the screen, but the live view does not see it.
  EXPECT_EQ(Middle(*camera->texture), kRed);
  EXPECT_TRUE(Played("sound_take_photo"));
  EXPECT_TRUE(Played("sound_explode"));
  Seconds(0.25f);
  EXPECT_EQ(camera->animStage, CameraEItem::AnimStage::Static);
  EXPECT_EQ(camera->flashMask->GetColor().a, 0.0f);
  EXPECT_TRUE(Shown(camera, "FlashMask")) << "it stays, transparent";

  // At the limit: the error, and no flash.
  Press(camera, SHUTTER_X);
  // The one picture made above already fills the limit, so the shutter is refused before a flash
  // starts.
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_EQ(camera->animStage, CameraEItem::AnimStage::Static);
}

TEST_F(CameraEItemTest, ThePictureIsTheFilteredLiveView) {
  CameraEItem* camera = Camera();
  playtest::CameraItemTest::Square(kRed, 0.03f, 2.2f, 0.5f);
  Frames(1);
  const Filter filters[] = {Filter::Null, Filter::Inverse};
  const engine::Color32 middles[] = {kRed, {0, 255, 255, 255}};
  for (size_t i = 0; i < 2; ++i) {
    // Set on the field without a button, so the picture has to take the filter that holds when
    // TakePicture is called.
    camera->filter = filters[i];
    auto kind = MakeKind("snapshot", [](scene::ItemData& k) { k.scriptType = ST::IMAGE_DATA; });
    ModelSpec spec;
    spec.children = {"Sprite"};
    // The picture item stands at x -5, well away from the view around 0.03, so it does not get
    // into its own picture.
    auto* picture = Make<ImageDataItem>(kind, -5.0f, 0.0f, spec, [](engine::Node* root) {
      root->Find("Model/Sprite")->AddComponent<engine::SpriteRenderer>();
    });
    camera->TakePicture(*picture);
    ASSERT_NE(picture->texture, nullptr);
    EXPECT_EQ(picture->texWidth, 150);
    EXPECT_EQ(picture->texHeight, 136);
    // The red square stays red without a filter and comes out cyan with Inverse.
    EXPECT_EQ(Middle(*picture->texture), middles[i]) << i;
    // The item's own pixels must match the texture byte for byte, so what it keeps is what it
    // shows.
    EXPECT_EQ(picture->texture->GetRawTextureData(), picture->pixels);
  }
}

TEST_F(CameraEItemTest, ButtonsActAtTouchDownAndFilterAndZoomAreSaved) {
  CameraEItem* camera = Camera();
  EXPECT_EQ(Icons(camera), "012345") << "a saved Null leaves the icons as authored";
  // The order the button steps through, starting after Null. Six presses go once round and end on
  // Null again.
  const Filter steps[] = {Filter::Sun, Filter::Colorful, Filter::Inverse, Filter::BlackEdge, Filter::Grey, Filter::Null};
  for (Filter expected : steps) {
    // Cleared on each pass, so the sound found below belongs to this press. Filter and sound are
    // checked before Up, which proves that the button acts on the way down.
    engine::Audio::ClearPlayedSounds();
    Down(camera, FILTER_X, BTN_Y);
    EXPECT_EQ(camera->filter, expected);
    EXPECT_TRUE(Played("sound_btn_1"));
    Frames(1);
    Up();
    Frames(15);
  }
  // The filter is Null again as at the start, but now only its own icon is on, because stepping
  // sets the icons and loading Null does not.
  EXPECT_EQ(Icons(camera), "0");
  EXPECT_FALSE(Played("sound_take_photo"));

  Press(camera, VIEW2_X);
  EXPECT_FLOAT_EQ(camera->myCamera->GetOrthographicSize(), 1.8f);
  EXPECT_TRUE(Shown(camera, "BtnView2/Selected"));
  EXPECT_FALSE(Shown(camera, "BtnView1/Selected"));
  Press(camera, FILTER_X);
  // Two presses lead from Null over Sun to Colorful, which is the 2 expected in the record. The
  // far view is saved beside it as 1.
  Press(camera, FILTER_X);
  EXPECT_EQ(camera->filter, Filter::Colorful);
  // Beside every button: no sound.
  engine::Audio::ClearPlayedSounds();
  // The last button ends at 0.5 + 0.15 = 0.65, so x 2 lies beyond them all.
  Down(camera, 2.0f, BTN_Y);
  EXPECT_FALSE(Played("sound_btn_1"));
  Up();

  const nlohmann::ordered_json saved = Packed(camera);
  EXPECT_EQ(saved["33"], 2);
  EXPECT_EQ(saved["59"], 1);
  // Unpacked before the camera is forgotten, because the call still reads the item data through
  // the camera's archiveData.
  auto record = items::BaseItem::UnpackData(saved, camera->archiveData->itemData);
  Forget(camera);
  CameraEItem* restored = Camera(3, record->state, record->intParam1);
  EXPECT_EQ(Icons(restored), "2");
  EXPECT_FLOAT_EQ(restored->myCamera->GetOrthographicSize(), 1.8f);
  const engine::Vector3 at = restored->myCameraTrans->GetLocalPosition();
  EXPECT_FLOAT_EQ(at.x, 0.03f);
  // The far view moves the lens as well as widening it: from y 2.2 to 1.6, with the size going up
  // to 1.8.
  EXPECT_FLOAT_EQ(at.y, 1.6f);
  EXPECT_TRUE(Shown(restored, "BtnView2/Selected"));
}

TEST_F(CameraEItemTest, ASavedFilterOutsideTheIconsReadsAsNone) {
  // -1 and 6 are the nearest values on either side of the valid 0 to 5; -7 and 99 lie further out.
  const int32_t saved[] = {-1, -7, 6, 99};
  for (int32_t value : saved) {
    CameraEItem* camera = Camera(3, value);
    EXPECT_EQ(camera->filter, Filter::Null) << value;
    // Unlike a saved 0, which leaves all six icons on, an out-of-range value sets the icons to
    // that of Null alone.
    EXPECT_EQ(Icons(camera), "0") << value;
    // The next save writes 0, so the out-of-range number does not live on in the record.
    EXPECT_EQ(Packed(camera)["33"], 0) << value;
    Forget(camera);
  }
}

}  // namespace
