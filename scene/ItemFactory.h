#pragma once
// How the scene gives a new item its behaviour class. The scene knows no item class beyond
// the item base: the game gives it a factory at start (the catalogue's script-type table),
// the way core is given the scene model as its configuration parser. Kept across singleton
// resets.
namespace engine {
class Node;
}

namespace items {
class BaseItem;
}

namespace scene {

class ItemData;

class ItemFactory {
 public:
  // Adds the behaviour of kind `data` to the item's root node and returns it.
  using Function = items::BaseItem* (*)(engine::Node* node, const ItemData& data);

  static void Install(Function function);
  static Function Installed();

  // The installed factory's behaviour for kind `data`; without a factory every kind is of a
  // type without a row (AddUnknownType).
  static items::BaseItem* AddItemComponent(engine::Node* node, const ItemData& data);

  // The plain item base for a script type that has no class, with the error
  // "无法找到的脚本类型：<type> 物件ID：<kind id>".
  static items::BaseItem* AddUnknownType(engine::Node* node, const ItemData& data);
};

}  // namespace scene
