#include "core/TextConst.h"

namespace core {

void TextConst::InitLanguage() { InitLanguage(engine::Application::GetSystemLanguage()); }

void TextConst::InitLanguage(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified: InitChineseSimplified(); break;
    case L::ChineseTraditional: InitChineseTraditional(); break;
    case L::Danish: InitDanish(); break;
    case L::Dutch: InitDutch(); break;
    case L::Finnish: InitFinnish(); break;
    case L::French: InitFrench(); break;
    case L::German: InitGerman(); break;
    case L::Indonesian: InitIndonesian(); break;
    case L::Italian: InitItalian(); break;
    case L::Japanese: InitJapanese(); break;
    case L::Korean: InitKorean(); break;
    case L::Portuguese: InitPortuguese(); break;
    case L::Russian: InitRussian(); break;
    case L::Spanish: InitSpanish(); break;
    case L::Swedish: InitSwedish(); break;
    case L::Turkish: InitTurkish(); break;
    default: InitEnglish(); break;
  }
}

// The Finnish note and the Italian prompt have "|" where a comma would stand, and the Korean
// texts are the English ones: they are shown as they are.
void TextConst::InitChineseSimplified() {
  TEXT_3 = "请输入你的出生年份以继续";
  TEXT_4 = "该信息仅用于年龄验证并不会被存储";
}

void TextConst::InitChineseTraditional() {
  TEXT_3 = "請輸入你的出生年份以繼續";
  TEXT_4 = "該信息僅用於年齡驗證並不會被存儲";
}

void TextConst::InitDanish() {
  TEXT_3 = "Bekræft venligst dit fødselsår for at fortsætte";
  TEXT_4 = "Denne information bruges kun til aldersverificering og opbevares aldrig";
}

void TextConst::InitDutch() {
  TEXT_3 = "Kies je geboortejaar om verder te gaan";
  TEXT_4 = "De informatie wordt alleen gebruikt om je leeftijd te controleren en wordt niet opgeslagen";
}

void TextConst::InitFinnish() {
  TEXT_3 = "Jatka vahvistamalla syntymävuotesi";
  TEXT_4 = "Tätä tietoa käytetään ainoastaan iän varmistamiseen| eikä sitä tallenneta";
}

void TextConst::InitFrench() {
  TEXT_3 = "Veuillez vérifier votre année de naissance pour continuer";
  TEXT_4 = "Cette information est uniquement utilisée pour la vérification de l'âge et elle n'est jamais stockée";
}

void TextConst::InitGerman() {
  TEXT_3 = "Bitte bestätigen sie ihr Geburtsjahr zum Fortfahren";
  TEXT_4 = "Diese Daten werden nur zur Verifikation genutzt und niemals gespeichert";
}

void TextConst::InitIndonesian() {
  TEXT_3 = "Mohon verifikasikan tahun kelahiran Anda untuk melanjutkan";
  TEXT_4 = "Informasi ini hanya digunakan untuk verifikasi usia dan tidak akan disimpan";
}

void TextConst::InitItalian() {
  TEXT_3 = "Per continuare| verifica il tuo anno di nascita";
  TEXT_4 = "Questa informazione viene utilizzata solo per la verifica dell'età e non viene mai memorizzata";
}

void TextConst::InitJapanese() {
  TEXT_3 = "続行するには、生まれたとしを にんしょうする必要があります";
  TEXT_4 = "この情報はねんれいにんしょう目的のみで使用され、保存されることはありません";
}

void TextConst::InitKorean() {
  TEXT_3 = "Please verify your year of birth to continue";
  TEXT_4 = "This information is only used for age verification and is never stored";
}

void TextConst::InitPortuguese() {
  TEXT_3 = "Favor verificar o seu ano de nascimento para continuar";
  TEXT_4 = "Esta informação é utilizada apenas para verificar a sua idade e nunca é guardada";
}

void TextConst::InitRussian() {
  TEXT_3 = "Для продолжения укажите свой год рождения";
  TEXT_4 = "Данная информация используется для проверки возраста и не сохраняется нами";
}

void TextConst::InitSpanish() {
  TEXT_3 = "Indica tu año de nacimiento para poder continuar";
  TEXT_4 = "Esta información es utilizada únicamente para comprobar la edad";
}

void TextConst::InitSwedish() {
  TEXT_3 = "Vänligen bekräfta ditt födelseår för att fortsätta";
  TEXT_4 = "Denna uppgift används endast för åldersverifiering och lagras aldrig";
}

void TextConst::InitTurkish() {
  TEXT_3 = "Devam etmek için lütfen doğum tarihini gir";
  TEXT_4 = "Bu bilgi sadece yaş onayı için kullanılmaktadır ve asla kaydedilmez";
}

void TextConst::InitEnglish() {
  TEXT_3 = "Please verify your year of birth to continue";
  TEXT_4 = "This information is only used for age verification and is never stored";
}

}  // namespace core
