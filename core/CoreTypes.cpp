/*
 * Hands five component types to the engine's registry by template argument and leaves the UI event
 * system to its own registration function, so only that function's declaration is needed here.
 */
#include "core/CoreTypes.h"

#include "core/FrameAnimation.h"
#include "core/NonBreakingSpaceText.h"
#include "core/SpriteAssets.h"
#include "core/UIEventSystem.h"
#include "core/UIFrameAnimation.h"
#include "core/WWWImage.h"
#include "engine/Reflect.h"

namespace core {

void RegisterCoreTypes() {
  engine::TypeRegistry::Register<NonBreakingSpaceText>();
  engine::TypeRegistry::Register<SpriteAssets>();
  engine::TypeRegistry::Register<FrameAnimation>();
  engine::TypeRegistry::Register<UIFrameAnimation>();
  engine::TypeRegistry::Register<WWWImage>();
  RegisterUIEventSystemType();
}

}  // namespace core
