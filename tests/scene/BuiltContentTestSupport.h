/*
 * Brings the engine up to the point where the config tables are parsed, so a derived test can use
 * the scene model at once. SetUp runs frames until the config manager's PARSE_CONFIG event reaches
 * the recorder.
 */
#pragma once
// A fixture over the built content folder: a headless 1280 × 720 screen with a main camera,
// the content's resources, and the config tables parsed through the real config manager.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ClientConfig.h"
#include "core/ConfigManager.h"
#include "core/CoreTypes.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "scene/SceneModel.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/core/CoreTest.h"

namespace contenttest {

class BuiltContentTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    core::ClientConfig::SetShowLog(true);
    core::RegisterCoreTypes();
    graphics = &eng->GetSystem<engine::GraphicsSystem>();
    ASSERT_TRUE(graphics->InitHeadless(1280, 720));
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    ASSERT_TRUE(core::AB2Resources::Init());
    scene::SceneModel::InstallConfigParser();
    catalogue::ItemScriptTypeTable::Install();
    // Keeps the client from running its own start-up; the fixture starts the loading itself.
    engine::Node::Create("Client")->AddComponent<core::Client>()->runStartup = false;
    // Listening has to begin before Init, or the event the loop waits for could be missed.
    recorder.Listen(core::ConfigManager::Instance());
    core::ConfigManager::Instance().Init();
    // Stops at the event, or gives up after 60 frames and lets the check below fail.
    for (int32_t i = 0; i < 60 && recorder.Named(core::GameEvent::PARSE_CONFIG).empty(); ++i) eng->RunFrame();
    ASSERT_FALSE(recorder.Named(core::GameEvent::PARSE_CONFIG).empty());
  }
  void TearDown() override {
    // Resources are dropped before the base fixture takes the engine down.
    core::AB2Resources::Reset();
    coretest::CoreEngineTest::TearDown();
  }

  configtest::EventRecorder recorder;
  engine::GraphicsSystem* graphics = nullptr;
};

}  // namespace contenttest
