/*
 * Sends the back button's click to the scene switch by name.
 */
#include "platform/demo/Demo_BackToMenu.h"

#include "platform/demo/DemoScenes.h"

namespace platform {

void Demo_BackToMenu::OnBackToMenu() { LoadDemoScene("Demo_Test"); }

}  // namespace platform
