// The pictures: the printed photo drawn once and kept, the place photo named by its kind,
// and the captured picture kept in its record, rebuilt on load, and a damaged record shown
// as nothing and written back as it was read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Compressor.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/PhotoItem.h"
#include "tests/items/framework/DressedItemTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::ImageDataItem;
using play::PhotoItem;
using play::ScenePhotoItem;
using playtest::MakeKind;
using playtest::ModelSpec;

// Fixture for the three picture items. Saved state is fed in through Record and read back through
// Packed, so loading and saving are checked against the same numbered keys.
class PhotoItemsTest : public playtest::PlayItemTest {
 protected:
  // A record of `kind` with `edit` applied, as a reload gives it.
  std::shared_ptr<scene::ItemArchiveData> Record(std::shared_ptr<scene::ItemData> kind,
                                                 const std::function<void(scene::ItemArchiveData&)>& edit) {
    // The record starts as a complete basic one and gets an index of its own from the fixture's
    // counter. The edit runs last and can therefore override what was set before it.
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    if (edit) edit(*record);
    return record;
  }
  static std::shared_ptr<scene::ItemData> ImageKind() {
    return MakeKind("snapshot", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::IMAGE_DATA; });
  }
  static ModelSpec ImageModel() {
    ModelSpec spec;
    spec.children = {"Sprite"};
    return spec;
  }
  // The model spec creates the Sprite child as a bare node. This step gives it the renderer that
  // the item later exposes as spriteRender, so it has to be passed on a reload as well.
  static void AddRenderer(engine::Node* root) { root->Find("Model/Sprite")->AddComponent<engine::SpriteRenderer>(); }
  ImageDataItem* Image(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<ImageDataItem>(ImageKind(), 0.0f, 0.0f, ImageModel(), AddRenderer, std::move(record));
  }
  // Gives an empty string when the model shows no sprite, which the tests use to recognise a look
  // left as it was.
  static std::string ShownName(items::BaseItem* item) { return itemtest::Shown(item->model.Get()); }
};

TEST_F(PhotoItemsTest, ANewPhotoDrawsOneOfFourAndASavedOneKeepsIt) {
  auto kind = MakeKind("photo");
  // Two sprites named "photo_2".
  auto pictures = [](engine::Node* root) {
    itemtest::AddPictures(root->FindChild("Model"), {"photo_1", "photo_2", "photo_3", "photo_4", "photo_2"});
  };
  std::set<int32_t> drawn;
  // Sixty draws make a missing id very unlikely: with equal chances, one given id stays undrawn
  // with probability 0.75 to the power 60, about 3 in 100 million. The set can then be required to
  // hold all four.
  for (int32_t i = 0; i < 60; ++i) {
    PhotoItem* photo = Make<PhotoItem>(kind, 0.0f, 0.0f, {}, pictures);
    ASSERT_GE(photo->photoId, 1);
    ASSERT_LE(photo->photoId, 4);
    EXPECT_EQ(ShownName(photo), "photo_" + std::to_string(photo->photoId));
    EXPECT_EQ(Packed(photo)["33"], photo->photoId);
    drawn.insert(photo->photoId);
    Forget(photo);
  }
  EXPECT_EQ(drawn.size(), 4u);

  // A saved photo keeps its id; of two sprites of its name the last is shown.
  PhotoItem* saved = Make<PhotoItem>(kind, 0.0f, 0.0f, {}, pictures, Record(kind, [](auto& r) { r.state = 2; }));
  // The two sprites named photo_2 stand second and last in the list, and their names are equal, so
  // the test compares the sprite objects to tell which one was chosen.
  auto* assets = saved->model->GetComponent<core::SpriteAssets>();
  EXPECT_EQ(saved->model->GetComponent<engine::SpriteRenderer>()->GetSprite(), assets->data->sprites.back());
  PhotoItem* again = Reload(saved, {}, pictures);
  EXPECT_EQ(again->photoId, 2);

  // Without a sprite set the model keeps its look; the id is still saved.
  PhotoItem* bare = Make<PhotoItem>(kind, 0.0f, 0.0f, {}, {}, Record(kind, [](auto& r) { r.state = 3; }));
  EXPECT_EQ(ShownName(bare), "");
  EXPECT_EQ(Packed(bare)["33"], 3);
}

