/*
 * Exercises text lookup, dictionary parsing and the choice of language at start-up. The first half
 * puts a bare LocalizationManager on a node, gives it a helper and a language, feeds it literal
 * dictionaries and compares the stored texts and the log. The second half starts the whole hub, so
 * that the language comes from a stored choice, the editor setting or the LC_ALL locale, and the
 * shipped dictionaries are loaded. Log lines are part of the expected result throughout, and
 * settings such as the locale have to be in place before the hub starts.
 */
#include <cstdlib>
#include <optional>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIText.h"
#include "platform/base/BaseComponent.h"
#include "platform/base/ComponentCenter.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/DefaultLocalizationHelper.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/UGuiForm.h"
#include "platform/localization/XmlLocalizationHelper.h"
#include "platform/setting/SettingComponent.h"
#include "platform/utility/BinaryWriter.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::GameEntry;
using platform::Language;
using platform::LocalizationManager;
using platformtest::PlatformTest;

// Sets LC_ALL for the case and puts the old value back.
class LocaleOverride {
 public:
  explicit LocaleOverride(const char* value) {
    // The old value is copied into a std::string at once, because the pointer from getenv may stop
    // being valid when setenv changes the same variable.
    if (const char* old = std::getenv("LC_ALL")) saved = old;
    ::setenv("LC_ALL", value, 1);
  }
  // Restores one of two states: a variable that existed gets its text back, even an empty one, and
  // a variable that did not exist is removed again. Setting it to "" in the second case would
  // leave the environment different from before.
  ~LocaleOverride() {
    if (saved) {
      ::setenv("LC_ALL", saved->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }

 private:
  // Empty optional means LC_ALL was not set at all, which is not the same as being set to an empty
  // string.
  std::optional<std::string> saved;
};

class LocalizationTest : public PlatformTest {
 protected:
  // Makes a new node and manager on every call, so a test that loops over cases starts each one
  // with an empty dictionary. The helper has to be installed before any parsing, since a manager
  // without one refuses the data. The XML helper takes in just the sections for the language set
  // here.
  LocalizationManager* NewManager(Language language) {
    engine::Node* node = engine::Node::Create("Localization");
    LocalizationManager* manager = node->AddComponent<LocalizationManager>();
    manager->SetLocalizationHelper(std::make_unique<platform::XmlLocalizationHelper>());
    manager->SetLanguage(language);
    return manager;
  }
};

// ---- the XML dictionaries ----

TEST_F(LocalizationTest, XmlDictionaries) {
  // One document with its full outcome. The number of texts is compared as well as their content,
  // so an unexpected extra entry fails the case. An empty warning means that nothing at warning
  // level or above may be logged; otherwise it is a fragment to look for.
  struct Case {
    const char* what;
    Language language;
    std::string xml;
    bool ok;
    std::vector<std::pair<std::string, std::string>> texts;  // expected, all of them
    const char* warning;
  };
  // Mixes sections that count with ones that must be passed over silently: a comment, an element
  // not called Dictionary, and a Note inside a matching section. Two English sections are there to
  // show that they are merged, giving Hello, Bye and Second for English and a single Hello for
  // Chinese.
  const std::string both = R"(<Dictionaries>
      <Dictionary Language="ChineseSimplified"><String Key="Hello" Value="你好"/></Dictionary>
      <!-- a comment -->
      <Other Language="English"><String Key="Skipped" Value="x"/></Other>
      <Dictionary Language="English">
        <String Key="Hello" Value="Hello"/>
        <Note Key="NotAString" Value="x"/>
        <String Key="Bye" Value="Bye &amp; thanks"/>
      </Dictionary>
      <Dictionary Language="English"><String Key="Second" Value="2"/></Dictionary>
    </Dictionaries>)";
  // Failing cases also fix what is left behind. Parsing stops at the first bad string and keeps
  // what was added before it: with A=1, A=2, B=3 the call returns false, A stays "1" and B is
  // never stored. Text that is not well-formed XML adds nothing, even if a String element came
  // before the break. The language name is compared with its case, so "english" matches nothing,
  // yet the parse still succeeds.
  const std::vector<Case> cases = {
      {"english only", Language::English, both, true, {{"Hello", "Hello"}, {"Bye", "Bye & thanks"}, {"Second", "2"}}, ""},
      {"chinese only", Language::ChineseSimplified, both, true, {{"Hello", "你好"}}, ""},
      {"lower-case language", Language::English,
       R"(<Dictionaries><Dictionary Language="english"><String Key="A" Value="a"/></Dictionary></Dictionaries>)", true,
       {}, ""},
      {"duplicate key", Language::English,
       R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="1"/><String Key="A" Value="2"/>
          <String Key="B" Value="3"/></Dictionary></Dictionaries>)",
       false, {{"A", "1"}},
       "Can not add raw string with key 'A' which may be invalid or duplicate."},
      {"malformed", Language::English, R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="1">)",
       false, {}, "Can not parse dictionary data with exception '"},
      {"not xml", Language::English, "Key\tValue", false, {}, "Can not parse dictionary data with exception '"},
      {"other top element", Language::English,
       R"(<Texts><Dictionary Language="English"><String Key="A" Value="1"/></Dictionary></Texts>)", false, {},
       "The top element is not 'Dictionaries'."},
      {"no language", Language::English,
       R"(<Dictionaries><Dictionary><String Key="A" Value="1"/></Dictionary></Dictionaries>)", false, {},
       "no 'Language' attribute"},
      {"no key", Language::English,
       R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="1"/><String Value="2"/></Dictionary>
          </Dictionaries>)",
       false, {{"A", "1"}}, "no 'Key' attribute"},
      {"no value", Language::English,
       R"(<Dictionaries><Dictionary Language="English"><String Key="A"/></Dictionary></Dictionaries>)", false, {},
       "has no 'Value' attribute"},
      // Strings of another language are not looked at.
      {"other language broken", Language::English,
       R"(<Dictionaries><Dictionary Language="ChineseSimplified"><String/></Dictionary>
          <Dictionary Language="English"><String Key="A" Value="1"/></Dictionary></Dictionaries>)",
       true, {{"A", "1"}}, ""},
      {"empty", Language::English, "", false, {}, "Can not parse dictionary data with exception '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a warning from an earlier case would satisfy or break the log checks of the
    // next one.
    ClearLog();
    LocalizationManager* manager = NewManager(c.language);
    EXPECT_EQ(manager->ParseDictionary(c.xml), c.ok);
    EXPECT_EQ(manager->GetDictionaryCount(), static_cast<int32_t>(c.texts.size()));
    for (const auto& [key, text] : c.texts) EXPECT_EQ(manager->GetString(key), text);
    // Tests the first character, so "" selects the branch that demands a quiet log.
    if (*c.warning) {
      EXPECT_TRUE(LoggedContaining(c.warning, engine::LogLevel::Warning)) << c.warning;
    } else {
      EXPECT_EQ(CountAtLeast(engine::LogLevel::Warning), 0);
    }
  }
}

