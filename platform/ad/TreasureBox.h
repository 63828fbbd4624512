#pragma once
// The treasure box: one instance kept across scene loads, which shows its tap-bar panel
// (TreasureBoxManager) on request.
#include "engine/Component.h"
#include "engine/Node.h"

namespace platform {

class TreasureBox : public engine::Behaviour {
  ENGINE_COMPONENT(TreasureBox, engine::Behaviour)

 public:
  // The live treasure box; reads null once it is destroyed.
  static engine::Ref<TreasureBox> Instance;

  // The first one becomes Instance and survives scene loads; a later one removes itself.
  void Awake() override;
  // Hides the panel.
  void Start() override;
  void ShowBoxHanler();

  engine::Ref<engine::Node> TreasureBoxPanel;
};

}  // namespace platform
