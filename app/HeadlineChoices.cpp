/*
 * Builds the headline window and the currency tagger from the settings file, which is read anew at
 * each call.
 */
#include "app/HeadlineChoices.h"

namespace vantreel {

HeadlineWindow loadHeadlineWindow(const SettingsFile &file) {
    // The default settings, 60 and 120 minutes, span 13:00 to 16:00 for an event at 14:00.
    return {std::chrono::minutes(file.value(headlinesBeforeSetting)),
            std::chrono::minutes(file.value(headlinesAfterSetting))};
}

CurrencyTagger loadCurrencyTagger(const SettingsFile &file) {
    std::vector<CurrencyWords> table = currencyWordsOf(builtInCurrencyWordsText());
    std::vector<std::string> items;
    for (const QString &item : file.value(headlineWordsSetting))
        items.push_back(item.toStdString());
    const std::vector<CurrencyWords> added = addedCurrencyWordsOf(items);
    table.insert(table.end(), added.begin(), added.end());
    return CurrencyTagger(table);
}

} // namespace vantreel
