/*
 * Enters ten behaviour types in the engine's type registry, one call for each type.
 */
#include "core/CoreBehaviourTypes.h"

#include "core/BlinkObject.h"
#include "core/BreathObject.h"
#include "core/ButtonObject.h"
#include "core/DragObject.h"
#include "core/FloatObject.h"
#include "core/Line.h"
#include "core/MoveAnimAObject.h"
#include "core/RotateObject.h"
#include "core/ShakeObject.h"
#include "core/ZoomInOutObject.h"
#include "engine/Reflect.h"

namespace core {

// The calls are explicit and nothing here runs by itself, so start-up code has to call this
// function. A further behaviour needs its include above and a line of its own below.
void RegisterCoreBehaviourTypes() {
  engine::TypeRegistry::Register<BlinkObject>();
  engine::TypeRegistry::Register<BreathObject>();
  engine::TypeRegistry::Register<ButtonObject>();
  engine::TypeRegistry::Register<DragObject>();
  engine::TypeRegistry::Register<FloatObject>();
  engine::TypeRegistry::Register<Line>();
  engine::TypeRegistry::Register<MoveAnimAObject>();
  engine::TypeRegistry::Register<RotateObject>();
  engine::TypeRegistry::Register<ShakeObject>();
  engine::TypeRegistry::Register<ZoomInOutObject>();
}

}  // namespace core
