/*
 * Three picture items choose or rebuild what their model shows. The first two turn a number, or a
 * pair of numbers, into a sprite name and look it up in the model's sprite set. The third holds
 * real pixels: a saved record is decoded, inflated and checked, then becomes a texture with a
 * sprite over it. Its byte buffer and its texture are held side by side, and saving reads the
 * buffer, not the texture.
 */
#include "items/play/PhotoItem.h"

#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "core/Compressor.h"
#include "core/SpriteAssets.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {

std::string KindId(const items::BaseItem& item) {
  const scene::ItemData* kind = item.itemData();
  return kind ? kind->id : std::string();
}

}  // namespace

// ---- PhotoItem ----

void PhotoItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The pointer is copied here, not moved, because data is read again on the next line.
  BaseItem::Init(data);
  photoId = data ? data->state : 0;
  // Zero stands for "no photo yet". The upper bound is exclusive, so the draw gives 1 to 4.
  if (photoId == 0) photoId = engine::Random::Range(1, PHOTO_COUNT + 1);
  InitPhoto();
}

void PhotoItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Saving the drawn number lets a later Init find a nonzero state and skip the draw.
  obj[core::AttributeName::STATE] = photoId;
}

void PhotoItem::InitPhoto() {
  engine::Node* node = model.Get();
  const core::SpriteAssets* assets = node ? node->GetComponent<core::SpriteAssets>() : nullptr;
  auto* renderer = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Without a node, a filled sprite set or a renderer, the model keeps the picture it came with.
  if (!assets || !assets->data || !renderer) return;
  const std::string name = "photo_" + std::to_string(photoId);
  for (const std::shared_ptr<engine::Sprite>& sprite : assets->data->sprites) {
    // The search runs on after a match, so of two sprites with one name the later stays. With no
    // match the renderer is left as it was.
    if (sprite && sprite->name == name) renderer->SetSprite(sprite);
  }
}

// ---- ScenePhotoItem ----

void ScenePhotoItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  InitSprite();
}

void ScenePhotoItem::InitSprite() {
  const scene::ItemData* kind = itemData();
  // A missing kind gives an empty text, which splits into one empty entry and so ends in the error
  // branch below.
  const std::vector<std::string> parts = SplitParams(kind ? kind->scriptParams : std::string());
  engine::Node* node = model.Get();
  const core::SpriteAssets* assets = node ? node->GetComponent<core::SpriteAssets>() : nullptr;
  // Exactly two whole numbers are needed: "2,5" shows "scene_2_photo_5", while "2" and "2,5,1"
  // leave both values empty and are logged.
  const std::optional<int32_t> a = parts.size() == 2 ? ParseIntParam(parts[0]) : std::nullopt;
  const std::optional<int32_t> b = parts.size() == 2 ? ParseIntParam(parts[1]) : std::nullopt;
  if (!a || !b || !assets) {
    core::Trace::LogError("ScenePhoto配置错误" + KindId(*this));
    return;
  }
  // The node needs no check of its own here: assets can only be non-null when the node is.
  ShowNamedSprite(node->GetComponent<engine::SpriteRenderer>(), assets,
                  "scene_" + std::to_string(*a) + "_photo_" + std::to_string(*b));
}

// ---- ImageDataItem ----

void ImageDataItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* sprite = FindModelChild("Sprite");
  // The renderer has to be found before the record is loaded, since InitTexture puts the new
  // sprite on it at once.
  spriteRender = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
  // No saved pixels is a normal case, not an error: the item stays without a texture until
  // InitTexture brings one.
  if (!data || data->pixels.empty()) return;
  // On failure the raw text and size are set aside unchanged, so the next save does not lose them.
  if (!LoadSavedPicture(*data)) {
    keepSavedKeys = true;
    savedPixels = data->pixels;
    savedWidth = data->intParam1;
    savedHeight = data->intParam2;
  }
}

