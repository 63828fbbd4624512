#pragma once
// Pictures a child can place and keep. PhotoItem: one of four printed photos, drawn when it
// is first made. ScenePhotoItem: a fixed picture of a place named by its kind. ImageDataItem:
// a real snapshot handed over by a camera, whose pixels the record keeps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Texture.h"
#include "items/framework/BaseItem.h"

namespace play {

class PhotoItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PhotoItem, items::BaseItem)

 public:
  static constexpr int32_t PHOTO_COUNT = 4;

  // 1 to PHOTO_COUNT.
  int32_t photoId = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The model shows the last picture of its sprite set named "photo_<photoId>".
  void InitPhoto();
};

class ScenePhotoItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ScenePhotoItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  // "a,b" of the kind shows "scene_<a>_photo_<b>"; anything else is logged.
  void InitSprite();
};

class ImageDataItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ImageDataItem, items::BaseItem)

 public:
  static constexpr float PIXELS_PER_UNIT = 100.0f;
  static constexpr int32_t BYTES_PER_PIXEL = 3;

  int32_t texWidth = 0;
  int32_t texHeight = 0;
  std::shared_ptr<engine::Texture> texture;
  // RGB24, bottom row first, rows packed.
  std::vector<uint8_t> pixels;
  bool textureNeedsUpdate = false;
  engine::Ref<engine::SpriteRenderer> spriteRender;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The picture a camera hands over; ignored once the item has one. The bytes are kept, not
  // copied into the texture, which already holds them.
  void InitTexture(std::shared_ptr<engine::Texture> newTexture, std::vector<uint8_t> bytes);
  void UpdateTexture();
  void SetPixels(std::vector<uint8_t> bytes);

  // The byte count of a picture of this size, or none for a size the texture cannot have.
  static std::optional<size_t> PictureBytes(int32_t width, int32_t height);

 private:
  // The saved picture rebuilt; false (logged) for a record that does not add up.
  bool LoadSavedPicture(const scene::ItemArchiveData& data);

  // A record that did not add up is written back as it was read.
  bool keepSavedKeys = false;
  std::string savedPixels;
  int32_t savedWidth = 0;
  int32_t savedHeight = 0;
};

}  // namespace play
