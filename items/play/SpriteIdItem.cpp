/*
 * Picks the picture during Init: the script parameters give the sprite name, and an empty name is
 * logged as a configuration error and leaves the picture alone.
 */
#include "items/play/SpriteIdItem.h"

#include "core/SpriteAssets.h"
#include "core/Trace.h"
#include "engine/SpriteRenderer.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void SpriteIdItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  InitSprite();
}

void SpriteIdItem::InitSprite() {
  const std::string& name = itemData()->scriptParams;
  if (name.empty()) {
    core::Trace::LogError("配置错误" + itemData()->id);
    return;
  }
  // An item without a model is passed over without a log entry.
  if (!model) return;
  ShowNamedSprite(model->GetComponent<engine::SpriteRenderer>(), model->GetComponent<core::SpriteAssets>(), name);
}

}  // namespace play