bool ImageDataItem::LoadSavedPicture(const scene::ItemArchiveData& data) {
  const std::string where = "物件" + KindId(*this) + " 的照片记录";
  // The size is checked before anything is decoded or allocated for it.
  const std::optional<size_t> size = PictureBytes(data.intParam1, data.intParam2);
  if (!size) {
    core::Trace::LogError(where + "尺寸不对：" + std::to_string(data.intParam1) + "x" + std::to_string(data.intParam2));
    return false;
  }
  const std::optional<std::vector<uint8_t>> packed = core::Compressor::FromBase64(data.pixels);
  // A stream that inflates past the picture's size cannot be it.
  std::optional<std::vector<uint8_t>> bytes;
  if (packed) bytes = core::Compressor::Uncompress(*packed, *size);
  if (!bytes) {
    core::Trace::LogError(where + "无法解码");
    return false;
  }
  // The limit given to Uncompress only catches streams that are too long. A 2x2 picture needs 12
  // bytes, so one that inflates to 9 is refused here.
  if (bytes->size() != *size) {
    core::Trace::LogError(where + "字节数不对：" + std::to_string(bytes->size()));
    return false;
  }
  InitTexture(engine::Texture::Create(data.intParam1, data.intParam2, engine::TextureFormat::RGB24), std::move(*bytes));
  // InitTexture expects a texture that already holds its pixels, but this one was just created.
  // The flag makes UpdateTexture load the bytes into it.
  textureNeedsUpdate = true;
  UpdateTexture();
  return true;
}

std::optional<size_t> ImageDataItem::PictureBytes(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > engine::Texture::kMaxSize || height > engine::Texture::kMaxSize) {
    return std::nullopt;
  }
  // Widening to 64 bits before multiplying keeps the product from overflowing int32_t. A 4x2
  // picture gives 4 * 2 * 3 = 24.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * BYTES_PER_PIXEL;
  if (bytes > std::numeric_limits<size_t>::max()) return std::nullopt;
  return static_cast<size_t>(bytes);
}

void ImageDataItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // A live texture takes precedence over a record set aside by Init, so a new picture replaces the
  // unreadable one in the save. With neither, no picture keys are added here.
  if (texture) {
    obj[core::AttributeName::PIXELS] = core::Compressor::CompressToString(std::span<const uint8_t>(pixels));
    obj[core::AttributeName::INT_PARAM_1] = texWidth;
    obj[core::AttributeName::INT_PARAM_2] = texHeight;
  } else if (keepSavedKeys) {
    obj[core::AttributeName::PIXELS] = savedPixels;
    obj[core::AttributeName::INT_PARAM_1] = savedWidth;
    obj[core::AttributeName::INT_PARAM_2] = savedHeight;
  }
}

void ImageDataItem::InitTexture(std::shared_ptr<engine::Texture> newTexture, std::vector<uint8_t> bytes) {
  // The first picture wins. A second one, or a null texture, changes nothing and its bytes are
  // dropped.
  if (texture || !newTexture) return;
  texture = std::move(newTexture);
  // The sprite covers the whole texture with its pivot in the middle. At 100 pixels per unit, a
  // picture 200 pixels wide is 2 units wide.
  const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
  if (engine::SpriteRenderer* renderer = spriteRender.Get()) {
    renderer->SetSprite(engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, PIXELS_PER_UNIT));
  }
  texWidth = texture->GetWidth();
  texHeight = texture->GetHeight();
  pixels = std::move(bytes);
}

void ImageDataItem::UpdateTexture() {
  if (!textureNeedsUpdate) return;
  // The flag drops even when there is no texture, so the request does not wait for one;
  // InitTexture brings its own bytes.
  textureNeedsUpdate = false;
  if (!texture) return;
  // A byte count that does not fit is refused by the texture, with a log line.
  if (texture->LoadRawTextureData(pixels)) texture->Apply();
}

// Callers must pass texWidth * texHeight * 3 bytes. PackData stores this buffer beside the
// unchanged size, and LoadSavedPicture accepts only an exact match.
void ImageDataItem::SetPixels(std::vector<uint8_t> bytes) {
  pixels = std::move(bytes);
  textureNeedsUpdate = true;
  UpdateTexture();
}

}  // namespace play
