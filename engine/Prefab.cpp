/*
 * Turns prefab JSON into a NodeDesc tree once, then builds live node trees from that description
 * on demand. Parse makes sure the engine types are registered, then Parser walks the JSON, logging
 * what it cannot use and leaving it out. Build walks the descriptions through BuildNode, which
 * creates nodes and components and loads their fields through a PrefabLoadContext that queues node
 * references. Build works through that queue when the tree stands, then places and activates the
 * root. The description keeps its shape after parsing, so pointers into it stay valid; only the
 * reported flags change, to hold back repeated log lines.
 */
#include "engine/Prefab.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"

namespace engine {
namespace {

using detail::Printable;

// Deeper trees are cut off; real layouts are a handful of levels deep.
constexpr int32_t kMaxDepth = 64;

// One entry of a component's "fields" object. The value stays raw JSON because it is converted
// only when a live component exists, so a value of the wrong kind comes to light at Instantiate,
// not at Parse.
struct FieldValue {
  const FieldInfo* field = nullptr;
  int32_t rank = 0;  // declaration order, base type first
  nlohmann::json value;
  // Mutable because builds work on a const description. The load step and the missing-node check
  // share this flag across instances, so whichever fails first is the one that gets logged.
  mutable bool reported = false;
};

// ParseComponent adds an entry only when the type was found and has a factory, so BuildNode can
// use the type pointer and call create without checking them.
struct ComponentDesc {
  const TypeInfo* type = nullptr;
  std::vector<FieldValue> fields;
};

// The initial values double as the defaults for absent or rejected keys, since the parser assigns
// a member only after its value has been accepted.
struct NodeDesc {
  std::string name = "Node";
  std::string where;  // path from the root, root name first, for log lines
  bool active = true;
  int32_t layer = 0;
  Vector3 position;
  Vector3 euler;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  std::vector<ComponentDesc> components;
  std::vector<NodeDesc> children;
};

// Called at each parse but registers once. If the registration throws, call_once leaves the flag
// unset and the next parse tries again.
void EnsureEngineTypes() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterEngineTypes(); });
}

class Parser {
 public:
  explicit Parser(const std::string& path) : path(path) {}

  void Fault(const std::string& where, const std::string& what) {
    Log::Error("prefab '%s': node '%s': %s", Printable(path).c_str(), Printable(where).c_str(), Printable(what).c_str());
  }

