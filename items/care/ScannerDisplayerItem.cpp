/*
 * Keeps the picture at its set-up place plus a pan offset, curX and curY. The scanner's head
 * drives the offset through SetRelativePosition; saving writes it and Init reads it back, so the
 * screen restores itself without the scanner.
 */
#include "items/care/ScannerDisplayerItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "items/care/ScannerItem.h"

namespace items::care {

void ScannerDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  displayer = FindModelChild("Displayer");
  if (engine::Node* picture = displayer.Get()) {
    const engine::Vector3 at = picture->GetLocalPosition();
    picture->SetLocalPosition({at.x, at.y, DISPLAYER_Z});
    originalPos = at.XY();
  }
  // The record holds the pan after scaling, so it is placed as it is; going through
  // SetRelativePosition would scale it twice.
  curX = data ? data->modelX : 0.0f;
  curY = data ? data->modelY : 0.0f;
  if (curX != 0.0f || curY != 0.0f) PlacePicture();
}

void ScannerDisplayerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::MODEL_X] = scene::ItemArchiveData::FormatFixed(curX, ScannerItem::SAVE_DECIMALS);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(curY, ScannerItem::SAVE_DECIMALS);
}

void ScannerDisplayerItem::IsShowDisplayer(bool val) {
  engine::Node* picture = displayer.Get();
  engine::SpriteRenderer* renderer = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) return;
  renderer->SetColor(val ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void ScannerDisplayerItem::SetRelativePosition(float x, float y) {
  // A head offset of (-1, 1.7) gives a pan of (0.3, -1.547): head left and up, picture right and
  // down.
  curX = PAN_X * x;
  curY = PAN_Y * y;
  PlacePicture();
}

void ScannerDisplayerItem::PlacePicture() {
  if (engine::Node* picture = displayer.Get()) picture->SetLocalPosition({originalPos.x + curX, originalPos.y + curY, 0.0f});
}

}  // namespace items::care
