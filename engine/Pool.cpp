/*
 * Keeps named pools of node instances, moving each instance between a spawned and a despawned
 * queue instead of making and destroying it. The owners map, keyed by instance id, tells which
 * pool an instance belongs to and whether it is out, and must change together with the queues.
 * Activating or deactivating a node runs hooks that may call back into the pools, so bookkeeping
 * is updated before such a call and checked again after a deactivation. Delayed despawns and
 * culling run from OnAfterUpdate(). The static Pool functions at the end only find the engine's
 * PoolSystem and forward to it.
 */
#include "engine/Pool.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefab.h"

namespace engine {

namespace {

// One entry of a pool's queues. The id is stored beside the node reference because the owners
// entry must still be found after the node is gone.
struct Instance {
  Ref<Node> node;
  uint64_t id = 0;
  uint64_t serial = 0;  // which spawn this is; delayed despawns compare it
};

// A node marked for destruction counts as dead already, so it is not handed out again.
bool Alive(const Instance& i) {
  Node* n = i.node.Get();
  return n && !n->IsDestroyPending();
}

// Needs a running engine, unlike the facade functions, which check for one first.
float Now() { return Engine::Get().GetTimeState().time; }

}  // namespace

struct PoolSystem::Impl {
  // Has either a prefab or a template node, depending on which CreatePool was used; Make() tries
  // the prefab first.
  struct PoolData {
    std::string name;
    std::shared_ptr<Prefab> prefab;
    Ref<Node> templateNode;
    PoolOptions options;
    // Replaces the raw pointer from the options, so a parent destroyed later reads as null here.
    Ref<Node> parent;
    Ref<Node> node;
    std::deque<Instance> spawned;    // oldest spawn first
    std::deque<Instance> despawned;  // longest waiting first
    float nextCull = 0.0f;
  };
  // What is known about an instance by its id alone. The serial is that of its latest spawn, or 0
  // if it was preloaded and not spawned yet.
  struct Owner {
    PoolData* pool = nullptr;
    bool spawned = false;
    uint64_t serial = 0;
  };
  // A despawn waiting for its time, tied to one spawn by the serial.
  struct Delayed {
    Ref<Node> node;
    uint64_t id = 0;
    uint64_t serial = 0;
    float at = 0.0f;
  };

  // Held by unique_ptr so a PoolData stays at its address when the vector grows; owners and
  // running calls keep raw pointers to it.
  std::vector<std::unique_ptr<PoolData>> pools;  // creation order
  std::unordered_map<uint64_t, Owner> owners;     // by instance id
  std::vector<Delayed> delayed;
  uint64_t nextSerial = 1;

  PoolData* Find(const std::string& name) const {
    for (const auto& p : pools) {
      if (p->name == name) return p.get();
    }
    return nullptr;
  }

  // Returns the pool's node, making a new one when the old is gone or about to go. The label is
  // the part after the last slash: "assets/effect/efc_blink_1" gives "efc_blink_1 Pool".
  Node* PoolNode(PoolData& p) {
    Node* n = p.node.Get();
    if (n && !n->IsDestroyPending()) return n;
    size_t slash = p.name.rfind('/');
    std::string label = (slash == std::string::npos ? p.name : p.name.substr(slash + 1)) + " Pool";
    Node* parent = p.parent.Get();
    if (parent && parent->IsDestroyPending()) parent = nullptr;
    n = Node::Create(label, parent);
    // Applied only to a pool node without a parent; under a parent the option has no effect.
    if (!parent && p.options.dontDestroyOnLoad) n->SetDontDestroyOnLoad(true);
    p.node = n;
    return n;
  }

  // Forgets instances destroyed by someone else.
  void Prune(PoolData& p) {
    auto drop = [this](std::deque<Instance>& list) {
      for (auto it = list.begin(); it != list.end();) {
        if (Alive(*it)) {
          ++it;
        } else {
          owners.erase(it->id);
          it = list.erase(it);
        }
      }
    };
    drop(p.spawned);
    drop(p.despawned);
  }