  // Expects j to be an object, which both callers check first, and node to hold its defaults. The
  // count grows by one per node entered, so children that are dropped are not counted.
  void ParseNode(const nlohmann::json& j, NodeDesc& node, const std::string& parentWhere, int32_t depth,
                 int32_t& count) {
    ++count;
    // The name is read ahead of the loop because node.where is built from it, and log lines and
    // child paths need that. The loop meets keys in sorted order, so "children" and "components"
    // would otherwise be handled before "name".
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string() && !it->get<std::string>().empty()) {
        node.name = it->get<std::string>();
      } else {
        Fault(parentWhere.empty() ? node.name : parentWhere + "/" + node.name, "'name' is not a text");
      }
    }
    node.where = parentWhere.empty() ? node.name : parentWhere + "/" + node.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& v = it.value();
      std::string error;
      if (key == "name") {
        continue;
      } else if (key == "active") {
        if (v.is_boolean()) {
          node.active = v.get<bool>();
        } else {
          Fault(node.where, "'active' is not true or false");
        }
      } else if (key == "layer") {
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) {
          node.layer = static_cast<int32_t>(v.get<int64_t>());
        } else {
          Fault(node.where, "'layer' is not an integer 0..31");
        }
      } else if (key == "position") {
        // Loaded into a scratch array so that a failure halfway leaves node.position as it was.
        // With two numbers, as in [4, 5], z keeps the 0 set here.
        float p[3] = {0, 0, 0};
        if (detail::LoadFloats(v, p, 3, 2, error)) {
          node.position = {p[0], p[1], p[2]};
        } else {
          Fault(node.where, "'position': " + error);
        }
      } else if (key == "rotation") {
        float r[3] = {0, 0, 0};
        // A single number goes to the z slot: 30 gives euler (0, 0, 30). The array form needs all
        // three angles.
        if (v.is_number()) {
          if (detail::LoadFloat(v, r[2], error)) {
            node.euler = {0.0f, 0.0f, r[2]};
          } else {
            Fault(node.where, "'rotation': " + error);
          }
        } else if (detail::LoadFloats(v, r, 3, 3, error)) {
          node.euler = {r[0], r[1], r[2]};
        } else {
          Fault(node.where, "'rotation': " + error);
        }
      } else if (key == "scale") {
        // The scratch values start at 1, not 0, so [2, 3] gives (2, 3, 1) and does not flatten z.
        // A single number is spread over all three axes.
        float s[3] = {1, 1, 1};
        if (v.is_number()) {
          if (detail::LoadFloat(v, s[0], error)) {
            node.scale = {s[0], s[0], s[0]};
          } else {
            Fault(node.where, "'scale': " + error);
          }
        } else if (detail::LoadFloats(v, s, 3, 2, error)) {
          node.scale = {s[0], s[1], s[2]};
        } else {
          Fault(node.where, "'scale': " + error);
        }
      } else if (key == "components") {
        if (!v.is_array()) {
          Fault(node.where, "'components' is not a list");
          continue;
        }
        for (const nlohmann::json& c : v) ParseComponent(c, node);
      } else if (key == "children") {
        if (!v.is_array()) {
          Fault(node.where, "'children' is not a list");
          continue;
        }
        // The root has depth 0, so nodes exist at depths 0 to 63. At depth 63 the test reads 64 >=
        // 64 and the whole list is dropped, which also bounds the recursion here and in BuildNode.
        if (depth + 1 >= kMaxDepth) {
          Fault(node.where, "children deeper than " + std::to_string(kMaxDepth) + " levels are dropped");
          continue;
        }
        for (const nlohmann::json& c : v) {
          if (!c.is_object()) {
            Fault(node.where, "a child is not a JSON object");
            continue;
          }
          // The reference to back() holds during the recursive call because that call grows only
          // the child's own list. This list grows again only after the call has returned.
          node.children.emplace_back();
          ParseNode(c, node.children.back(), node.where, depth + 1, count);
        }
      } else {
        Fault(node.where, "unknown key '" + key + "'");
      }
    }
  }

  void ParseComponent(const nlohmann::json& c, NodeDesc& node) {
    if (!c.is_object()) {
      Fault(node.where, "a component is not a JSON object");
      return;
    }
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) {
      Fault(node.where, "a component has no 'type'");
      return;
    }
    const std::string typeName = typeIt->get<std::string>();
    // The type is resolved at parse time and an unknown one is left out of the description.
    // Registering it later does not bring the component back in a prefab that is already parsed.
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
      Fault(node.where, "unknown component type '" + typeName + "'");
      return;
    }
    if (!type->create) {
      Fault(node.where, "component type '" + typeName + "' cannot be created");
      return;
    }
    ComponentDesc desc;
    desc.type = type;
    // Stray keys are only logged; the component itself is still kept.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "type" && it.key() != "fields") {
        Fault(node.where, typeName + ": unknown key '" + it.key() + "' (fields go under \"fields\")");
      }
    }
    if (auto fieldsIt = c.find("fields"); fieldsIt != c.end()) {
      if (!fieldsIt->is_object()) {
        Fault(node.where, typeName + ": 'fields' is not a JSON object");
      } else {
        std::unordered_map<const FieldInfo*, int32_t> ranks = Ranks(*type);
        for (auto it = fieldsIt->begin(); it != fieldsIt->end(); ++it) {
          const FieldInfo* field = type->FindField(it.key());
          if (!field) {
            Fault(node.where, typeName + " has no field '" + it.key() + "'");
            continue;
          }
          FieldValue fv;
          fv.field = field;
          // FindField searches the same base chain that Ranks numbered, so the lookup finds an
          // existing entry and does not insert a zero.
          fv.rank = ranks[field];
          fv.value = it.value();
          desc.fields.push_back(std::move(fv));
        }
        // JSON keys arrive in sorted order, so without this sort a setter could run before that of
        // a field declared ahead of it.
        std::stable_sort(desc.fields.begin(), desc.fields.end(),
                         [](const FieldValue& a, const FieldValue& b) { return a.rank < b.rank; });
      }
    }
    node.components.push_back(std::move(desc));
  }

 private:
  // Collects the chain from the derived type up to its base, then numbers the fields walking it
  // backwards. For a base with fields a and b and a derived type with c, the ranks are a=0, b=1,
  // c=2. Keying by address keeps apart fields of the same name in two types.
  static std::unordered_map<const FieldInfo*, int32_t> Ranks(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
    std::unordered_map<const FieldInfo*, int32_t> ranks;
    int32_t rank = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      for (const FieldInfo& f : (*it)->fields) ranks[&f] = rank++;
    }
    return ranks;
  }

  // Refers to the caller's string, which must outlive the parser. Parse passes the new prefab's
  // own path.
  const std::string& path;
};

