#pragma once
// A prefab: a node tree described in a JSON file (".prefab"), instantiated into live nodes.
//
//   {
//     "name": "Lamp", "active": true, "layer": 9,
//     "position": [0, 1.5, 0], "rotation": 30, "scale": [1, 1],
//     "components": [
//       {"type": "SpriteRenderer", "fields": {"sprite": "assets/ui/lamp/lamp_on", "sortingOrder": 2}},
//       {"type": "LampItem", "fields": {"light": "Model/Light", "renderer": "Model:SpriteRenderer"}}
//     ],
//     "children": [ {"name": "Model", "children": [ {"name": "Light", "active": false} ]} ]
//   }
//
// Every key is optional. "rotation" is the z angle in degrees or [x, y, z]; "scale" is one
// number, [x, y] or [x, y, z]; "position" is [x, y] or [x, y, z]. The root's name defaults
// to the file name. Components are named by their registered type (TypeRegistry); their
// fields are set in declaration order (base type first), whatever the order of the keys.
// Asset fields hold resource paths; node and component reference fields hold paths inside
// the prefab, relative to its root ("" is the root, "Model/Light", "Model:SpriteRenderer"),
// resolved once the whole tree is built.
//
// The file is parsed once, when the asset loads; each Instantiate builds a fresh tree from
// the parsed description (no hidden template tree is kept in the scene). The tree is built
// inactive, its fields are set and its references resolved, and only then is it activated,
// so Awake and OnEnable see the declared values.
//
// Faults in the file (an unknown component type or field, a value that does not fit, a
// missing asset, a reference to a missing node) skip that one item: the rest loads, and one
// log line names the prefab, the node and the fault. Each fault is reported once per
// loaded prefab, not once per instance. Register component types before loading prefabs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

class Node;

class Prefab : public Asset {
 public:
  // Parses prefab text; null, with a log line naming `path`, when it is not a prefab.
  static std::shared_ptr<Prefab> Parse(const std::string& path, const std::string& text);
  static std::shared_ptr<Prefab> Parse(const std::string& path, const nlohmann::json& root);
  ~Prefab() override;

  // The resource path the prefab was loaded from (or the label given to Parse).
  const std::string& GetPath() const { return path; }

  // A new live tree. Under `parent` (null: a scene root); with worldPositionStays the root's
  // declared transform is taken as a world transform, otherwise as the local one.
  Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = false) const;
  // The same with the root at a world position and world Euler angles.
  Node* Instantiate(const Vector3& position, const Vector3& eulerAngles, Node* parent = nullptr) const;

  // Nodes in the description, the root included.
  int32_t GetNodeCount() const;

  struct Description;

 private:
  Prefab() = default;
  Node* Build(Node* parent, bool worldPositionStays, const Vector3* position, const Vector3* euler) const;

  std::string path;
  std::unique_ptr<Description> description;
};

}  // namespace engine
