/*
 * Turns finger movement into a clamped head position, which SetModelPosition applies to the head,
 * the rail and the screen together. Moves and the restore from the record both go through it, so
 * the limits hold for either. curX and curY are model local places, not offsets, and are what gets
 * saved.
 */
#include "items/care/ScannerItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "items/care/PetSteps.h"
#include "items/care/ScannerDisplayerItem.h"
#include "scene/TouchEventData.h"

namespace items::care {

void ScannerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  pole = FindModelChild("Pole");
  if (engine::Node* rail = pole.Get()) {
    const engine::Vector3 at = rail->GetLocalPosition();
    rail->SetLocalPosition({at.x, at.y, POLE_Z});
    originalPoleX = at.x;
  }
  if (engine::Node* m = model.Get()) originalModelPos = m->GetLocalPosition().XY();
  curX = data ? data->modelX : 0.0f;
  curY = data ? data->modelY : 0.0f;
  // A record of (0, 0) leaves the head where the model puts it.
  if (curX != 0.0f || curY != 0.0f) SetModelPosition(curX, curY);
}

void ScannerItem::TouchDown(scene::TouchEventData& touchEventData) {
  lastTouchPoint = touchEventData.curPos;
  // Looked up at each touch, so the restore in Init moves no screen; the screen has its own
  // record.
  displayer = FindPartner<ScannerDisplayerItem>(core::ItemScriptTypeConst::SCANNER_DISPLAYER);
}

void ScannerItem::TouchMove(scene::TouchEventData& touchEventData) {
  const engine::Vector2 at = touchEventData.curPos;
  if (engine::Node* m = model.Get()) {
    const engine::Vector3 local = m->GetLocalPosition();
    // The finger's step is added to the clamped place, so travel beyond a limit is not stored up:
    // 0.5 past the right limit and 0.2 back moves the head 0.2 left at once.
    SetModelPosition(local.x + (at.x - lastTouchPoint.x), local.y + (at.y - lastTouchPoint.y));
  }
  lastTouchPoint = at;
}

void ScannerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::MODEL_X] = scene::ItemArchiveData::FormatFixed(curX, SAVE_DECIMALS);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(curY, SAVE_DECIMALS);
}

void ScannerItem::SetModelPosition(float x, float y) {
  // The limits are relative to the set-up place: from x = 0.4 the head may go from -0.6 to 0.4.
  curX = engine::Mathf::Clamp(x, originalModelPos.x + minX, originalModelPos.x + maxX);
  curY = engine::Mathf::Clamp(y, originalModelPos.y + minY, originalModelPos.y + maxY);
  if (engine::Node* m = model.Get()) m->SetLocalPosition({curX, curY, 0.0f});
  if (engine::Node* rail = pole.Get()) {
    const engine::Vector3 at = rail->GetLocalPosition();
    // The rail takes the opposite of the head's sideways offset, which cancels the model's
    // movement: a head at -0.5 puts the rail 0.5 right of its own start.
    rail->SetLocalPosition({originalPoleX - (curX - originalModelPos.x), at.y, at.z});
  }
  if (ScannerDisplayerItem* screen = displayer.Get()) {
    screen->SetRelativePosition(curX - originalModelPos.x, curY - originalModelPos.y);
  }
}

}  // namespace items::care
