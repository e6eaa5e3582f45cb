#pragma once

#include "calendar/EventHeadlines.h"
#include "feed/CurrencyWords.h"
#include "platform/SettingsFile.h"

namespace vantreel {

// The headlines' keys in the settings file.
inline constexpr TextListSetting headlineWordsSetting{"Headlines/words"};
inline constexpr IntSetting headlinesBeforeSetting{"Headlines/minutesBefore", 60, 0, 24 * 60};
inline constexpr IntSetting headlinesAfterSetting{"Headlines/minutesAfter", 120, 0, 24 * 60};

// The window around an event in which its headlines are dated.
[[nodiscard]] HeadlineWindow loadHeadlineWindow(const SettingsFile &file);

// The program's table of currency words with the user's (addedCurrencyWordsOf) added.
[[nodiscard]] CurrencyTagger loadCurrencyTagger(const SettingsFile &file);

} // namespace vantreel
