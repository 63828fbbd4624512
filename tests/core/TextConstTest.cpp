// The parental gate's two texts by the device's language.
#include <cstdlib>
#include <string>

#include "core/TextConst.h"
#include "tests/core/CoreTest.h"

namespace {

using core::TextConst;
using L = engine::SystemLanguage;

struct LanguageCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  L language;
  const char* text3;
  const char* text4;
};

// Shared by the English row and by the languages expected to fall back to it, so a change of the
// English wording is made in one place.
const char* const kEnglish3 = "Please verify your year of birth to continue";
const char* const kEnglish4 = "This information is only used for age verification and is never stored";

// Takes WithParamInterface and not TestWithParam, because CoreStateTest already brings the test
// base class and a second one would make it ambiguous.
class TextConstTest : public coretest::CoreStateTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TextConstTest, EachLanguageGetsItsRow) {
  const LanguageCase& tc = GetParam();
  // The language is passed in directly, so these cases do not depend on the locale of the machine
  // that runs them.
  TextConst::InitLanguage(tc.language);
  // Both texts are static and are overwritten by each call of InitLanguage. They are checked
  // together so that a row cannot mix two languages.
  EXPECT_EQ(TextConst::TEXT_3, tc.text3);
  EXPECT_EQ(TextConst::TEXT_4, tc.text4);
}

