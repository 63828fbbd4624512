#pragma once
// The behaviour class of an item kind, chosen by the kind's script type. 82 script types have
// a class of their own; every other one gets the plain item base, with an error naming the
// type and the kind. This is the one place that names the item classes of every family; the
// scene creates items through the factory it is given at start (Install).
//
// A row whose class is not in the game yet is open: it gives the plain item base as well, but
// without the error, since the type is a known one. When a class arrives its row's factory
// names it and the row is no longer open.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace items {
class BaseItem;
}

namespace scene {
class ItemData;
}

namespace catalogue {

class ItemScriptTypeTable {
 public:
  // Adds the behaviour to the item's root node and returns it.
  using Factory = items::BaseItem* (*)(engine::Node* node);

  struct Row {
    int32_t scriptType;
    // The ItemScriptTypeConst name and the class the type stands for.
    const char* constant;
    const char* className;
    Factory factory;
    // The class is not built yet: the factory gives the plain item base.
    bool open;
  };

  // The 82 rows, by ascending script type.
  static const std::vector<Row>& Rows();
  // The row of a script type; null for a type without one.
  static const Row* Find(int32_t scriptType);
  // Adds the behaviour of kind `data` to `node`: its row's class, or the plain item base with
  // the error "无法找到的脚本类型：<type> 物件ID：<kind id>" for a type without a row.
  static items::BaseItem* AddItemComponent(engine::Node* node, const scene::ItemData& data);
  // Script types of the open rows, ascending.
  static std::vector<int32_t> OpenScriptTypes();

  // Gives the scene this table as its item factory.
  static void Install();
};

}  // namespace catalogue