TEST_F(LocalizationTest, DataThatIsNotTextIsRefused) {
  LocalizationManager* manager = NewManager(Language::English);
  // The XML helper takes text alone; a byte vector is turned down by its type before its content
  // matters.
  EXPECT_FALSE(manager->ParseDictionary(std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(LoggedExact("Can not parse dictionary data which type 'std::vector<uint8_t>' is invalid."));
  // A default-constructed DictionaryData holds nothing and is treated as null. That is reported
  // through the exception message, not through the type message above.
  EXPECT_FALSE(manager->ParseDictionary(platform::DictionaryData()));
  EXPECT_TRUE(LoggedContaining("Can not parse dictionary data with exception 'Dictionary data is null.'",
                               engine::LogLevel::Warning));
}

// ---- looking texts up ----

TEST_F(LocalizationTest, GetString) {
  LocalizationManager* manager = NewManager(Language::English);
  manager->AddRawString("one", "Hi {0}!");
  manager->AddRawString("two", "{1} and {0}");
  manager->AddRawString("bad", "Hi {1}");
  manager->AddRawString("plain", "text");
  // The call is kept as a closure because the overloads differ in their argument types and cannot
  // share one row layout otherwise.
  struct Case {
    std::function<std::string()> call;
    std::string expected;
  };
  // An empty key gives different results by overload: the plain and the variadic forms return
  // "<NoKey>", while the form taking a vector returns an empty string. Arguments are ignored when
  // the key is absent.
  const Case cases[] = {
      {[&] { return manager->GetString("plain"); }, "text"},
      {[&] { return manager->GetString("absent"); }, "<NoKey>absent"},
      {[&] { return manager->GetString(""); }, "<NoKey>"},
      {[&] { return manager->GetString("one", "Ann"); }, "Hi Ann!"},
      {[&] { return manager->GetString("one", 5); }, "Hi 5!"},
      {[&] { return manager->GetString("two", "a", "b"); }, "b and a"},
      {[&] { return manager->GetString("absent", 1); }, "<NoKey>absent"},
      {[&] { return manager->GetString("", 1); }, "<NoKey>"},
      {[&] { return manager->GetString("", std::vector<platform::FormatArg>{1}); }, ""},
      {[&] { return manager->GetString("two", std::vector<platform::FormatArg>{1, 2}); }, "2 and 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected);
  // Three of the rows above pass an empty key, one for each form of the call, and each logs this
  // line once.
  EXPECT_EQ(CountExact("Key is invalid."), 3);

  // "Hi {1}" needs a second argument, so one argument cannot fill it. The result then starts with
  // the key, the raw text and the arguments, joined by commas. What follows is the error's own
  // wording, so rfind at position 0 is used to compare the prefix alone.
  const std::string oneArg = manager->GetString("bad", 7);
  EXPECT_EQ(oneArg.rfind("<Error>bad,Hi {1},7,", 0), 0u) << oneArg;
  // Surplus arguments are no error: {1} takes "b", while "a" and the third argument go unused.
  const std::string threeArgs = manager->GetString("bad", "a", "b", std::string("{2}"));
  EXPECT_EQ(threeArgs, "Hi b");
  const std::string arrayForm = manager->GetString("two", std::vector<platform::FormatArg>{1});
  EXPECT_EQ(arrayForm.rfind("<Error>two,{1} and {0},1,", 0), 0u) << arrayForm;
}

TEST_F(LocalizationTest, RawStrings) {
  LocalizationManager* manager = NewManager(Language::English);
  EXPECT_TRUE(manager->AddRawString("k", "v"));
  // A refused duplicate must leave the first value in place, which the next line confirms.
  EXPECT_FALSE(manager->AddRawString("k", "other"));
  EXPECT_EQ(manager->GetRawString("k"), "v");
  EXPECT_EQ(manager->GetRawString("x"), "<NoKey>x");
  EXPECT_TRUE(manager->HasRawString("k"));
  EXPECT_FALSE(manager->RemoveRawString("x"));
  EXPECT_TRUE(manager->RemoveRawString("k"));
  manager->AddRawString("a", "");
  manager->RemoveAllRawStrings();
  EXPECT_EQ(manager->GetDictionaryCount(), 0);
}

TEST_F(LocalizationTest, ManagerLanguageAndHelper) {
  engine::Node* node = engine::Node::Create("Bare");
  LocalizationManager* manager = node->AddComponent<LocalizationManager>();
  EXPECT_EQ(manager->GetLanguage(), Language::Unspecified);
  // Unspecified is what a new manager reports, but it cannot be set: asking for it selects
  // English.
  manager->SetLanguage(Language::Unspecified);
  EXPECT_EQ(manager->GetLanguage(), Language::English);
  manager->SetLanguage(Language::ChineseSimplified);
  EXPECT_EQ(manager->GetLanguage(), Language::ChineseSimplified);

  EXPECT_EQ(manager->GetSystemLanguage(), Language::Unspecified);
  // The document is well-formed, so the refusal comes from the absent helper. Together with
  // GetSystemLanguage above this makes two log lines.
  EXPECT_FALSE(manager->ParseDictionary(std::string("<Dictionaries/>")));
  EXPECT_EQ(CountExact("You must set localization helper first."), 2);
  manager->SetLocalizationHelper(nullptr);
  EXPECT_TRUE(LoggedExact("Localization helper is invalid."));
}

TEST_F(LocalizationTest, SystemLanguageMapping) {
  using SL = engine::SystemLanguage;
  // Simplified and plain Chinese map to ChineseSimplified, and the other named system languages
  // here fall back to English, Unknown included. A number outside the enum is kept apart and gives
  // Unspecified.
  const std::pair<SL, Language> cases[] = {
      {SL::Chinese, Language::ChineseSimplified},
      {SL::ChineseSimplified, Language::ChineseSimplified},
      {SL::ChineseTraditional, Language::English},
      {SL::English, Language::English},
      {SL::German, Language::English},
      {SL::Unknown, Language::English},
      {static_cast<SL>(999), Language::Unspecified},
  };
  for (const auto& [system, expected] : cases) {
    EXPECT_EQ(platform::DefaultLocalizationHelper::FromSystemLanguage(system), expected)
        << engine::Application::LanguageName(system);
  }
}

TEST_F(LocalizationTest, PlainTextAndByteDictionaries) {
  engine::Node* node = engine::Node::Create("Plain");
  LocalizationManager* manager = node->AddComponent<LocalizationManager>();
  manager->SetLocalizationHelper(std::make_unique<platform::DefaultLocalizationHelper>());
  // One string covers the three line endings, \r\n, a lone \r and \n, along with a comment line
  // and an empty line, which are skipped. A data line has four tab-separated columns, with the key
  // in the second and the text in the fourth.
  EXPECT_TRUE(manager->ParseDictionary(std::string("# comment\r\n\r\nx\tKeyA\ty\tText A\rx\tKeyB\ty\tText B\n")));
  EXPECT_EQ(manager->GetString("KeyA"), "Text A");
  EXPECT_EQ(manager->GetString("KeyB"), "Text B");
  // Three columns instead of four make the line unreadable. The later line has the right shape and
  // fails for its repeated key instead.
  EXPECT_FALSE(manager->ParseDictionary(std::string("x\tKeyC\tText C\n")));
  EXPECT_TRUE(LoggedContaining("Can not parse dictionary '", engine::LogLevel::Warning));
  EXPECT_FALSE(manager->ParseDictionary(std::string("x\tKeyA\ty\tagain\n")));
  EXPECT_TRUE(LoggedExact("Can not add raw string with dictionary key 'KeyA' which may be invalid or duplicate."));

  // The binary form is a run of strings written as key, then text.
  std::vector<uint8_t> bytes;
  platform::BinaryWriter writer(bytes);
  writer.WriteString("Bin");
  writer.WriteString("二进制");
  EXPECT_TRUE(manager->ParseDictionary(bytes));
  EXPECT_EQ(manager->GetString("Bin"), "二进制");
  // A pair cut short is refused.
  bytes.pop_back();
  // The key is removed first, so that the second parse can fail for the missing byte and not
  // because "Bin" is already stored.
  manager->RemoveRawString("Bin");
  EXPECT_FALSE(manager->ParseDictionary(bytes));
  EXPECT_TRUE(LoggedContaining("Can not parse dictionary with exception", engine::LogLevel::Error));
}

// ---- the component: language choice and the shipped dictionaries ----

class LocalizationComponentTest : public LocalizationTest {
 protected:
  struct Start {
    bool saveLanguage = false;
    std::optional<int32_t> stored;
    Language editor = Language::Unspecified;
  };
  // Brings up the hub with the given settings. A stored choice has to be in PlayerPrefs before the
  // hub is created, because the component reads it while starting. The callback sets the editor
  // language and the save flag on the hub's node, and the frame afterwards lets start-up finish.
  void StartHub(const Start& s) {
    if (s.stored) engine::PlayerPrefs::SetInt("App_Language5", *s.stored);
    platform::ComponentCenterOptions options;
    options.configure = [s](engine::Node* node) {
      node->GetComponent<platform::BaseComponent>()->SetEditorLanguage(s.editor);
      node->GetComponent<platform::LocalizationComponent>()->SetSaveLanguage(s.saveLanguage);
    };
    platform::CreateComponentCenter(options);
    Frames(1);
  }
};

struct LanguageCase {
  bool saveLanguage;
  std::optional<int32_t> stored;
  Language editor;
  const char* locale;
  Language expected;
};

class LanguageChoiceTest : public LocalizationComponentTest, public ::testing::WithParamInterface<LanguageCase> {};

// The locale override comes before StartHub and lives to the end of the test, so start-up sees the
// wanted system language.
TEST_P(LanguageChoiceTest, PlatformThenSavedChoiceOrEditorThenSystem) {
  const LanguageCase& c = GetParam();
  LocaleOverride locale(c.locale);
  StartHub({c.saveLanguage, c.stored, c.editor});
  engine::Ref<platform::LocalizationComponent> localization = GameEntry::Localization();
  ASSERT_TRUE(localization);
  EXPECT_EQ(localization->GetLanguage(), c.expected);
  EXPECT_TRUE(localization->GetAllowSetLanguage());
  // Indexed by the number of the language: 1 is ChineseSimplified and 2 is English. Slot 0 belongs
  // to Unspecified, which no case expects.
  const char* testText[] = {"", "测试文本", "Test text"};
  EXPECT_EQ(localization->GetString("Custom.Test"), testText[static_cast<int32_t>(c.expected)]);
  const std::string name = platform::EnumUtility::EnumConvertToString(c.expected);
  EXPECT_TRUE(LoggedExact("当前设置的语言是：" + name));
  EXPECT_TRUE(LoggedExact("解析语言配置Localization/" + name + "/Dictionaries/Default成功."));
  // With nothing stored, the log reports choice 0. For a stored 7 it reports 7 with whatever name
  // the conversion gives, although the language actually used is then the system's.
  const int32_t n = c.stored.value_or(0);
  const std::string chosen =
      platform::EnumUtility::EnumConvertToString(platform::EnumUtility::IntConvertToEnum<Language>(n));
  EXPECT_TRUE(LoggedExact(c.saveLanguage ? "根据玩家选择配置语言,语言序号：" + std::to_string(n) + "，语言种类：" + chosen
                                         : std::string("系统默认配置语言")));
  EXPECT_TRUE(LoggedExact("设置语言设置权限为:True"));
  EXPECT_EQ(CountAtLeast(engine::LogLevel::Warning), 0);
}

// With saving on, 1 and 2 select Chinese and English whatever the locale says, and a missing or
// unknown number such as 7 falls through to the locale. With saving off, the editor language wins
// if it is specified. Of the locales, zh_CN and a bare zh give Chinese, while zh_TW, de_DE and C
// give English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{false, std::nullopt, Language::Unspecified, "zh_CN.UTF-8", Language::ChineseSimplified},
        LanguageCase{false, std::nullopt, Language::Unspecified, "de_DE.UTF-8", Language::English},
        LanguageCase{false, std::nullopt, Language::Unspecified, "C", Language::English},
        LanguageCase{false, std::nullopt, Language::ChineseSimplified, "en_US.UTF-8", Language::ChineseSimplified},
        // Without saving, a stored choice is not used.
        LanguageCase{false, 1, Language::English, "zh_CN.UTF-8", Language::English},
        LanguageCase{true, 1, Language::English, "en_US.UTF-8", Language::ChineseSimplified},
        LanguageCase{true, 2, Language::Unspecified, "zh_CN.UTF-8", Language::English},
        // With saving but nothing saved: the system language, not the editor's.
        LanguageCase{true, std::nullopt, Language::English, "zh_TW.UTF-8", Language::English},
        LanguageCase{true, std::nullopt, Language::English, "zh", Language::ChineseSimplified},
        LanguageCase{true, 7, Language::Unspecified, "zh_CN.UTF-8", Language::ChineseSimplified}));

TEST_F(LocalizationComponentTest, ChangeLanguageSavesAndReloads) {
  LocaleOverride locale("zh_CN.UTF-8");
  StartHub({true, std::nullopt, Language::Unspecified});
  engine::Ref<platform::LocalizationComponent> localization = GameEntry::Localization();
  ASSERT_EQ(localization->GetLanguage(), Language::ChineseSimplified);
  const int32_t count = localization->GetDictionaryCount();
  // Guards the comparison of counts at the end, which would hold trivially if no dictionary had
  // been loaded.
  ASSERT_GT(count, 0);
  // "Extra" is fed in by hand and belongs to no dictionary file, so it cannot come back with the
  // reload. Finding it gone afterwards means the table was emptied before the English texts were
  // read in.
  localization->ParseDictionary(std::string(
      R"(<Dictionaries><Dictionary Language="ChineseSimplified"><String Key="Extra" Value="x"/></Dictionary></Dictionaries>)"));
  localization->ChangeLanguage(Language::English);
  EXPECT_EQ(localization->GetLanguage(), Language::English);
  EXPECT_EQ(GameEntry::Setting()->GetInt("App_Language5"), 2);
  EXPECT_EQ(localization->GetString("Custom.Test"), "Test text");
  EXPECT_EQ(localization->GetString("Extra"), "<NoKey>Extra");
  // This also requires the shipped Chinese and English dictionaries to hold the same number of
  // strings, so a key has to be added to both.
  EXPECT_EQ(localization->GetDictionaryCount(), count);
}

TEST_F(LocalizationComponentTest, WithoutSavingTheChoiceStaysUnsaved) {
  LocaleOverride locale("en_US.UTF-8");
  StartHub({false, std::nullopt, Language::Unspecified});
  GameEntry::Localization()->ChangeLanguage(Language::ChineseSimplified);
  EXPECT_EQ(GameEntry::Localization()->GetString("Menu.Quit"), "退出");
  // Checks that the setting is absent, not merely that it has another value; the text above shows
  // that the language did change.
  EXPECT_FALSE(GameEntry::Setting()->HasSetting("App_Language5"));
}

TEST_F(LocalizationComponentTest, MissingDictionaryGivesNoKeyTexts) {
  LocaleOverride locale("en_US.UTF-8");
  StartHub({});
  engine::Ref<platform::LocalizationComponent> localization = GameEntry::Localization();
  // Clears what start-up loaded, so that lookups and the final count reflect the failing loads
  // alone.
  localization->RemoveAllRawStrings();
  platform::LocalizationExtension::LoadDictionary(localization.Get(), "Missing", true, std::any());
  EXPECT_TRUE(LoggedExact("没有语言配置：Localization/English/Dictionaries/Missing"));
  EXPECT_EQ(localization->GetString("Custom.Test"), "<NoKey>Custom.Test");
  platform::LocalizationExtension::LoadDictionary(localization.Get(), "", false, std::any());
  EXPECT_TRUE(LoggedContaining("Dictionary name is invalid.", engine::LogLevel::Warning));
  // The path names a dictionary that exists, so the empty name alone causes the refusal. The
  // component reports it as an error, while the extension above reports the same fault as a
  // warning.
  localization->LoadDictionary("", "Localization/English/Dictionaries/Default");
  EXPECT_TRUE(LoggedContaining("Dictionary name is invalid.", engine::LogLevel::Error));
  EXPECT_EQ(localization->GetDictionaryCount(), 0);
}

TEST_F(LocalizationComponentTest, WithoutABaseComponentNothingIsChosen) {
  engine::Node* node = engine::Node::Create("NoBase");
  // Adding components to an inactive node holds back their start until both are present, so the
  // localization component looks for the base component when the hub is as complete as it will
  // get.
  node->SetActive(false);
  node->AddComponent<GameEntry>();
  node->AddComponent<platform::LocalizationComponent>();
  node->SetActive(true);
  Frames(1);
  EXPECT_TRUE(LoggedExact("Base component is invalid."));
  EXPECT_EQ(GameEntry::Localization()->GetDictionaryCount(), 0);
}

TEST_F(LocalizationComponentTest, FormsShowTheTextsOfTheirLabelKeys) {
  LocaleOverride locale("zh_CN.UTF-8");
  StartHub({});
  engine::Node* form = engine::Node::Create("Form");
  form->SetActive(false);
  // Each label starts out with its key as its text. The form later replaces that key with the
  // looked-up text, so the key is gone once the form has been shown.
  auto label = [&](const char* name, const char* key, bool active) {
    engine::Node* n = engine::Node::Create(name, form);
    engine::ui::Text* text = n->AddComponent<engine::ui::Text>();
    text->SetText(key);
    n->SetActive(active);
    return text;
  };
  engine::ui::Text* rule = label("Rule", "Tips.Rule", true);
  engine::ui::Text* hidden = label("Hidden", "Menu.Back", false);
  engine::ui::Text* empty = label("Empty", "", true);
  engine::ui::Text* unknown = label("Unknown", "Nope", true);
  // Added while the form is inactive and the labels are in place, so that activating the form is
  // what triggers the replacement.
  form->AddComponent<platform::UGuiForm>();
  form->SetActive(true);
  EXPECT_EQ(rule->GetText(), "每日游戏时间有限\r\n请合理安排游戏时间");
  // Labels on inactive nodes are translated as well, since they may be shown later without the
  // form being opened again.
  EXPECT_EQ(hidden->GetText(), "返回");
  // An empty label is left alone instead of turning into "<NoKey>".
  EXPECT_EQ(empty->GetText(), "");
  EXPECT_EQ(unknown->GetText(), "<NoKey>Nope");
}

}  // namespace
