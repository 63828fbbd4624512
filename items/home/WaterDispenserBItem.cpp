/*
 * Parses the kind's parameters into a colour list and keeps an index into it as the chosen drink.
 * Init restores the index from the archive, a tap advances it and PackData saves it. Each change
 * goes through SetColor, which keeps the index in range and paints the tank and the stream;
 * GetBodyColor then reads the colour back from the stream.
 */
#include "items/home/WaterDispenserBItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "items/play/PlayItemSupport.h"

namespace items {

// Cuts the text at each bar. For "255,0,0|0,128,255" the first bar is at 7, so the first piece is
// "255,0,0" and the next search starts at 8; no further bar is found, and the second piece is the
// last.
std::vector<engine::Color32> WaterDispenserBItem::ParseColors(const std::string& text, const std::string& id) {
  std::vector<engine::Color32> out;
  if (text.empty()) {
    core::Trace::LogError("物件" + id + " 未配置饮料颜色");
    return out;
  }
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    const std::string one = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    const std::vector<std::string> parts = play::SplitParams(one);
    uint8_t rgb[3] = {0, 0, 0};
    bool ok = parts.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) {
      const std::optional<int32_t> v = play::ParseIntParam(parts[i]);
      ok = v && *v >= 0 && *v <= 255;
      if (ok) rgb[i] = static_cast<uint8_t>(*v);
    }
    if (!ok) {
      core::Trace::LogError("物件" + id + " 饮料颜色" + one + "不是三个0到255的整数");
      // One bad colour drops the whole list, including those already read, so a saved index cannot
      // point at a shifted colour.
      return {};
    }
    out.emplace_back(rgb[0], rgb[1], rgb[2], 255);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

void WaterDispenserBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  WaterDispenserItem::Init(std::move(data));
  if (engine::Node* fill = FindModelChild("WaterFill")) {
    for (engine::SpriteRenderer* sprite : fill->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      waterFillSprites.emplace_back(sprite);
    }
  }
  const scene::ItemData* kind = itemData();
  // The colours must be in place before SetColor, which would otherwise see an empty list and
  // reset the saved index to 0.
  colors = ParseColors(kind ? kind->scriptParams : std::string(), kind ? kind->id : std::string());
  SetColor(archiveData->state);
}

void WaterDispenserBItem::SetColor(int32_t val) {
  // This is also the wrap-around for taps: with three colours, a tap at index 2 asks for 3 and
  // gets 0.
  colorIndex = val < 0 || val >= static_cast<int32_t>(colors.size()) ? 0 : val;
  if (colors.empty()) return;
  const engine::Color32 color = colors[static_cast<size_t>(colorIndex)];
  for (const engine::Ref<engine::SpriteRenderer>& sprite : waterFillSprites) {
    if (engine::SpriteRenderer* fill = sprite.Get()) fill->SetColor32(color);
  }
  if (engine::SpriteRenderer* stream = waterSprite.Get()) stream->SetColor32(color);
}

engine::Color32 WaterDispenserBItem::GetBodyColor() {
  // Read from the sprite and not from `colors`, so a model that kept its own colours still fills
  // cups to match its stream.
  if (engine::SpriteRenderer* stream = waterSprite.Get()) return engine::Color32(stream->GetColor());
  return WaterDispenserItem::GetBodyColor();
}

void WaterDispenserBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  WaterDispenserItem::QuicklyTouch(touchEventData);
  play::PlaySound("sound_btn_1");
  SetColor(colorIndex + 1);
}

void WaterDispenserBItem::PackData(nlohmann::ordered_json& obj) {
  WaterDispenserItem::PackData(obj);
  obj[core::AttributeName::STATE] = colorIndex;
}

}  // namespace items
