#pragma once
// A button that shows the interstitial advert when its node is clicked.
#include "engine/Component.h"
#include "engine/UIEvents.h"

namespace platform {

class NGUIBtnBlackAD : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT_NO_FIELDS(NGUIBtnBlackAD, engine::Behaviour)

 public:
  // The interstitial advert (ADManager::ShowBlackAd).
  void OnClick();
  void OnPointerClick(engine::PointerEventData& eventData) override { OnClick(); }
};

}  // namespace platform