// Loads asset fields through the resource cache and collects node references until the
// tree is complete.
class PrefabLoadContext : public LoadContext {
 public:
  struct Pending {
    std::string path;
    std::function<void(Node*)> assign;
    const FieldValue* field = nullptr;
    const NodeDesc* node = nullptr;
    const TypeInfo* type = nullptr;
  };

  std::shared_ptr<Asset> LoadAsset(const std::string& assetPath, const std::type_info& type) override {
    return Resources::Load(assetPath, type);
  }
  // Stores the current field, node and type with the setter, because BuildNode will have moved on
  // to others by the time the reference is resolved and a failure has to be reported.
  void DeferNodeRef(const std::string& refPath, std::function<void(Node*)> assign) override {
    pending.push_back({refPath, std::move(assign), currentField, currentNode, currentType});
  }

  // BuildNode sets these three before each field load; DeferNodeRef depends on them being up to
  // date.
  const FieldValue* currentField = nullptr;
  const NodeDesc* currentNode = nullptr;
  const TypeInfo* currentType = nullptr;
  std::vector<Pending> pending;
};

}  // namespace

struct Prefab::Description {
  NodeDesc root;
  int32_t nodeCount = 0;
};

// Defined here because unique_ptr needs the complete Description to delete it, and the header only
// declares that type.
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::Parse(const std::string& label, const std::string& text) {
  std::string error;
  std::optional<nlohmann::json> j = ParseJson(text, &error);
  if (!j) {
    Log::Error("prefab '%s': not valid JSON: %s", Printable(label).c_str(), Printable(error).c_str());
    return nullptr;
  }
  return Parse(label, *j);
}

std::shared_ptr<Prefab> Prefab::Parse(const std::string& label, const nlohmann::json& j) {
  if (!j.is_object()) {
    Log::Error("prefab '%s': the file is not a JSON object", Printable(label).c_str());
    return nullptr;
  }
  // Must come before ParseNode, which looks component types up in the registry.
  EnsureEngineTypes();
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<Prefab> prefab(new Prefab());
  prefab->path = label;
  size_t slash = label.rfind('/');
  // "assets/ui/lamp" gives "lamp", and a label without a slash is used whole. A label ending in a
  // slash gives an empty name, and the root then keeps the default "Node".
  prefab->name = slash == std::string::npos ? label : label.substr(slash + 1);
  prefab->description = std::make_unique<Description>();
  Description& d = *prefab->description;
  if (!prefab->name.empty()) d.root.name = prefab->name;
  Parser parser(prefab->path);
  // The empty parent path marks the root, whose own name then starts every path in the log lines.
  parser.ParseNode(j, d.root, "", 0, d.nodeCount);
  return prefab;
}

int32_t Prefab::GetNodeCount() const { return description ? description->nodeCount : 0; }

Node* Prefab::Instantiate(Node* parent, bool worldPositionStays) const {
  return Build(parent, worldPositionStays, nullptr, nullptr);
}

Node* Prefab::Instantiate(const Vector3& position, const Vector3& eulerAngles, Node* parent) const {
  // The given pose replaces the declared position and rotation after parenting; the declared scale
  // stays in force as a local one.
  return Build(parent, false, &position, &eulerAngles);
}

