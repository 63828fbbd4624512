#pragma once
// A single on-screen service control: a button that opens one service page of the platform
// (privacy policy, customer service, more games, log out). It answers a click on its node.
#include <cstdint>

#include "engine/Component.h"
#include "engine/UIEvents.h"

namespace platform {

enum class BtnType : int32_t { Privacy = 0, Contact = 1, More = 2, Logout = 3 };

// The service page of a control, through GameEntry::Ad() with an empty argument list; a
// value outside BtnType is logged as an error.
void OpenServicePage(BtnType type);

class BtnNGUI : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(BtnNGUI, engine::Behaviour)

 public:
  void OnClick();
  void OnPointerClick(engine::PointerEventData& eventData) override { OnClick(); }

  BtnType btnType = BtnType::Privacy;
};

}  // namespace platform
