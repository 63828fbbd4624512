/*
 * Checks the asset path builders, the enum conversions and the coloured log calls, mostly by
 * comparing results with exact text. The dictionary and sprite paths also depend on the current
 * language, which they take from the localization component of the hub, so that test builds a hub
 * and switches the language between calls. Failed conversions and log calls are judged by the
 * lines they leave in the captured log, which makes the order of call, check and ClearLog matter.
 */
#include "platform/base/ComponentCenter.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/Language.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/utility/AssetUtility.h"
#include "platform/utility/EnumUtility.h"
#include "platform/utility/LogEx.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::AssetUtility;
using platform::ELogColor;
using platform::EnumUtility;
using platform::Language;
using platformtest::PlatformTest;

class AssetEnumLogTest : public PlatformTest {};

TEST_F(AssetEnumLogTest, AssetPathsByKind) {
  struct Case {
    std::string path;
    const char* expected;
  };
  // The flag picks the extension for configs and data tables: true gives .bytes, false gives .txt.
  const Case cases[] = {
      {AssetUtility::GetConfigAsset("Game", true), "Assets/GameMain/Configs/Game.bytes"},
      {AssetUtility::GetConfigAsset("Game", false), "Assets/GameMain/Configs/Game.txt"},
      {AssetUtility::GetDataTableAsset("Items", true), "Assets/GameMain/DataTables/Items.bytes"},
      {AssetUtility::GetDataTableAsset("Items", false), "Assets/GameMain/DataTables/Items.txt"},
      {AssetUtility::GetFontAsset("Main"), "Assets/GameMain/Fonts/Main.ttf"},
      {AssetUtility::GetSceneAsset("Boot"), "Assets/GameMain/Scenes/Boot.scene"},
      {AssetUtility::GetMusicAsset("Theme"), "Assets/GameMain/Music/Theme.mp3"},
      {AssetUtility::GetSoundAsset("Click"), "Assets/GameMain/Sounds/Click.wav"},
      {AssetUtility::GetEntityAsset("Ball"), "Assets/GameMain/Entities/Ball.prefab"},
      {AssetUtility::GetUIFormAsset("Menu"), "Assets/GameMain/UI/UIForms/Menu.prefab"},
      {AssetUtility::GetUISoundAsset("Tap"), "Assets/GameMain/UI/UISounds/Tap.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path, c.expected);
}

TEST_F(AssetEnumLogTest, LanguagePathsFollowTheCurrentLanguage) {
  // The hub has to exist first, because SetLanguage is called on the component that
  // GameEntry::Localization() hands out.
  platform::CreateComponentCenter();
  platform::GameEntry::Localization()->SetLanguage(Language::ChineseSimplified);
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", true), "Localization/ChineseSimplified/Dictionaries/Default");
  EXPECT_EQ(AssetUtility::GetUiSpriteAsset("Title", false), "UiSprite/ChineseSimplified/Title");
  platform::GameEntry::Localization()->SetLanguage(Language::English);
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false), "Localization/English/Dictionaries/Default");
  // The conversion lowercases the whole path as well as adding the prefix, so a mixed-case name
  // does not survive it.
  EXPECT_EQ(AssetUtility::ToResourcePath("Localization/English/Dictionaries/Default"),
            "StreamingAssets/localization/english/dictionaries/default");
}

TEST_F(AssetEnumLogTest, EnumConversions) {
  struct IntCase {
    int32_t number;
    Language expected;
  };
  // Numbers without an enumerator, such as 7 and -1, come back as Unspecified instead of being
  // cast through.
  const IntCase ints[] = {{0, Language::Unspecified}, {1, Language::ChineseSimplified}, {2, Language::English},
                          {7, Language::Unspecified}, {-1, Language::Unspecified}};
  for (const IntCase& c : ints) EXPECT_EQ(EnumUtility::IntConvertToEnum<Language>(c.number), c.expected) << c.number;

  EXPECT_EQ(EnumUtility::EnumConvertToInt(Language::English), 2);
  EXPECT_EQ(EnumUtility::EnumConvertToString(Language::ChineseSimplified), "ChineseSimplified");
  // A value with no name gives an empty string, not its number.
  EXPECT_EQ(EnumUtility::EnumConvertToString(static_cast<Language>(9)), "");

  EXPECT_EQ(EnumUtility::StringConvertToEnum<Language>("English"), Language::English);
  // This check has to stay ahead of the failing lookups below, which log errors; it shows that a
  // successful lookup logs none.
  EXPECT_EQ(CountAtLeast(engine::LogLevel::Error), 0);
  // Names are matched with case, so "english" fails, returns Unspecified and logs the rejected
  // text.
  EXPECT_EQ(EnumUtility::StringConvertToEnum<Language>("english"), Language::Unspecified);
  EXPECT_TRUE(LoggedContaining("转换枚举english失败:", engine::LogLevel::Error));
  EXPECT_EQ(EnumUtility::StringConvertToEnum<Language>("Klingon"), Language::Unspecified);
  EXPECT_TRUE(LoggedContaining("转换枚举Klingon失败:", engine::LogLevel::Error));
}

TEST_F(AssetEnumLogTest, ColouredLogLines) {
  struct Case {
    ELogColor color;
    const char* expected;
  };
  // White is the plain case: the text is logged without a colour tag.
  const Case cases[] = {
      {ELogColor::White, "hello"},
      {ELogColor::Blue, "<color=#40E0D0>hello</color>"},
      {ELogColor::Green, "<color=#7FFFAA>hello</color>"},
      {ELogColor::Black, "<color=#2F4F4F>hello</color>"},
  };
  for (const Case& c : cases) {
    // Without this, a line left by an earlier colour could satisfy the check.
    ClearLog();
    platform::LogEx::LogMessage("hello", c.color);
    EXPECT_TRUE(LoggedExact(c.expected)) << c.expected;
  }
  ClearLog();
  platform::LogEx::LogInEditor(nullptr, "editor", ELogColor::Green);
  EXPECT_TRUE(LoggedExact("<color=#7FFFAA>editor</color>"));
  // A colour value outside the table throws instead of logging the text plain.
  EXPECT_THROW(platform::LogEx::LogMessage("x", static_cast<ELogColor>(4)), std::out_of_range);
}

}  // namespace
