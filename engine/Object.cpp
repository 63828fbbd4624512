/*
 * Gives every object a unique id and a shared life record, and sends destruction either to the
 * engine's queue or straight to DestroyNow. Requests for an object whose destroyStarted is set are
 * ignored.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life(std::make_shared<detail::Life>()), instanceId(nextInstanceId++) {
  life->object = this;
}

// Refs hold the record, not the object, so nulling it here empties them.
Object::~Object() { life->object = nullptr; }

void Object::Destroy(Object* object) { Destroy(object, 0.0f); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroyStarted) return;
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Log::Error("Destroy called without an engine; destroying at once");
    object->DestroyNow();
    return;
  }
  engine->QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroyStarted) return;
  object->destroyPending = true;
  object->DestroyNow();
}

}  // namespace engine