namespace {

void Report(const std::string& prefabPath, const NodeDesc& node, const std::string& what) {
  Log::Error("prefab '%s': node '%s': %s", Printable(prefabPath).c_str(), Printable(node.where).c_str(),
             Printable(what).c_str());
}

// Sets up one node and recurses into its children. Failures are caught per component and per
// field, so a throwing factory or setter costs only that item and the rest of the tree is still
// built.
void BuildNode(Node* node, const NodeDesc& desc, PrefabLoadContext& ctx, const std::string& prefabPath) {
  node->SetLayer(desc.layer);
  node->SetLocalTransform(desc.position, desc.euler, desc.scale);
  for (const ComponentDesc& cd : desc.components) {
    std::unique_ptr<Component> made;
    try {
      made = cd.type->create();
    } catch (const std::exception& e) {
      Report(prefabPath, desc, cd.type->name + ": creating it threw: " + e.what());
    } catch (...) {
      Report(prefabPath, desc, cd.type->name + ": creating it threw an unknown exception");
    }
    // Reached with null when the factory threw or returned nothing; the component's fields are
    // skipped along with it.
    if (!made) continue;
    Component* component = node->AttachComponent(std::move(made), false);
    for (const FieldValue& fv : cd.fields) {
      ctx.currentField = &fv;
      ctx.currentNode = &desc;
      ctx.currentType = cd.type;
      std::string error;
      bool ok = false;
      try {
        // For a reference field, success here means only that the path was queued. Whether the
        // node exists is found out in Build.
        ok = fv.field->load(*component, fv.value, ctx, error);
      } catch (const std::exception& e) {
        error = std::string("setting it threw: ") + e.what();
      } catch (...) {
        error = "setting it threw an unknown exception";
      }
      if (!ok && !fv.reported) {
        fv.reported = true;
        Report(prefabPath, desc, cd.type->name + "." + fv.field->name + ": " + (error.empty() ? "bad value" : error));
      }
    }
  }
  ctx.currentField = nullptr;
  for (const NodeDesc& childDesc : desc.children) {
    Node* child = Node::Create(childDesc.name, node);
    child->SetActive(childDesc.active);
    BuildNode(child, childDesc, ctx, prefabPath);
  }
}

}  // namespace

Node* Prefab::Build(Node* parent, bool worldPositionStays, const Vector3* position, const Vector3* euler) const {
  if (!description) return nullptr;
  if (!Engine::TryGet()) {
    Log::Error("prefab '%s': cannot instantiate without an engine", Printable(path).c_str());
    return nullptr;
  }
  const NodeDesc& rootDesc = description->root;
  // Built as an inactive root so no hook runs before every field is set.
  Node* root = Node::Create(rootDesc.name, nullptr);
  root->SetActive(false);
  PrefabLoadContext ctx;
  BuildNode(root, rootDesc, ctx, path);

  // Runs after BuildNode has finished, so a component on the root can refer to "Model/Light"
  // although that node is created after the component's fields are loaded.
  for (PrefabLoadContext::Pending& p : ctx.pending) {
    Node* target = root->Find(p.path);
    if (!target) {
      if (p.field && !p.field->reported) {
        p.field->reported = true;
        Report(path, *p.node, p.type->name + "." + p.field->field->name + ": no node at '" + p.path + "' in the prefab");
      }
      continue;
    }
    try {
      p.assign(target);
    } catch (const std::exception& e) {
      Report(path, *p.node, p.type->name + "." + p.field->field->name + ": setting the reference threw: " + e.what());
    } catch (...) {
      Report(path, *p.node, p.type->name + "." + p.field->field->name + ": setting the reference threw");
    }
  }

  // The order matters: the position and angles are world values, so they are set once the parent
  // is known. Activation comes last, when fields, references and placement are all final.
  if (parent) root->SetParent(parent, worldPositionStays);
  if (position) root->SetPosition(*position);
  if (euler) root->SetEulerAngles(*euler);
  root->SetActive(rootDesc.active);
  return root;
}

}  // namespace engine
