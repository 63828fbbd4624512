/*
 * Holds one process-wide function pointer and routes item component creation through it, falling
 * back to the plain item base with a logged error while that pointer is null.
 */
#include "scene/ItemFactory.h"

#include <string>

#include "core/Trace.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"

namespace scene {

namespace {

ItemFactory::Function installed = nullptr;

}  // namespace

// Replaces an earlier function; installing null brings back the AddUnknownType fallback.
void ItemFactory::Install(Function function) { installed = function; }

ItemFactory::Function ItemFactory::Installed() { return installed; }

items::BaseItem* ItemFactory::AddItemComponent(engine::Node* node, const ItemData& data) {
  if (!node) return nullptr;
  return installed ? installed(node, data) : AddUnknownType(node, data);
}

items::BaseItem* ItemFactory::AddUnknownType(engine::Node* node, const ItemData& data) {
  if (!node) return nullptr;
  core::Trace::LogError("无法找到的脚本类型：" + std::to_string(data.scriptType) + " 物件ID：" + data.id);
  return node->AddComponent<items::BaseItem>();
}

}  // namespace scene
