/*
 * Maps four parameterless methods onto OpenServicePage, so they open the same pages as the BtnNGUI
 * buttons.
 */
#include "platform/ad/APKManager.h"

#include "platform/ad/BtnNGUI.h"

namespace platform {

void APKManager::Privacy() { OpenServicePage(BtnType::Privacy); }
void APKManager::Service() { OpenServicePage(BtnType::Contact); }
void APKManager::More() { OpenServicePage(BtnType::More); }
void APKManager::CleanPackage() { OpenServicePage(BtnType::Logout); }

}  // namespace platform
