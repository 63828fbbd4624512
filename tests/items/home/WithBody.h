#pragma once
// The kinematic body the scene gives a draggable kind, for an item a case built itself, so
// that its drags make contacts.
#include "engine/Rigidbody2D.h"
#include "items/framework/BaseItem.h"

namespace hometest {

template <class T>
T* WithBody(T* item) {
  item->GetNode()->template AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
  return item;
}

}  // namespace hometest
