/*
 * Fills a set of static strings with the texts of one language. InitLanguage picks a row by the
 * system language, and each row method writes the two age-check texts itself and passes the seven
 * screen texts to SetScreenTexts. Each row replaces all nine strings, so nothing of the former
 * language remains after a switch. The strings are shared and unguarded, so switching must not run
 * while another thread reads them. A copy taken before a switch keeps its old text.
 */
#include "core/TextConst.h"

namespace core {

void TextConst::InitLanguage() { InitLanguage(engine::Application::GetSystemLanguage()); }

// Can be called directly to force a language whatever the device reports, and called again to
// change it.
void TextConst::InitLanguage(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  // A new language needs a case here as well as its own row method; without the case it falls to
  // English.
  switch (language) {
    // The general Chinese value shares the simplified row; only the explicit traditional value
    // gets the other one.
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
// prompt and note are the English ones: they are shown as they are.
void TextConst::InitChineseSimplified() {
  TEXT_3 = "请输入你的出生年份以继续";
  TEXT_4 = "该信息仅用于年龄验证并不会被存储";
  // The order is title, loading, classroom, playground, canteen, doctor, library. All seven are
  // plain C strings, so two swapped arguments still compile and put the wrong sign on a house.
  SetScreenTexts("小小学校", "加载中…", "教室", "操场", "食堂", "医务室", "图书馆");
}

// Written out as a row of its own, not converted from the simplified one, so a change of wording
// has to be made in both.
void TextConst::InitChineseTraditional() {
  TEXT_3 = "請輸入你的出生年份以繼續";
  TEXT_4 = "該信息僅用於年齡驗證並不會被存儲";
  SetScreenTexts("小小學校", "載入中…", "教室", "操場", "食堂", "醫務室", "圖書館");
}

void TextConst::InitDanish() {
  TEXT_3 = "Bekræft venligst dit fødselsår for at fortsætte";
  TEXT_4 = "Denne information bruges kun til aldersverificering og opbevares aldrig";
  SetScreenTexts("Den lille skole", "Indlæser...", "Klasseværelse", "Legeplads", "Kantine", "Lægen", "Bibliotek");
}

void TextConst::InitDutch() {
  TEXT_3 = "Kies je geboortejaar om verder te gaan";
  TEXT_4 = "De informatie wordt alleen gebruikt om je leeftijd te controleren en wordt niet opgeslagen";
  SetScreenTexts("De kleine school", "Laden...", "Klaslokaal", "Speelplaats", "Kantine", "Dokter", "Bibliotheek");
}

void TextConst::InitFinnish() {
  TEXT_3 = "Jatka vahvistamalla syntymävuotesi";
  TEXT_4 = "Tätä tietoa käytetään ainoastaan iän varmistamiseen| eikä sitä tallenneta";
  SetScreenTexts("Pieni koulu", "Ladataan...", "Luokka", "Leikkipaikka", "Ruokala", "Lääkäri", "Kirjasto");
}

void TextConst::InitFrench() {
  TEXT_3 = "Veuillez vérifier votre année de naissance pour continuer";
  TEXT_4 = "Cette information est uniquement utilisée pour la vérification de l'âge et elle n'est jamais stockée";
  // The doctor's sign names a sick bay here, while the Danish, Dutch and German rows name the
  // doctor: the signs are not word-for-word copies of the English.
  SetScreenTexts("La petite école", "Chargement...", "Classe", "Cour de récré", "Cantine", "Infirmerie", "Bibliothèque");
}

void TextConst::InitGerman() {
  TEXT_3 = "Bitte bestätigen sie ihr Geburtsjahr zum Fortfahren";
  TEXT_4 = "Diese Daten werden nur zur Verifikation genutzt und niemals gespeichert";
  // Label widths have to allow for rows like this: "Klassenzimmer" has 13 letters where
  // "Classroom" has 9.
  SetScreenTexts("Kleine Schule", "Wird geladen...", "Klassenzimmer", "Spielplatz", "Kantine", "Arzt", "Bibliothek");
}

void TextConst::InitIndonesian() {
  TEXT_3 = "Mohon verifikasikan tahun kelahiran Anda untuk melanjutkan";
  TEXT_4 = "Informasi ini hanya digunakan untuk verifikasi usia dan tidak akan disimpan";
  SetScreenTexts("Sekolah Kecil", "Memuat...", "Kelas", "Taman Bermain", "Kantin", "Dokter", "Perpustakaan");
}

void TextConst::InitItalian() {
  TEXT_3 = "Per continuare| verifica il tuo anno di nascita";
  TEXT_4 = "Questa informazione viene utilizzata solo per la verifica dell'età e non viene mai memorizzata";
  SetScreenTexts("La piccola scuola", "Caricamento...", "Aula", "Parco giochi", "Mensa", "Infermeria", "Biblioteca");
}

void TextConst::InitJapanese() {
  TEXT_3 = "続行するには、生まれたとしを にんしょうする必要があります";
  TEXT_4 = "この情報はねんれいにんしょう目的のみで使用され、保存されることはありません";
  // The title, the loading line and the signs are all in hiragana, unlike the two age-check texts
  // above, which mix in kanji.
  SetScreenTexts("ちいさながっこう", "よみこみちゅう…", "きょうしつ", "こうてい", "しょくどう", "ほけんしつ", "としょしつ");
}

void TextConst::InitKorean() {
  // These are separate literals, so an edit to the English row does not reach them.
  TEXT_3 = "Please verify your year of birth to continue";
  TEXT_4 = "This information is only used for age verification and is never stored";
  SetScreenTexts("작은 학교", "로딩 중…", "교실", "놀이터", "식당", "보건실", "도서관");
}

void TextConst::InitPortuguese() {
  TEXT_3 = "Favor verificar o seu ano de nascimento para continuar";
  TEXT_4 = "Esta informação é utilizada apenas para verificar a sua idade e nunca é guardada";
  SetScreenTexts("A escolinha", "Carregando...", "Sala de aula", "Parquinho", "Cantina", "Enfermaria", "Biblioteca");
}

void TextConst::InitRussian() {
  TEXT_3 = "Для продолжения укажите свой год рождения";
  TEXT_4 = "Данная информация используется для проверки возраста и не сохраняется нами";
  // In UTF-8 "Класс" takes ten bytes for its five letters, so size() on these strings counts
  // bytes, and cutting one at a byte position can split a letter.
  SetScreenTexts("Маленькая школа", "Загрузка...", "Класс", "Площадка", "Столовая", "Медпункт", "Библиотека");
}

void TextConst::InitSpanish() {
  TEXT_3 = "Indica tu año de nacimiento para poder continuar";
  TEXT_4 = "Esta información es utilizada únicamente para comprobar la edad";
  SetScreenTexts("La escuelita", "Cargando...", "Aula", "Patio", "Comedor", "Enfermería", "Biblioteca");
}

void TextConst::InitSwedish() {
  TEXT_3 = "Vänligen bekräfta ditt födelseår för att fortsätta";
  TEXT_4 = "Denna uppgift används endast för åldersverifiering och lagras aldrig";
  SetScreenTexts("Lilla skolan", "Laddar...", "Klassrum", "Lekplats", "Matsal", "Doktorn", "Bibliotek");
}

void TextConst::InitTurkish() {
  TEXT_3 = "Devam etmek için lütfen doğum tarihini gir";
  TEXT_4 = "Bu bilgi sadece yaş onayı için kullanılmaktadır ve asla kaydedilmez";
  SetScreenTexts("Küçük Okul", "Yükleniyor...", "Sınıf", "Oyun alanı", "Yemekhane", "Revir", "Kütüphane");
}

// Serves as the fallback of InitLanguage and as the state that SingletonRegistry::ResetAll
// restores. The texts equal the initial values in the class, so a change to one has to be made in
// the other, or a reset would differ from a fresh start.
void TextConst::InitEnglish() {
  TEXT_3 = "Please verify your year of birth to continue";
  TEXT_4 = "This information is only used for age verification and is never stored";
  SetScreenTexts("Little School", "Loading...", "Classroom", "Playground", "Canteen", "Doctor", "Library");
}

// Copies each text into its static std::string, so the arguments need not outlive the call, but
// none may be null. TEXT_3 and TEXT_4 are not touched; the row methods set them.
void TextConst::SetScreenTexts(const char* title, const char* loading, const char* classroom, const char* playground,
                               const char* canteen, const char* doctor, const char* library) {
  TEXT_TITLE = title;
  TEXT_LOADING = loading;
  TEXT_CLASSROOM = classroom;
  TEXT_PLAYGROUND = playground;
  TEXT_CANTEEN = canteen;
  TEXT_DOCTOR = doctor;
  TEXT_LIBRARY = library;
}

}  // namespace core
