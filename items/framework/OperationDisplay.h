#pragma once
// What the operating bed needs of the operating-room display. The display lives with the
// operation mini-games, which the care items do not link; the bed reaches it through this.
#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"

namespace items {

class OperationDisplay {
 public:
  virtual ~OperationDisplay() = default;
  // Slides down into view with the menu showing.
  virtual void OpenDisplayer() = 0;
  // Slides up out of view; the screen goes.
  virtual void CloseDisplayer() = 0;
  // Down at once with the menu showing.
  virtual void SetRunningState() = 0;
};

// The scene's first item of the display's script type, when it is a display; null otherwise.
inline OperationDisplay* FindOperationDisplay() {
  return dynamic_cast<OperationDisplay*>(
      scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::OPERATION_DISPLAYER));
}

}  // namespace items
