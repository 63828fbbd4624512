#pragma once
// Steps the pets, the pet dryer and the incubators share: the
// warming lights' pulse, the scene's partner of a class and the creator's living items.
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/Scene.h"

namespace items::care {

// A warming light's pulse: phase advances by twice the frame time; the alpha is
// 0.8 + 0.2·sin(phase), between 0.6 and 1, a period of about 3.14 s.
float NextPulseAlpha(float& phase, float dt);

// The first scene item of the script type when it is a T; null when there is none or it is
// of another class.
template <class T>
T* FindPartner(int32_t scriptType) {
  return dynamic_cast<T*>(scene::Scene::Instance().GetItemByScriptType(scriptType));
}

// The living items of the creator's created-item list.
int32_t LivingCreatedItems(const BaseItem& creator);

}  // namespace items::care
