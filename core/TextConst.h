#pragma once
// The few texts that the code itself writes into screens, in the device's language.
#include <string>

#include "engine/Application.h"

namespace core {

class TextConst {
 public:
  // The parental gate's prompt: confirm the year of birth.
  static inline std::string TEXT_3 = "Please verify your year of birth to continue";
  // The parental gate's note: the answer serves the age check only and is not stored.
  static inline std::string TEXT_4 = "This information is only used for age verification and is never stored";

  // The game's name on the title screen.
  static inline std::string TEXT_TITLE = "Little School";
  // The loading curtain's line.
  static inline std::string TEXT_LOADING = "Loading...";
  // The signs of the town map's houses, one per place.
  static inline std::string TEXT_CLASSROOM = "Classroom";
  static inline std::string TEXT_PLAYGROUND = "Playground";
  static inline std::string TEXT_CANTEEN = "Canteen";
  static inline std::string TEXT_DOCTOR = "Doctor";
  static inline std::string TEXT_LIBRARY = "Library";

  // Reads the system language once and fills the texts from its row; a language without a
  // row gets English.
  static void InitLanguage();
  static void InitLanguage(engine::SystemLanguage language);

  static void InitChineseSimplified();
  static void InitChineseTraditional();
  static void InitDanish();
  static void InitDutch();
  static void InitFinnish();
  static void InitFrench();
  static void InitGerman();
  static void InitIndonesian();
  static void InitItalian();
  static void InitJapanese();
  static void InitKorean();
  static void InitPortuguese();
  static void InitRussian();
  static void InitSpanish();
  static void InitSwedish();
  static void InitTurkish();
  static void InitEnglish();

 private:
  static void SetScreenTexts(const char* title, const char* loading, const char* classroom, const char* playground,
                             const char* canteen, const char* doctor, const char* library);
};

}  // namespace core
