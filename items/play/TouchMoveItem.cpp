/*
 * The finger's vertical change between two events is added to the model's current height, and
 * SetModelY clamps, stores and applies the result. TouchDown records the starting point, so the
 * model does not jump when grabbed.
 */
#include "items/play/TouchMoveItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace play {

void TouchMoveItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  const std::vector<std::string> params = SplitParams(itemData()->scriptParams);
  if (params.size() == 2) {
    MIN_MODEL_Y = FloatParamAt(*this, params, 0);
    MAX_MODEL_Y = FloatParamAt(*this, params, 1);
  } else {
    core::Trace::LogError(itemData()->id + "配置错误");
  }
  // The bounds must be set first, because SetModelY clamps to them. After a bad configuration both
  // are still 0, which holds the model at 0.
  SetModelY(data->modelY);
}

float TouchMoveItem::ClampY(float val) const {
  if (val > MAX_MODEL_Y) return MAX_MODEL_Y;
  if (val < MIN_MODEL_Y) return MIN_MODEL_Y;
  return val;
}

void TouchMoveItem::SetModelY(float val) {
  modelY = ClampY(val);
  core::ZPTransform::SetLocalY(model.Get(), modelY);
}

void TouchMoveItem::TouchDown(scene::TouchEventData& touchEventData) { lastTouchY = touchEventData.curPos.y; }

void TouchMoveItem::TouchMove(scene::TouchEventData& touchEventData) {
  const float touchY = touchEventData.curPos.y;
  // Movement past a bound is dropped: at a maximum of 1.0, going up 0.5 and then down 0.2 leaves
  // the model at 0.8.
  if (model) SetModelY(model->GetLocalPosition().y + touchY - lastTouchY);
  lastTouchY = touchY;
}

void TouchMoveItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(modelY, 3);
}

}  // namespace play
