/*
 * Keeps a single treasure box alive across scenes and switches its panel on and off.
 */
#include "platform/ad/TreasureBox.h"

#include "engine/Reflect.h"

namespace platform {

engine::Ref<TreasureBox> TreasureBox::Instance;

void TreasureBox::Reflect(engine::TypeBuilder<TreasureBox>& t) {
  t.Field("TreasureBoxPanel", &TreasureBox::TreasureBoxPanel);
}

void TreasureBox::Awake() {
  if (!Instance) {
    // Instance reads null after its box is destroyed, so the next box to wake can take its place.
    Instance = this;
    GetNode()->SetDontDestroyOnLoad(true);
    return;
  }
  if (Instance.Get() != this) engine::Object::Destroy(this);
}

void TreasureBox::Start() {
  if (engine::Node* panel = TreasureBoxPanel.Get()) panel->SetActive(false);
}

void TreasureBox::ShowBoxHanler() {
  if (engine::Node* panel = TreasureBoxPanel.Get()) panel->SetActive(true);
}

}  // namespace platform
