/*
 * Wires the buttons of a demo form: the quit and scene buttons call shared helpers, while the back
 * button swaps which of two referenced nodes is active.
 */
#include "platform/demo/Demo_SelectForm.h"

#include "engine/Reflect.h"
#include "platform/demo/DemoScenes.h"

namespace platform {

namespace {

void SetVisible(const engine::Ref<engine::Node>& node, bool visible) {
  // A reference whose Get() gives null is skipped, so the other node still switches.
  if (engine::Node* n = node.Get()) n->SetActive(visible);
}

}  // namespace

void Demo_SelectForm::Reflect(engine::TypeBuilder<Demo_SelectForm>& t) {
  t.Field("m_MenuForm", &Demo_SelectForm::m_MenuForm).Field("m_SelectForm", &Demo_SelectForm::m_SelectForm);
}

void Demo_SelectForm::OnBtnQuitClick() { QuitDemo(); }
void Demo_SelectForm::OnBtnEventClick() { LoadDemoScene("Demo_Event"); }
void Demo_SelectForm::OnBtnAdClick() { LoadDemoScene("Demo_Ad"); }
void Demo_SelectForm::OnBtnSettingDemoClick() { LoadDemoScene("Demo_Setting"); }

void Demo_SelectForm::OnBtnBackClick() {
  SetVisible(m_SelectForm, false);
  SetVisible(m_MenuForm, true);
}

}  // namespace platform
