/*
 * Drives SettingManager against two interchangeable helpers, a key-value one and a file one, and
 * then through the setting component that the component centre builds. The first four tests use
 * the fixture's own manager, which has no helper until ManagerWith attaches one. The last goes
 * through GameEntry instead. Misuse is checked through the log or a thrown GameFrameworkException,
 * so tests that count messages clear the log first.
 */
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"
#include "platform/base/ComponentCenter.h"
#include "platform/base/Constant.h"
#include "platform/base/GameEntry.h"
#include "platform/setting/DefaultSettingHelper.h"
#include "platform/setting/PlayerPrefsSettingHelper.h"
#include "platform/setting/SettingComponent.h"
#include "platform/setting/SettingManager.h"
#include "platform/utility/TalvexHelper.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::GameEntry;
using platform::SettingManager;
using platformtest::PlatformTest;

struct SettingTestObj {
  std::string Name;
  int32_t Age = 0;
};
// Must stand in the same namespace as the struct, because the JSON library finds the generated
// functions by argument-dependent lookup. Keys absent from the text keep the values of a
// default-constructed object.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingTestObj, Name, Age)

class SettingStoreTest : public PlatformTest {
 protected:
  // Puts the helper on a new node as a component and hands it to the fixture's manager. The
  // returned reference is that same member, so a second call in one test would replace the helper,
  // not make another manager.
  template <class Helper>
  SettingManager& ManagerWith() {
    engine::Node* node = engine::Node::Create("Store");
    manager.SetSettingHelper(node->AddComponent<Helper>());
    return manager;
  }
  SettingManager manager;
};

TEST_F(SettingStoreTest, KeyValueStoreHelper) {
  SettingManager& m = ManagerWith<platform::PlayerPrefsSettingHelper>();
  EXPECT_EQ(m.Count(), -1);
  EXPECT_TRUE(m.Load());
  m.SetInt("Five", 5);
  // An integer reads back as true when it is not zero, so 5 counts as true. In the other
  // direction, SetBool below stores true as the integer 1.
  EXPECT_TRUE(m.GetBool("Five"));
  EXPECT_TRUE(m.GetBool("Missing", true));
  EXPECT_FALSE(m.GetBool("Missing"));
  m.SetBool("Flag", true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Flag"), 1);
  m.SetFloat("F", 0.5f);
  m.SetString("S", "text");
  EXPECT_EQ(m.GetFloat("F"), 0.5f);
  EXPECT_EQ(m.GetString("S"), "text");
  EXPECT_EQ(m.GetString("Missing"), "");
  EXPECT_FALSE(m.RemoveSetting("Missing"));
  EXPECT_TRUE(m.RemoveSetting("S"));
  EXPECT_FALSE(m.HasSetting("S"));

  ClearLog();
  EXPECT_TRUE(m.GetAllSettingNames().empty());
  // Starts non-empty so that an overload which returned without clearing the list would be caught.
  std::vector<std::string> names{"left over"};
  m.GetAllSettingNames(&names);
  EXPECT_TRUE(names.empty());
  // One message from each of the two overloads called since ClearLog.
  EXPECT_EQ(CountExact("GetAllSettingNames is not supported."), 2);

  // Saving writes the store's file.
  EXPECT_TRUE(m.Save());
  EXPECT_TRUE(std::filesystem::exists(engine::PlayerPrefs::GetPath()));
  m.RemoveAllSettings();
  EXPECT_FALSE(m.HasSetting("Five"));
}

TEST_F(SettingStoreTest, FileHelperListsNamesInOrder) {
  SettingManager& m = ManagerWith<platform::DefaultSettingHelper>();
  m.SetInt("b", 1);
  m.SetInt("B", 1);
  m.SetInt("a", 1);
  EXPECT_EQ(m.Count(), 3);
  // Names differ by case and sort by character code: B (0x42), a (0x61), b (0x62).
  EXPECT_EQ(m.GetAllSettingNames(), (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_FALSE(m.RemoveSetting("zzz"));
  EXPECT_EQ(m.Count(), 3);
}

TEST_F(SettingStoreTest, MisuseIsLogged) {
  ClearLog();
  // No helper is set yet, so the caller's default of 4 comes back and a message is logged.
  EXPECT_EQ(manager.GetInt("x", 4), 4);
  EXPECT_TRUE(LoggedExact("Setting helper is invalid."));
  manager.SetSettingHelper(nullptr);
  // The second message comes from passing null; GetInt above logged the first.
  EXPECT_EQ(CountExact("Setting helper is invalid."), 2);

  SettingManager& m = ManagerWith<platform::DefaultSettingHelper>();
  ClearLog();
  m.SetInt("", 3);
  EXPECT_TRUE(LoggedExact("Setting name is invalid."));
  // With a JSON helper in place, a missing one cannot be what makes the next call throw.
  platform::Utility::Json::SetJsonHelper(std::make_shared<platform::TalvexHelper>());
  EXPECT_THROW(m.GetObject(nullptr, "obj"), platform::GameFrameworkException);
  EXPECT_TRUE(LoggedExact("Object type is invalid."));
}

TEST_F(SettingStoreTest, ObjectsAreStoredAsJson) {
  SettingManager& m = ManagerWith<platform::DefaultSettingHelper>();
  // Has to run before SetJsonHelper: without a JSON helper an object cannot be turned into text.
  EXPECT_THROW(m.SetObject("Test Obj", SettingTestObj{"Tom", 9}), platform::GameFrameworkException);
  platform::Utility::Json::SetJsonHelper(std::make_shared<platform::TalvexHelper>());
  m.SetObject("Test Obj", SettingTestObj{"Tom", 9});
  // Keys come out in alphabetical order, not in the order the struct declares them.
  EXPECT_EQ(m.GetString("Test Obj"), R"({"Age":9,"Name":"Tom"})");
  SettingTestObj back = m.GetObject<SettingTestObj>("Test Obj");
  EXPECT_EQ(back.Name, "Tom");
  EXPECT_EQ(back.Age, 9);
  SettingTestObj fallback = m.GetObject<SettingTestObj>("Absent", SettingTestObj{"Default", 1});
  EXPECT_EQ(fallback.Name, "Default");
  EXPECT_EQ(m.GetObject(&typeid(SettingTestObj), "Absent", nlohmann::json(3)), nlohmann::json(3));
}

TEST_F(SettingStoreTest, TheSettingComponentUsesTheKeyValueStore) {
  engine::Node* hub = platform::CreateComponentCenter();
  engine::Node* helperNode = hub->FindChild("Setting Helper");
  ASSERT_NE(helperNode, nullptr);
  EXPECT_NE(helperNode->GetComponent<platform::PlayerPrefsSettingHelper>(), nullptr);
  EXPECT_EQ(helperNode->GetLocalScale().x, 1.0f);
  Frames(1);
  EXPECT_FALSE(LoggedExact("Load settings failure."));

  engine::Ref<platform::SettingComponent> setting = GameEntry::Setting();
  setting->SetInt(platform::Constant::Setting::Language, 2);
  EXPECT_TRUE(setting->Save());
  // Reads the store directly with the key spelled out, so a change to the constant's text is
  // noticed here.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("App_Language5"), 2);
  // The base component installed the JSON helper.
  setting->SetObject("Test Float", SettingTestObj{"Ann", 3});
  EXPECT_EQ(setting->GetObject<SettingTestObj>("Test Float").Age, 3);
}

}  // namespace