  // A new inactive instance under the pool's node; built under an inactive staging node so
  // that no hook runs before its first spawn.
  Node* Make(PoolData& p) {
    Node* home = PoolNode(p);
    Node* staging = Node::Create("PoolStaging", nullptr);
    staging->SetActive(false);
    Node* made = nullptr;
    if (p.prefab) {
      made = p.prefab->Instantiate(staging, false);
    } else if (Node* t = p.templateNode.Get()) {
      made = t->Clone(staging, false);
    }
    if (made) {
      made->SetActive(false);
      // Must leave the staging node before that is destroyed below, or the new instance would go
      // with it. It is switched off itself first, so leaving the inactive parent does not activate
      // it.
      made->SetParent(home, false);
    } else {
      Log::Error("Pool '%s': its template is gone; no instance made", p.name.c_str());
    }
    Object::DestroyImmediate(staging);
    return made;
  }

  void Despawn(Node* instance) {
    if (!instance) return;
    auto it = owners.find(instance->GetInstanceID());
    // Ends the call for a node the pools do not know and for one already returned.
    if (it == owners.end() || !it->second.spawned) return;
    PoolData* pool = it->second.pool;
    it->second.spawned = false;
    uint64_t id = instance->GetInstanceID();
    for (auto s = pool->spawned.begin(); s != pool->spawned.end(); ++s) {
      if (s->id == id) {
        // Joins the back of the queue while Spawn() takes from the front, so the longest waiting
        // instance is reused first. Both lists are settled before OnDisable can run.
        pool->despawned.push_back(*s);
        pool->spawned.erase(s);
        break;
      }
    }
    // Deactivated where it is, then moved home, so OnDisable still sees its spawn parent.
    instance->SetActive(false);
    // OnDisable may have spawned it again, destroyed it or cleared the pools.
    auto again = owners.find(id);
    // Looked up anew because the hook may have changed the map and made the old iterator invalid.
    // An instance that is out again must keep its new parent.
    if (again == owners.end() || again->second.pool != pool || again->second.spawned) return;
    if (instance->IsDestroyPending()) return;
    instance->SetParent(PoolNode(*pool), false);
  }

  void DestroyInstances(PoolData& p) {
    for (auto* list : {&p.spawned, &p.despawned}) {
      for (Instance& i : *list) {
        // The owners entry goes first, so a later Despawn() for this node finds nothing to do. The
        // pool's own node is left to the caller.
        owners.erase(i.id);
        if (Node* n = i.node.Get()) Object::Destroy(n);
      }
      list->clear();
    }
  }

  void Add(const std::string& name, std::unique_ptr<PoolData> owned, const PoolOptions& options) {
    PoolData& p = *owned;
    p.name = name;
    p.options = options;
    p.parent = options.parent;
    // Cleared so nothing uses the raw pointer after creation; the reference above takes its place.
    p.options.parent = nullptr;
    p.nextCull = Now() + std::max(options.cullDelay, 0.0f);
    pools.push_back(std::move(owned));
    PoolNode(p);
    int32_t preload = options.preloadAmount;
    // With preloadAmount 5 and limitAmount 3, three instances are made.
    if (options.limitAmount > 0) preload = std::min(preload, options.limitAmount);
    for (int32_t i = 0; i < preload; ++i) {
      Node* made = Make(p);
      // If the template yields nothing, preloading stops, but the pool stays registered and
      // CreatePool still returns true.
      if (!made) break;
      p.despawned.push_back({made, made->GetInstanceID(), 0});
      owners[made->GetInstanceID()] = {&p, false, 0};
    }
  }

