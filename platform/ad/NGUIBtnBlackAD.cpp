/*
 * Passes a click on the button's node straight to the ADManager singleton.
 */
#include "platform/ad/NGUIBtnBlackAD.h"

#include "platform/ad/ADManager.h"

namespace platform {

void NGUIBtnBlackAD::OnClick() { ADManager::Instance().ShowBlackAd(); }

}  // namespace platform
