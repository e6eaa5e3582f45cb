#include "app/CalendarChoices.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace vantreel {

namespace {

const std::pair<EventImpact, const char *> impactNames[] = {
    {EventImpact::High, "High"},
    {EventImpact::Medium, "Medium"},
    {EventImpact::Low, "Low"},
    {EventImpact::Holiday, "Holiday"},
};

// Looked up on every use, so a test's own XDG_CONFIG_HOME counts.
QSettings settingsFile() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/Vantreel/Vantreel.conf"),
                     QSettings::IniFormat);
}

// Keys hold any bytes; percent-encoded they survive the file's own escaping.
QString storedKey(const std::string &key) {
    return QString::fromLatin1(QByteArray::fromStdString(key).toPercentEncoding());
}

std::string keyOf(const QString &stored) {
    return QByteArray::fromPercentEncoding(stored.toLatin1()).toStdString();
}

} // namespace

CalendarChoices loadCalendarChoices() {
    QSettings file = settingsFile();
    CalendarChoices choices;
    file.beginGroup(QStringLiteral("Calendar"));
    const QStringList impacts = file.value(QStringLiteral("HiddenImpacts")).toStringList();
    for (const auto &[impact, name] : impactNames)
        if (impacts.contains(QLatin1String(name)))
            choices.filter.hiddenImpacts.insert(impact);
    for (const QString &currency : file.value(QStringLiteral("HiddenCurrencies")).toStringList())
        choices.filter.hiddenCurrencies.insert(keyOf(currency));
    choices.localTimes = file.value(QStringLiteral("TimesIn")).toString() == QLatin1String("local");
    file.endGroup();

    file.beginGroup(QStringLiteral("Alerts"));
    choices.alerts.enabled = file.value(QStringLiteral("Enabled"), true).toBool();
    const int lead = file.value(QStringLiteral("LeadMinutes"), 15).toInt();
    if (std::ranges::find(alertLeadMinutes, lead) != alertLeadMinutes.end())
        choices.alerts.lead = std::chrono::minutes(lead);
    choices.alerts.medium = file.value(QStringLiteral("Medium"), false).toBool();
    for (const QString &key : file.value(QStringLiteral("Given")).toStringList())
        choices.givenAlerts.insert(keyOf(key));
    file.endGroup();
    return choices;
}

void saveCalendarChoices(const CalendarChoices &choices) {
    QSettings file = settingsFile();
    file.beginGroup(QStringLiteral("Calendar"));
    QStringList impacts;
    for (const auto &[impact, name] : impactNames)
        if (choices.filter.hiddenImpacts.contains(impact))
            impacts << QLatin1String(name);
    file.setValue(QStringLiteral("HiddenImpacts"), impacts);
    QStringList currencies;
    for (const std::string &currency : choices.filter.hiddenCurrencies)
        currencies << storedKey(currency);
    file.setValue(QStringLiteral("HiddenCurrencies"), currencies);
    file.setValue(QStringLiteral("TimesIn"),
                  choices.localTimes ? QStringLiteral("local") : QStringLiteral("GMT"));
    file.endGroup();

    file.beginGroup(QStringLiteral("Alerts"));
    file.setValue(QStringLiteral("Enabled"), choices.alerts.enabled);
    file.setValue(QStringLiteral("LeadMinutes"), int(choices.alerts.lead.count()));
    file.setValue(QStringLiteral("Medium"), choices.alerts.medium);
    QStringList given;
    for (const std::string &key : choices.givenAlerts)
        given << storedKey(key);
    file.setValue(QStringLiteral("Given"), given);
    file.endGroup();
}

} // namespace vantreel