  void Cull(PoolData& p, float now) {
    if (p.options.cullAbove < 0 || now < p.nextCull) return;
    // Passes keep to their period; after a long stall the next one is a period from now.
    const float delay = std::max(p.options.cullDelay, 0.0f);
    p.nextCull += delay;
    // With a delay of 10 and a pass due at 10, running at 10.3 sets the next to 20. Running at 35
    // would also give 20, already past, so it becomes 45 and missed passes are not made up.
    if (p.nextCull <= now) p.nextCull = now + delay;
    Prune(p);
    int32_t excess = static_cast<int32_t>(p.despawned.size()) - p.options.cullAbove;
    if (excess <= 0) return;
    // With 15 waiting, cullAbove 1 and cullMaxPerPass 10, the excess is 14: this pass destroys 10
    // and the next one the other 4.
    int32_t count = p.options.cullMaxPerPass > 0 ? std::min(excess, p.options.cullMaxPerPass) : excess;
    for (int32_t i = 0; i < count; ++i) {
      Instance inst = p.despawned.front();
      p.despawned.pop_front();
      owners.erase(inst.id);
      if (Node* n = inst.node.Get()) Object::Destroy(n);
    }
  }
};

PoolSystem::PoolSystem() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PoolSystem::~PoolSystem() = default;

namespace {

// Shared by both CreatePool overloads and run before anything is built, so a refused call leaves
// the pools untouched.
bool CheckNewPool(const std::string& name, bool exists) {
  if (name.empty()) {
    Log::Error("Pool.CreatePool: a pool needs a name");
    return false;
  }
  if (exists) {
    Log::Warning("Pool.CreatePool: a pool named '%s' exists already; kept as it is", name.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool PoolSystem::CreatePool(const std::string& name, std::shared_ptr<Prefab> prefab, const PoolOptions& options) {
  if (!CheckNewPool(name, impl->Find(name) != nullptr)) return false;
  if (!prefab) {
    Log::Error("Pool.CreatePool: pool '%s' has no prefab", name.c_str());
    return false;
  }
  auto p = std::make_unique<Impl::PoolData>();
  p->prefab = std::move(prefab);
  impl->Add(name, std::move(p), options);
  return true;
}

bool PoolSystem::CreatePool(const std::string& name, Node* templateNode, const PoolOptions& options) {
  if (!CheckNewPool(name, impl->Find(name) != nullptr)) return false;
  if (!templateNode || templateNode->IsDestroyPending()) {
    Log::Error("Pool.CreatePool: pool '%s' has no template node", name.c_str());
    return false;
  }
  auto p = std::make_unique<Impl::PoolData>();
  // Only a reference: the pool does not keep this node alive. Once it is destroyed, waiting
  // instances can still be spawned but no new ones made.
  p->templateNode = templateNode;
  impl->Add(name, std::move(p), options);
  return true;
}

bool PoolSystem::HasPool(const std::string& name) const { return impl->Find(name) != nullptr; }

Node* PoolSystem::GetPoolNode(const std::string& name) {
  Impl::PoolData* p = impl->Find(name);
  return p ? impl->PoolNode(*p) : nullptr;
}

// Picks an instance in three steps: the longest waiting one, else the oldest live one when the
// limit is reached, else a new one. The common tail then records, places and activates it.
Node* PoolSystem::Spawn(const std::string& name, const Vector3& position, const Vector3& eulerAngles, Node* parent) {
  Impl::PoolData* p = impl->Find(name);
  if (!p) {
    Log::Warning("Pool.Spawn: no pool named '%s'", name.c_str());
    return nullptr;
  }
  impl->Prune(*p);
  Instance inst;
  if (!p->despawned.empty()) {
    inst = p->despawned.front();
    p->despawned.pop_front();
  } else if (p->options.limitAmount > 0 && static_cast<int32_t>(p->spawned.size()) >= p->options.limitAmount) {
    // At the limit: the oldest live instance is taken back and handed out again.
    inst = p->spawned.front();
    p->spawned.pop_front();
    // Cleared before the hook runs, so a Despawn() of this instance from its own OnDisable is
    // ignored while it is in neither queue.
    impl->owners[inst.id].spawned = false;
    inst.node->SetActive(false);
    // OnDisable may have destroyed it or cleared the pools.
    if (impl->Find(name) != p || !impl->owners.count(inst.id)) return nullptr;
    if (!Alive(inst)) {
      // Erased by hand, since the instance is in neither queue and Prune() would not come across
      // it.
      impl->owners.erase(inst.id);
      return nullptr;
    }
  } else {
    Node* made = impl->Make(*p);
    if (!made) return nullptr;
    inst = {made, made->GetInstanceID(), 0};
  }
  // Each spawn gets a fresh number. That is what makes a delayed despawn asked for during an
  // earlier spawn of the same node stop matching.
  inst.serial = impl->nextSerial++;
  Node* n = inst.node.Get();
  // Recorded before activation, so an OnEnable that asks about or despawns its own node finds it
  // registered.
  p->spawned.push_back(inst);
  impl->owners[inst.id] = {p, true, inst.serial};
  Node* target = (parent && !parent->IsDestroyPending()) ? parent : impl->PoolNode(*p);
  n->SetParent(target, false);
  n->SetPosition(position);
  n->SetEulerAngles(eulerAngles);
  // Last, so OnEnable already sees the final parent, position and rotation.
  n->SetActive(true);
  return n;
}

void PoolSystem::Despawn(Node* instance) { impl->Despawn(instance); }

void PoolSystem::Despawn(Node* instance, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    impl->Despawn(instance);
    return;
  }
  if (!instance) return;
  auto it = impl->owners.find(instance->GetInstanceID());
  if (it == impl->owners.end() || !it->second.spawned) return;
  // Asking twice for the same spawn is harmless: the earlier request returns it, and the later one
  // finds it despawned or under another serial.
  impl->delayed.push_back({instance, instance->GetInstanceID(), it->second.serial, Now() + delaySeconds});
}

bool PoolSystem::IsSpawned(const Node* instance) const {
  if (!instance) return false;
  auto it = impl->owners.find(instance->GetInstanceID());
  return it != impl->owners.end() && it->second.spawned;
}

void PoolSystem::OnAfterUpdate() {
  const float now = Now();
  if (!impl->delayed.empty()) {
    std::vector<Impl::Delayed> due;
    auto split = std::stable_partition(impl->delayed.begin(), impl->delayed.end(),
                                       [now](const Impl::Delayed& d) { return d.at > now; });
    // Due entries are moved to a list of their own before any is run, because OnDisable may add
    // new delayed despawns to impl->delayed. At time 5, entries for 4.5, 6 and 5 split into 6 kept
    // and 4.5, 5 due.
    due.assign(split, impl->delayed.end());
    impl->delayed.erase(split, impl->delayed.end());
    for (const Impl::Delayed& d : due) {
      Node* n = d.node.Get();
      if (!n) continue;
      auto it = impl->owners.find(d.id);
      // Drops a request whose instance was returned, spawned again or forgotten in the meantime.
      if (it == impl->owners.end() || !it->second.spawned || it->second.serial != d.serial) continue;
      impl->Despawn(n);
    }
  }
  for (size_t i = 0; i < impl->pools.size(); ++i) impl->Cull(*impl->pools[i], now);
}

void PoolSystem::DespawnAll() {
  // Indexed with the size read each round, because a hook may create a pool and make vector
  // iterators invalid.
  for (size_t i = 0; i < impl->pools.size(); ++i) {
    // A copy, since Despawn() removes entries from the original queue while this loop runs.
    std::deque<Instance> copy = impl->pools[i]->spawned;
    for (const Instance& inst : copy) {
      if (Node* n = inst.node.Get()) impl->Despawn(n);
    }
  }
}

void PoolSystem::DestroyPool(const std::string& name) {
  for (auto it = impl->pools.begin(); it != impl->pools.end(); ++it) {
    if ((*it)->name != name) continue;
    impl->DestroyInstances(**it);
    if (Node* n = (*it)->node.Get()) Object::Destroy(n);
    impl->pools.erase(it);
    // Leaves at once because erase invalidated the iterator. Delayed despawns of the pool's
    // instances stay queued and are dropped when due, as their owners entries are gone.
    return;
  }
}

void PoolSystem::ClearAll() {
  // Goes first so live instances are deactivated and returned in the usual way before everything
  // is destroyed.
  DespawnAll();
  for (auto& p : impl->pools) {
    impl->DestroyInstances(*p);
    if (Node* n = p->node.Get()) Object::Destroy(n);
  }
  impl->pools.clear();
  impl->owners.clear();
  impl->delayed.clear();
}

int32_t PoolSystem::GetSpawnedCount(const std::string& name) const {
  Impl::PoolData* p = impl->Find(name);
  if (!p) return 0;
  // Pruned first so nodes destroyed elsewhere are not counted; even this const query can therefore
  // shrink the queues.
  impl->Prune(*p);
  return static_cast<int32_t>(p->spawned.size());
}

int32_t PoolSystem::GetDespawnedCount(const std::string& name) const {
  Impl::PoolData* p = impl->Find(name);
  if (!p) return 0;
  impl->Prune(*p);
  return static_cast<int32_t>(p->despawned.size());
}

// ---- Pool (facade) ----

namespace {

// Used by CreatePool and Spawn, which need the system; a missing engine is logged under the
// caller's name.
PoolSystem* System(const char* what) {
  Engine* e = Engine::TryGet();
  if (!e) {
    Log::Error("Pool.%s: no engine is running", what);
    return nullptr;
  }
  return &e->GetSystem<PoolSystem>();
}

// For calls that have nothing to do without a pool system. Null, with no engine or no such system,
// makes them return quietly with false, zero or null.
PoolSystem* Existing() {
  Engine* e = Engine::TryGet();
  return e ? e->FindSystem<PoolSystem>() : nullptr;
}

}  // namespace

bool Pool::CreatePool(const std::string& name, std::shared_ptr<Prefab> prefab, const PoolOptions& options) {
  PoolSystem* s = System("CreatePool");
  return s && s->CreatePool(name, std::move(prefab), options);
}

bool Pool::CreatePool(const std::string& name, Node* templateNode, const PoolOptions& options) {
  PoolSystem* s = System("CreatePool");
  return s && s->CreatePool(name, templateNode, options);
}

bool Pool::HasPool(const std::string& name) {
  PoolSystem* s = Existing();
  return s && s->HasPool(name);
}

Node* Pool::GetPoolNode(const std::string& name) {
  PoolSystem* s = Existing();
  return s ? s->GetPoolNode(name) : nullptr;
}

Node* Pool::Spawn(const std::string& name, const Vector3& position, const Vector3& eulerAngles, Node* parent) {
  PoolSystem* s = System("Spawn");
  return s ? s->Spawn(name, position, eulerAngles, parent) : nullptr;
}

void Pool::Despawn(Node* instance) {
  if (PoolSystem* s = Existing()) s->Despawn(instance);
}

void Pool::Despawn(Node* instance, float delaySeconds) {
  if (PoolSystem* s = Existing()) s->Despawn(instance, delaySeconds);
}

bool Pool::IsSpawned(const Node* instance) {
  PoolSystem* s = Existing();
  return s && s->IsSpawned(instance);
}

void Pool::DespawnAll() {
  if (PoolSystem* s = Existing()) s->DespawnAll();
}

void Pool::DestroyPool(const std::string& name) {
  if (PoolSystem* s = Existing()) s->DestroyPool(name);
}

void Pool::ClearAll() {
  if (PoolSystem* s = Existing()) s->ClearAll();
}

int32_t Pool::GetSpawnedCount(const std::string& name) {
  PoolSystem* s = Existing();
  return s ? s->GetSpawnedCount(name) : 0;
}

int32_t Pool::GetDespawnedCount(const std::string& name) {
  PoolSystem* s = Existing();
  return s ? s->GetDespawnedCount(name) : 0;
}

}  // namespace engine