TEST_F(PhotoItemsTest, APlacePhotoShowsTheSpriteItsKindNamesOrLogsTheFault) {
  struct Case {
    std::string params;
    bool sprites;
    std::string shown;  // "" = the authored look kept, with the error logged
  };
  // The parameters are two numbers, scene and photo: "12,3" selects scene_12_photo_3. The failing
  // rows have one part, a part that is no number, three parts, and a correct pair on a model
  // without a sprite set.
  const Case cases[] = {
      {"12,3", true, "scene_12_photo_3"},
      {"12", true, ""},
      {"a,3", true, ""},
      {"1,2,3", true, ""},
      {"12,3", false, ""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since an error left by the case before would satisfy the check on the
    // log.
    log.lines.clear();
    auto kind = MakeKind("place_photo", [&](scene::ItemData& k) { k.scriptParams = c.params; });
    auto dress = [&](engine::Node* root) {
      if (c.sprites) itemtest::AddPictures(root->FindChild("Model"), {"scene_1_photo_1", "scene_12_photo_3"});
    };
    ScenePhotoItem* photo = Make<ScenePhotoItem>(kind, 0.0f, 0.0f, {}, dress);
    EXPECT_EQ(ShownName(photo), c.shown) << c.params;
    EXPECT_EQ(log.Contains("ScenePhoto配置错误place_photo"), c.shown.empty()) << c.params;
    Forget(photo);
  }
}

TEST_F(PhotoItemsTest, ACapturedPictureIsSavedAndRebuiltAndASecondOneIsIgnored) {
  ImageDataItem* image = Image();
  EXPECT_EQ(image->texture, nullptr);
  EXPECT_FALSE(Packed(image).contains("61")) << "nothing to save before the camera hands a picture over";

  // A 3 x 2 picture, bottom row first.
  const std::vector<uint8_t> raw = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  auto texture = engine::Texture::Create(3, 2, engine::TextureFormat::RGB24);
  ASSERT_TRUE(texture->LoadRawTextureData(raw));
  texture->Apply();
  image->InitTexture(texture, raw);
  const auto& sprite = image->spriteRender->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture(), texture);
  EXPECT_EQ(sprite->GetRect(), engine::Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->GetPixelsPerUnit(), 100.0f);

  auto other = engine::Texture::Create(1, 1, engine::TextureFormat::RGB24);
  image->InitTexture(other, {1, 2, 3});
  EXPECT_EQ(image->texture, texture) << "a second picture is ignored";

  const nlohmann::ordered_json saved = Packed(image);
  // Keys 59 and 60 hold the width and height, and 61 the compressed bytes as text. They must still
  // describe the first picture after the ignored second one, or the size and the bytes would
  // disagree on load.
  EXPECT_EQ(saved["59"], 3);
  EXPECT_EQ(saved["60"], 2);
  EXPECT_EQ(core::Compressor::UncompressToBytes(saved["61"].get<std::string>()), raw);

  ImageDataItem* reloaded = Reload(image, ImageModel(), AddRenderer);
  ASSERT_NE(reloaded->texture, nullptr);
  EXPECT_EQ(reloaded->texture->GetRawTextureData(), raw);
  EXPECT_EQ(reloaded->texture->GetPixel32(2, 1), engine::Color32(70, 80, 90, 255));
  EXPECT_EQ(reloaded->spriteRender->GetSprite()->GetTexture(), reloaded->texture);
  // Saving again after a reload gives the same text, so a picture does not change however often it
  // goes through the record.
  EXPECT_EQ(Packed(reloaded)["61"], saved["61"]);
}

TEST_F(PhotoItemsTest, ADamagedPictureRecordShowsNothingAndIsWrittenBackAsRead) {
  // Twelve bytes, exactly a 2 x 2 picture at three bytes a pixel. The data is good, so the rows
  // that use it fail on their size alone.
  const std::string twoByTwo = core::Compressor::CompressToString(std::vector<uint8_t>(12, 7));
  struct Case {
    std::string name;
    std::string pixels;
    int32_t width;
    int32_t height;
  };
  // Some sizes would pass a careless check. -2 x -2 x 3 is 12, the true byte count, so the sign
  // must be tested by itself. 65536 x 65536 is 2 to the power 32, which wraps to 0 in 32 bits. 3 x
  // 2 needs 18 bytes and 1 x 2 needs 6, so the length must match exactly in both directions.
  const Case cases[] = {
      {"zero width", twoByTwo, 0, 2},
      {"zero height", twoByTwo, 2, 0},
      {"negative", twoByTwo, -2, -2},
      {"past the texture limit", twoByTwo, 100000, 2},
      {"too many bytes in 32 bits", twoByTwo, 65536, 65536},
      {"at the limit but short", twoByTwo, 8192, 8192},
      {"too few bytes", twoByTwo, 3, 2},
      {"too many bytes", twoByTwo, 1, 2},
      {"no Base64", "@@not base64@@", 2, 2},
      {"Base64 but no gzip", core::Compressor::ToBase64(std::vector<uint8_t>(12, 7)), 2, 2},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    ImageDataItem* image = Image(Record(ImageKind(), [&](scene::ItemArchiveData& r) {
      r.pixels = c.pixels;
      r.intParam1 = c.width;
      r.intParam2 = c.height;
    }));
    EXPECT_EQ(image->texture, nullptr) << c.name;
    EXPECT_EQ(image->spriteRender->GetSprite(), nullptr) << c.name;
    EXPECT_FALSE(log.lines.empty()) << c.name;
    const nlohmann::ordered_json saved = Packed(image);
    // The record's own text and size must survive a failed load. Saving the empty picture instead
    // would destroy data that the player's file still holds.
    EXPECT_EQ(saved["61"], c.pixels) << c.name;
    EXPECT_EQ(saved["59"], c.width) << c.name;
    EXPECT_EQ(saved["60"], c.height) << c.name;
    Forget(image);
  }
  // The same record with a matching size shows the picture.
  ImageDataItem* whole = Image(Record(ImageKind(), [&](scene::ItemArchiveData& r) {
    r.pixels = twoByTwo;
    r.intParam1 = 2;
    r.intParam2 = 2;
  }));
  ASSERT_NE(whole->texture, nullptr);
  // The last pixel of the picture, read from bytes 9 to 11, so the whole array was taken over.
  EXPECT_EQ(whole->texture->GetPixel32(1, 1), engine::Color32(7, 7, 7, 255));
}

}  // namespace
