#pragma once
// Steps the cameras share: the limit of pictures one camera hands out, making a picture
// through the scene, the shutter's burst, and the live view: a second scene camera in the
// model that draws into a small texture shown on the model's "Plane", copied into the
// picture when the camera takes one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace items {
class BaseItem;
}

namespace play {

// True when the camera has handed out `createAmount` pictures that still exist.
bool AtCreateLimit(const items::BaseItem& camera);
// A new picture of kind `id` at `at` on layer 0, recorded as the camera's; null when the
// scene makes none.
items::BaseItem* CreatePicture(items::BaseItem& camera, const std::string& id, const engine::Vector3& at);
// The world position of the model's "CreatePoint", or the camera's own without one.
engine::Vector3 CreatePointOf(const items::BaseItem& camera);
// "sound_take_photo", then the new item's burst a little in front of the picture.
void ShowPhotoBurst(const items::BaseItem& picture);

// The live view of `camera`: a `width` x `height` target that leaves out the cull layer,
// shown on the model's "Plane". Null without a camera.
std::shared_ptr<engine::Texture> InitLiveView(items::BaseItem& item, engine::Camera* camera, int32_t width,
                                              int32_t height);
// `texture` on the mesh of `plane` as its "_MainTex"; nothing without a mesh.
void ShowOnPlane(engine::Node* plane, std::shared_ptr<engine::Texture> texture);
// The camera of the model's "Camera" child; null (logged for a missing node) without one.
engine::Camera* FindLiveCamera(const items::BaseItem& item);
// A camera that goes stops drawing into its target.
void ReleaseLiveView(engine::Camera* camera);

// True when the picture's kind is the captured picture.
bool IsImageData(const items::BaseItem& picture);
// The last frame of the camera's target copied into a new 8-bit RGB texture; null without
// a camera or target.
std::shared_ptr<engine::Texture> CaptureView(const engine::Camera* camera);
// Hands `texture` and its raw data to the picture when it is a captured picture.
void GivePicture(items::BaseItem& picture, std::shared_ptr<engine::Texture> texture);
// The capture of a camera that just made `picture`: only for a captured picture.
void CaptureInto(items::BaseItem& picture, const engine::Camera* camera);

// The node of the first collider on physics layer `layer` under `point` (the cameras'
// zero-length ray of reach 15); null when none.
engine::Node* FirstHitOnLayer(engine::Vector2 point, int32_t layer);

// The item follows the finger sideways, kept on the rail [minX, maxX].
void SlideOnRail(items::BaseItem& item, float touchX, float& lastTouchX, float minX, float maxX);

// A rail of two decimal numbers, `parts` from `first` on being its last two entries; false
// (logged with the kind's id and `text`) for anything else.
bool ParseRail(const items::BaseItem& item, const std::string& text, const std::vector<std::string>& parts,
               size_t first, float& minX, float& maxX);

}  // namespace play
