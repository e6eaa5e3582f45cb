/*
 * Moves the calendar's choices between memory and the settings file. Loading turns names, codes
 * and numbers into typed values, passes over impact names it does not know and settles the lead on
 * one of the offered ones. Saving goes the other way and writes only the settings whose stored
 * value differs. The alerts already given are loaded with the rest but written by their own
 * function, so saving the choices leaves them alone.
 */
#include "app/CalendarChoices.h"

#include <QStringList>
#include <cstdlib>

namespace vantreel {

namespace {

// Serves both directions, so a name that is written can be read back. EventImpact::None has no
// entry: hiding it would be neither saved nor loaded.
const std::pair<EventImpact, const char *> impactNames[] = {
    {EventImpact::High, "High"},
    {EventImpact::Medium, "Medium"},
    {EventImpact::Low, "Low"},
    {EventImpact::Holiday, "Holiday"},
};

// A key holds a currency, a title and a number; percent-encoded, keys join with blanks.
QString storedKeys(const std::set<std::string> &keys) {
    QStringList stored;
    for (const std::string &key : keys)
        stored << QString::fromLatin1(QByteArray::fromStdString(key).toPercentEncoding());
    return stored.join(QLatin1Char(' '));
}

std::set<std::string> keysOf(const QString &stored) {
    std::set<std::string> keys;
    // Encoding turns a blank inside a key into %20, so a blank found here is a separator; the
    // split has to come before the decoding.
    for (const QString &key : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        keys.insert(QByteArray::fromPercentEncoding(key.toLatin1()).toStdString());
    return keys;
}

int nearestLead(int minutes) {
    int nearest = alertLeadMinutes.front();
    // Only a strictly smaller distance replaces the choice, so a tie keeps the lead listed first.
    // 20 lies 5 from 15 and 10 from 30, and gives 15.
    for (const int lead : alertLeadMinutes)
        if (std::abs(lead - minutes) < std::abs(nearest - minutes))
            nearest = lead;
    return nearest;
}

} // namespace

CalendarChoices loadCalendarChoices(const SettingsFile &file) {
    CalendarChoices choices;
    const QStringList impacts = file.value(hiddenImpactsSetting);
    for (const auto &[impact, name] : impactNames)
        if (impacts.contains(QLatin1String(name)))
            choices.filter.hiddenImpacts.insert(impact);
    for (const QString &currency : file.value(hiddenCurrenciesSetting))
        choices.filter.hiddenCurrencies.insert(currency.toStdString());
    // Any text other than exactly "local" counts as GMT.
    choices.localTimes = file.value(timesInSetting) == QLatin1String("local");
    choices.alerts.enabled = file.value(alertsOnSetting);
    choices.alerts.lead = std::chrono::minutes(nearestLead(file.value(alertLeadSetting)));
    choices.alerts.medium = file.value(alertMediumSetting);
    choices.givenAlerts = keysOf(file.value(givenAlertsSetting));
    return choices;
}

void saveCalendarChoices(SettingsFile &file, const CalendarChoices &choices) {
    QStringList impacts;
    for (const auto &[impact, name] : impactNames)
        if (choices.filter.hiddenImpacts.contains(impact))
            impacts << QLatin1String(name);
    QStringList currencies;
    for (const std::string &currency : choices.filter.hiddenCurrencies)
        currencies << QString::fromStdString(currency);
    // Each write rewrites the file: only what changed is set.
    if (file.value(hiddenImpactsSetting) != impacts)
        file.setValue(hiddenImpactsSetting, impacts);
    if (file.value(hiddenCurrenciesSetting) != currencies)
        file.setValue(hiddenCurrenciesSetting, currencies);
    const QString timesIn = choices.localTimes ? QStringLiteral("local") : QStringLiteral("GMT");
    if (file.value(timesInSetting) != timesIn)
        file.setValue(timesInSetting, timesIn);
    if (file.value(alertsOnSetting) != choices.alerts.enabled)
        file.setValue(alertsOnSetting, choices.alerts.enabled);
    // A file that holds 20 was loaded as 15, so the next save writes 15 even if the user changed
    // nothing.
    if (file.value(alertLeadSetting) != int(choices.alerts.lead.count()))
        file.setValue(alertLeadSetting, int(choices.alerts.lead.count()));
    if (file.value(alertMediumSetting) != choices.alerts.medium)
        file.setValue(alertMediumSetting, choices.alerts.medium);
}

void rememberGivenAlerts(SettingsFile &file, const std::set<std::string> &given) {
    file.remember(givenAlertsSetting, storedKeys(given));
}

} // namespace vantreel
