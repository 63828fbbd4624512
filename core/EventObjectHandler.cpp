#include "core/EventObjectHandler.h"

namespace core {

bool EventObjectHandler::IsAlive() const {
  switch (kind) {
    case Kind::None: return false;
    case Kind::Plain: return !token.expired();
    case Kind::Engine: {
      // The engine keeps the life record after the object is gone and clears its pointer.
      std::shared_ptr<void> life = token.lock();
      return life && static_cast<const engine::detail::Life*>(life.get())->object != nullptr;
    }
  }
  return false;
}

bool EventObjectHandler::Invoke(const BaseEvent& evt) const {
  if (!invoker || !IsAlive()) return false;
  invoker(target, methodBytes, evt);
  return true;
}

bool EventObjectHandler::operator==(const EventObjectHandler& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::None) return true;
  // The liveness record tells objects apart even after one is gone and its address reused.
  bool sameOwner = !token.owner_before(other.token) && !other.token.owner_before(token);
  return sameOwner && target == other.target && *methodClass == *other.methodClass &&
         methodBytes == other.methodBytes;
}

}  // namespace core
