/*
 * Shows a live camera picture on the item's own plane and on a separate screen item found by id.
 * Init sets up the picture and reads the rail; ResetState hands the texture to the screen, and
 * SetState switches plane and screen together. Touches either toggle that state or slide the item
 * along its rail. State and x position are saved, and OnDestroy releases the live view.
 */
#include "items/play/VidiconItem.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/play/PhotoCameraSupport.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

// ---- VidiconDisplayerItem ----

void VidiconDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void VidiconDisplayerItem::SetTexture(std::shared_ptr<engine::Texture> value) {
  texture = std::move(value);
  ShowOnPlane(FindModelChild("Plane"), texture);
}

void VidiconDisplayerItem::SetState(bool value) {
  isOpen = value;
  core::ZPTransform::SetObjectActive(FindModelChild("Plane"), value);
  core::ZPTransform::SetObjectActive(FindModelChild("Content"), value);
}

// ---- VidiconItem ----

void VidiconItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The pointer is copied, not moved, because data is read and written again below.
  BaseItem::Init(data);
  myCamera = FindLiveCamera(*this);
  UpdateCameraZ();
  texture = InitLiveView(*this, myCamera.Get(), TEXTURE_W, TEXTURE_H);
  plane = FindModelChild("Plane");
  state = static_cast<State>(data ? data->state : 0);
  const scene::ItemData* kind = itemData();
  if (!kind || kind->scriptParams.empty()) return;
  const std::vector<std::string> parts = SplitParams(kind->scriptParams);
  displayerId = parts.front();
  // The first part is the screen's id, so the rail is read from part 1 on. Without a rail the item
  // ignores slides.
  canMove = ParseRail(*this, kind->scriptParams, parts, 1, minX, maxX);
  if (!canMove || !data) return;
  // On a rail from 2 to 8 a saved 9.5 becomes 8.
  const float x = std::clamp(data->floatParam1, minX, maxX);
  SetPositionX(x);
  // The scene puts the item at its record's place after Init: that place is on the rail too.
  data->x = x;
}

void VidiconItem::UpdateCameraZ() {
  if (engine::Camera* camera = myCamera.Get()) core::ZPTransform::SetZ(camera->GetNode(), CAMERA_Z);
}

void VidiconItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // Gives the first move its starting point, so the slide is not measured from an earlier touch.
  lastTouchX = touchEventData.curPos.x;
}

void VidiconItem::ResetState() {
  BaseItem::ResetState();
  VidiconDisplayerItem* screen = GetDisplayer();
  if (!screen) return;
  // Handed over before SetState, so the screen has its picture when it is switched on.
  screen->SetTexture(texture);
  SetState(static_cast<int32_t>(state));
}

void VidiconItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  if (canMove) SlideOnRail(*this, touchEventData.curPos.x, lastTouchX, minX, maxX);
}

void VidiconItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  // Any value but Open turns to Open.
  SetState(state == State::Open ? static_cast<int32_t>(State::Close) : static_cast<int32_t>(State::Open));
}

void VidiconItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  // Runs after the base has dealt with the depth, so the camera ends at CAMERA_Z whatever the
  // item's new depth is.
  UpdateCameraZ();
}

void VidiconItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
  // Init takes this x back through floatParam1 when the item has a rail.
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(GetPosition().x);
}

void VidiconItem::OnDestroy() {
  // Comes before the base teardown, while the item still has its camera at hand.
  ReleaseLiveView(myCamera.Get());
  BaseItem::OnDestroy();
}

VidiconDisplayerItem* VidiconItem::GetDisplayer() {
  if (VidiconDisplayerItem* kept = displayer.Get()) return kept;
  if (displayerId.empty()) return nullptr;
  auto* found = dynamic_cast<VidiconDisplayerItem*>(scene::Scene::Instance().GetItemById(displayerId));
  // Only a successful search is kept; after a failed one the next call searches again. An item of
  // another type counts as not found.
  if (found) displayer = found;
  return found;
}

void VidiconItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  const bool open = value == static_cast<int32_t>(State::Open);
  core::ZPTransform::SetObjectActive(plane.Get(), open);
  // Without a screen the plane alone follows the state.
  if (VidiconDisplayerItem* screen = GetDisplayer()) screen->SetState(open);
}

}  // namespace play
