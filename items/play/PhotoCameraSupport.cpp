/*
 * Helper functions for items that take pictures, from the check of the limit to the finished
 * photo. InitLiveView gives a camera a texture to draw into, CaptureView later copies that
 * texture, and GivePicture hands the copy to the picture item. The functions keep no state of
 * their own: what lasts is held by the items, the camera and the textures passed in.
 */
#include "items/play/PhotoCameraSupport.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/Trace.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PhotoItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {
constexpr float RAY_LENGTH = 15.0f;
const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.4f, -0.0004f};
const engine::Vector3 BLINK_OFFSET{0.0f, 0.2f, -0.0004f};
}  // namespace

bool AtCreateLimit(const items::BaseItem& camera) {
  const scene::ItemData* kind = camera.itemData();
  // A camera without a kind or a record counts as full, so it hands out nothing.
  if (!kind || !camera.archiveData) return true;
  return static_cast<int32_t>(camera.archiveData->createIndexs.size()) >= kind->createAmount;
}

// Does not look at the limit itself; a caller that has to respect it asks AtCreateLimit first.
items::BaseItem* CreatePicture(items::BaseItem& camera, const std::string& id, const engine::Vector3& at) {
  items::BaseItem* picture = scene::Scene::Instance().CreateItem(id, at.x, at.y, 0);
  if (picture) camera.AddCreateItem(picture);
  return picture;
}

engine::Vector3 CreatePointOf(const items::BaseItem& camera) {
  const engine::Node* point = camera.FindModelChild("CreatePoint");
  return point ? point->GetPosition() : camera.GetPosition();
}

void ShowPhotoBurst(const items::BaseItem& picture) {
  PlaySound(core::AudioConst::TAKE_PHOTO);
  const engine::Vector3 at = picture.GetPosition();
  items::ShowNewItemBurst(at + EXPLODE_OFFSET, at + BLINK_OFFSET);
}

std::shared_ptr<engine::Texture> InitLiveView(items::BaseItem& item, engine::Camera* camera, int32_t width,
                                              int32_t height) {
  if (!camera) return nullptr;
  auto texture = engine::Texture::Create(width, height);
  camera->SetTargetTexture(texture);
  // The flash and the shutter button live on the cull layer, out of the picture.
  camera->SetCullingMask(camera->GetCullingMask() & ~(1u << core::LayerConst::CAMERA_CULL));
  ShowOnPlane(item.FindModelChild("Plane"), texture);
  return texture;
}

void ShowOnPlane(engine::Node* plane, std::shared_ptr<engine::Texture> texture) {
  auto* mesh = plane ? plane->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!mesh) return;
  if (const std::shared_ptr<engine::Material>& material = mesh->GetMaterial()) material->SetMainTexture(std::move(texture));
}

engine::Camera* FindLiveCamera(const items::BaseItem& item) {
  engine::Node* node = item.FindModelChild("Camera");
  return node ? node->GetComponent<engine::Camera>() : nullptr;
}

// Undoes only the target set by InitLiveView; the culling mask stays as it was changed.
void ReleaseLiveView(engine::Camera* camera) {
  if (camera) camera->SetTargetTexture(nullptr);
}

bool IsImageData(const items::BaseItem& picture) {
  const scene::ItemData* kind = picture.itemData();
  return kind && kind->scriptType == core::ItemScriptTypeConst::IMAGE_DATA;
}

std::shared_ptr<engine::Texture> CaptureView(const engine::Camera* camera) {
  const std::shared_ptr<engine::Texture>& target = camera ? camera->GetTargetTexture() : nullptr;
  if (!target) return nullptr;
  auto photo = engine::Texture::Create(target->GetWidth(), target->GetHeight(), engine::TextureFormat::RGB24);
  // The pixels are copied, so the photo stays as taken while the live view goes on drawing into
  // its target.
  photo->SetPixels32(target->GetPixels32());
  photo->Apply();
  return photo;
}

void GivePicture(items::BaseItem& picture, std::shared_ptr<engine::Texture> texture) {
  auto* image = dynamic_cast<ImageDataItem*>(&picture);
  if (!image || !texture) return;
  // Read in a statement of its own, before the texture is moved away: within one call the order in
  // which the arguments are evaluated is not fixed.
  std::vector<uint8_t> raw = texture->GetRawTextureData();
  image->InitTexture(std::move(texture), std::move(raw));
}

void CaptureInto(items::BaseItem& picture, const engine::Camera* camera) {
  // The kind is checked first, which spares other pictures the copying of a whole frame.
  if (IsImageData(picture)) GivePicture(picture, CaptureView(camera));
}

engine::Node* FirstHitOnLayer(engine::Vector2 point, int32_t layer) {
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(point, engine::Vector2(), RAY_LENGTH, engine::LayerMask::Layer(layer));
  engine::Collider2D* coll = hit.collider.Get();
  return coll ? coll->GetNode() : nullptr;
}

// Moves by the finger's step since the last call, so the item does not jump to the finger. minX
// must not exceed maxX, as std::clamp requires.
void SlideOnRail(items::BaseItem& item, float touchX, float& lastTouchX, float minX, float maxX) {
  item.SetPositionX(std::clamp(item.GetPosition().x + (touchX - lastTouchX), minX, maxX));
  // Updated even when the rail stopped the item, so it turns back together with the finger. On a
  // rail from 0 to 2, an item at 1.5 pushed by 1 stops at 2, and a step back of 0.3 brings it to
  // 1.7.
  lastTouchX = touchX;
}

bool ParseRail(const items::BaseItem& item, const std::string& text, const std::vector<std::string>& parts,
               size_t first, float& minX, float& maxX) {
  // The exact count keeps both reads below inside the list: with first = 1 there have to be three
  // parts, and the rail is parts 1 and 2.
  const bool fits = parts.size() == first + 2;
  const std::optional<float> lo = fits ? ParseFloatParam(parts[first]) : std::nullopt;
  const std::optional<float> hi = fits ? ParseFloatParam(parts[first + 1]) : std::nullopt;
  if (!lo || !hi) {
    const scene::ItemData* kind = item.itemData();
    core::Trace::LogError("物件" + (kind ? kind->id : std::string()) + " 轨道参数" + text + "不对");
    return false;
  }
  // Written only once both numbers are read, so after a failure the caller's values are untouched.
  minX = *lo;
  maxX = *hi;
  return true;
}

}  // namespace play