// Chinese without a script expects the simplified row. Korean, Norwegian, Polish and Unknown
// expect the English one, so a language without its own row still gets readable text. The strings
// must match exactly, punctuation included; a long text split into adjacent literals is one
// string. The function at the end names each test after its row, for example "Danish", where the
// default would be a number.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextConstTest,
    ::testing::Values(
        LanguageCase{"Chinese", L::Chinese, "请输入你的出生年份以继续", "该信息仅用于年龄验证并不会被存储"},
        LanguageCase{"ChineseSimplified", L::ChineseSimplified, "请输入你的出生年份以继续",
                     "该信息仅用于年龄验证并不会被存储"},
        LanguageCase{"ChineseTraditional", L::ChineseTraditional, "請輸入你的出生年份以繼續",
                     "該信息僅用於年齡驗證並不會被存儲"},
        LanguageCase{"Danish", L::Danish, "Bekræft venligst dit fødselsår for at fortsætte",
                     "Denne information bruges kun til aldersverificering og opbevares aldrig"},
        LanguageCase{"Dutch", L::Dutch, "Kies je geboortejaar om verder te gaan",
                     "De informatie wordt alleen gebruikt om je leeftijd te controleren en wordt niet opgeslagen"},
        LanguageCase{"Finnish", L::Finnish, "Jatka vahvistamalla syntymävuotesi",
                     "Tätä tietoa käytetään ainoastaan iän varmistamiseen| eikä sitä tallenneta"},
        LanguageCase{"French", L::French, "Veuillez vérifier votre année de naissance pour continuer",
                     "Cette information est uniquement utilisée pour la vérification de l'âge et elle n'est "
                     "jamais stockée"},
        LanguageCase{"German", L::German, "Bitte bestätigen sie ihr Geburtsjahr zum Fortfahren",
                     "Diese Daten werden nur zur Verifikation genutzt und niemals gespeichert"},
        LanguageCase{"Indonesian", L::Indonesian, "Mohon verifikasikan tahun kelahiran Anda untuk melanjutkan",
                     "Informasi ini hanya digunakan untuk verifikasi usia dan tidak akan disimpan"},
        LanguageCase{"Italian", L::Italian, "Per continuare| verifica il tuo anno di nascita",
                     "Questa informazione viene utilizzata solo per la verifica dell'età e non viene mai "
                     "memorizzata"},
        LanguageCase{"Japanese", L::Japanese, "続行するには、生まれたとしを にんしょうする必要があります",
                     "この情報はねんれいにんしょう目的のみで使用され、保存されることはありません"},
        LanguageCase{"KoreanIsEnglish", L::Korean, kEnglish3, kEnglish4},
        LanguageCase{"Portuguese", L::Portuguese, "Favor verificar o seu ano de nascimento para continuar",
                     "Esta informação é utilizada apenas para verificar a sua idade e nunca é guardada"},
        LanguageCase{"Russian", L::Russian, "Для продолжения укажите свой год рождения",
                     "Данная информация используется для проверки возраста и не сохраняется нами"},
        LanguageCase{"Spanish", L::Spanish, "Indica tu año de nacimiento para poder continuar",
                     "Esta información es utilizada únicamente para comprobar la edad"},
        LanguageCase{"Swedish", L::Swedish, "Vänligen bekräfta ditt födelseår för att fortsätta",
                     "Denna uppgift används endast för åldersverifiering och lagras aldrig"},
        LanguageCase{"Turkish", L::Turkish, "Devam etmek için lütfen doğum tarihini gir",
                     "Bu bilgi sadece yaş onayı için kullanılmaktadır ve asla kaydedilmez"},
        LanguageCase{"English", L::English, kEnglish3, kEnglish4},
        LanguageCase{"NorwegianGetsEnglish", L::Norwegian, kEnglish3, kEnglish4},
        LanguageCase{"PolishGetsEnglish", L::Polish, kEnglish3, kEnglish4},
        LanguageCase{"UnknownGetsEnglish", L::Unknown, kEnglish3, kEnglish4}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

// The device's language comes from the locale the engine reads.
struct LocaleCase {
  // The value for LC_ALL, with or without a territory and an encoding, as in "zh" and
  // "zh_TW.UTF-8".
  const char* locale;
  const char* text3;
};

// The environment belongs to the whole process, so a locale left behind would reach later tests in
// the same run. This fixture keeps the value of LC_ALL from before the test and puts it back
// afterwards.
class TextConstLocaleTest : public coretest::CoreStateTest, public ::testing::WithParamInterface<LocaleCase> {
 protected:
  void SetUp() override {
    coretest::CoreStateTest::SetUp();
    const char* value = std::getenv("LC_ALL");
    // An unset variable and an empty one would both leave saved empty, so the flag tells which of
    // them to restore.
    hadValue = value != nullptr;
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (value) saved = value;
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion, so the old locale comes back in that case too.
    if (hadValue) {
      // The last argument 1 permits overwriting; with 0 the locale set by the test would stay.
      setenv("LC_ALL", saved.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    coretest::CoreStateTest::TearDown();
  }
  std::string saved;
  bool hadValue = false;
};

TEST_P(TextConstLocaleTest, InitLanguageReadsTheSystemLanguage) {
  // Starts from a known row that is not English. Otherwise the cases that expect English could
  // pass even if InitLanguage changed nothing.
  TextConst::InitChineseTraditional();
  // Set before the call below, which has no argument and takes the language from the system.
  setenv("LC_ALL", GetParam().locale, 1);
  TextConst::InitLanguage();
  EXPECT_EQ(TextConst::TEXT_3, GetParam().text3);
}

// The territory decides between the two Chinese scripts: "zh" and "zh_CN" give the simplified
// text, "zh_TW" the traditional one. Norwegian and the plain "C" locale end in English. The cases
// keep their default numbers as names, because dots and hyphens are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Locales, TextConstLocaleTest,
                         ::testing::Values(LocaleCase{"it_IT.UTF-8", "Per continuare| verifica il tuo anno di nascita"},
                                           LocaleCase{"zh", "请输入你的出生年份以继续"},
                                           LocaleCase{"zh_CN.UTF-8", "请输入你的出生年份以继续"},
                                           LocaleCase{"zh_TW.UTF-8", "請輸入你的出生年份以繼續"},
                                           LocaleCase{"nb_NO.UTF-8", kEnglish3}, LocaleCase{"C", kEnglish3}));

}  // namespace
