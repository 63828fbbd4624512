/*
 * Constructs the controller base by running its inherited Init.
 */
#include "scene/BaseController.h"

namespace scene {

BaseController::BaseController() { Init(); }

BaseController::~BaseController() = default;

}  // namespace scene
