/*
 * Shows the weekly calendar in the main list and keeps it current. The command and a one-minute
 * timer both lead to fetchWeekly, which reads the kept copy, waits, or asks the server. Its rows
 * then go through showWeekly, while a failure goes to the status line or, for a command with
 * nothing to show, is thrown. The members weeklyShown, shownFetched, shownWeekStart and
 * lastWeeklyTry carry the state from one run to the next.
 */
#include "app/CalendarCommands.h"
#include "app/Forms.h"
#include "app/ImpactMarks.h"
#include "app/TForm1.h"
#include "calendar/WeeklyCalendar.h"
#include "calendar/WeeklyFetch.h"
#include "common/Errors.h"
#include "platform/BusyCursor.h"
#include "platform/DownloadToFile.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "platform/Translation.h"
#include "platform/WeeklyCopyFile.h"

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>

namespace vantreel {

namespace {

using namespace std::chrono;

// How often the program asks, in minutes, each never below its floor.
inline constexpr IntSetting weeklyFreshSetting{"Weekly/freshMinutes", int(defaultFreshTime.count()),
                                               int(shortestFreshTime.count()), 24 * 60};
inline constexpr IntSetting weeklyRefreshSetting{"Weekly/refreshMinutes",
                                                 int(defaultRefreshInterval.count()),
                                                 int(shortestRefreshInterval.count()), 24 * 60};

minutes weeklyFreshTime(const SettingsFile &file) {
    return minutes(file.value(weeklyFreshSetting));
}

minutes weeklyRefreshInterval(const SettingsFile &file) {
    return minutes(file.value(weeklyRefreshSetting));
}

// Whole seconds only, so a time that goes through here and back through timeOf loses its
// milliseconds and comes back in UTC.
Instant instantOf(const QDateTime &time) {
    return Instant(seconds(time.toSecsSinceEpoch()));
}

QDateTime timeOf(Instant instant) {
    return QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), QTimeZone::utc());
}

// The export's week runs from Sunday midnight in New York.
QDateTime weekStartAt(const QDateTime &now) {
    const QTimeZone newYork("America/New_York");
    // The day is taken in New York, not in UTC: at 03:00 UTC on a Sunday it is still Saturday
    // there, and the week before still counts.
    const QDate today = now.toTimeZone(newYork).date();
    // QDate counts Julian days and sys_days counts from 1 January 1970, so the offset is
    // subtracted on the way in and added on the way out: Julian day 2440598 is day 10.
    constexpr qint64 julianDayOfEpoch = 2440588;
    const sys_days sunday = weekStartOf(sys_days(days(today.toJulianDay() - julianDayOfEpoch)));
    const QDate start = QDate::fromJulianDay(sunday.time_since_epoch().count() + julianDayOfEpoch);
    // Midnight is built in the zone itself, so daylight saving is allowed for: it is 05:00 UTC in
    // winter and 04:00 in summer.
    return QDateTime(start, QTime(0, 0), newYork).toUTC();
}

// "Mon 12 Jan 10:32", local time.
QString fetchedText(const QDateTime &time) {
    return QLocale().toString(time.toLocalTime(), QStringLiteral("ddd d MMM HH:mm"));
}

QString clockText(const QDateTime &time) {
    return QLocale().toString(time.toLocalTime(), QStringLiteral("HH:mm"));
}

std::string headerOf(const DownloadResult &download, const char *name) {
    return download.header(name).toStdString();
}

// The copy of the address, when it holds a calendar that can be shown.
std::optional<WeeklyCalendar> calendarOfCopy(const WeeklyCopy &copy, const QString &url) {
    // A copy fetched from another address is ignored, so changing the address in the settings does
    // not bring up the old calendar.
    if (copy.url != url.toStdString() || !copy.hasDocument())
        return std::nullopt;
    try {
        return readWeeklyCalendar(copy.document);
    } catch (const Error &) {
        return std::nullopt; // a copy that cannot be read counts as none
    }
}

} // namespace

void TForm1::connectWeeklyRefresh() {
    weeklyRefreshTimer = new QTimer(this);
    weeklyRefreshTimer->setObjectName(QStringLiteral("WeeklyRefreshTimer"));
    connect(weeklyRefreshTimer, &QTimer::timeout, this,
            reported(services, this, &TForm1::checkWeeklyRefresh));
    // The tick is only how often the check runs. checkWeeklyRefresh looks up the interval each
    // time, so the timer needs no restart when that setting changes.
    weeklyRefreshTimer->start(60 * 1000);
    // Any other rows in the list (a feed) end the weekly view; a calendar page's import
    // ends it itself.
    connect(&ListView1->model(), &QAbstractItemModel::modelReset, this, [this] {
        // The flag keeps the calendar's own change of rows from ending the weekly view.
        if (!settingCalendarRows)
            weeklyShown = false;
    });
}

void TForm1::Ec7Click() {
    fetchWeekly(false);
}

void TForm1::checkWeeklyRefresh() {
    if (!weeklyShown || !calendarShown)
        return;
    const QDateTime time = now();
    // With an interval of 60 minutes and a try at 10:00:30, a tick at 11:00:10 finds 3580 of 3600
    // seconds and waits; the tick a minute later fetches.
    const bool due =
        !lastWeeklyTry.isValid() ||
        lastWeeklyTry.secsTo(time) >=
            duration_cast<seconds>(weeklyRefreshInterval(services.settingsFile())).count();
    // A new week asks once; should that fail, the interval counts again.
    const QDateTime weekStart = weekStartAt(time);
    const bool newWeek = weekStart != shownWeekStart;
    // Stored before the fetch, whatever comes of it. Otherwise a failure at the turn of the week
    // would make newWeek true again at each tick.
    shownWeekStart = weekStart;
    if (due || newWeek)
        fetchWeekly(true);
}

// Plans the step from the kept copy, downloads if needed, judges the answer, stores the changed
// record and shows the rows. With automatic set, a failed fetch leaves the rows alone and only
// changes the status line.
void TForm1::fetchWeekly(bool automatic) {
    const QString url = settings().weeklyCalendarUrl;
    const std::string address = url.toStdString();
    const WeeklyCopyFile copyFile(settings().cacheFolder);
    const WeeklyCopy copy = copyFile.read();
    const QDateTime time = now();
    const Instant at = instantOf(time);
    const Instant weekStart = instantOf(weekStartAt(time));
    // Set before the outcome is known, so a wait, a cancelled download or a failure also counts as
    // a try and starts the refresh interval again.
    lastWeeklyTry = time;
    const QString lastWeek = tr("The calendar shown is last week's.");

    // Why nothing new can be shown: the status line over whatever stays shown, or without
    // anything to show for a command, the message box.
    const auto fail = [&](const QString &reason, const WeeklyCopy &record) {
        QString why = reason;
        // A next try that has already passed is left out of the message.
        if (record.nextTry && *record.nextTry > at)
            why = tr("%1, next try %2").arg(why, clockText(timeOf(*record.nextTry)));
        std::optional<WeeklyCalendar> kept;
        // Only a command brings the kept copy into the list. Without a readable one it throws, and
        // nothing below runs.
        if (!automatic) {
            kept = calendarOfCopy(record, url);
            if (!kept)
                throw Error(tr("Chyba připojení!!").toStdString(),
                            (why + u'\n' + url).toStdString());
        }
        // A kept calendar is dated by its own record, anything else by what the list already
        // shows.
        const QDateTime shown = kept ? timeOf(*record.fetched) : shownFetched;
        QString status = kept || weeklyShown
                             ? tr("%1; showing the copy of %2.").arg(why, fetchedText(shown))
                             : tr("%1.").arg(why);
        // Age is judged on the rows that will be visible: the copy's if it is about to be shown,
        // else those in the list, and only if they are the weekly calendar.
        const bool old = kept ? liesBefore(kept->rows, weekStart)
                              : weeklyShown && liesBefore(calendarEvents().rows(), weekStart);
        if (old)
            status += u' ' + lastWeek;
        if (kept) {
            showWeekly(std::move(*kept), shown, status, false);
        } else if (weeklyShown) {
            // What is shown stays, and so does this line while it is shown.
            importStatus = status;
            showTimesStatus();
        } else {
            // The list holds something else, so only the status line changes and importStatus is
            // left alone.
            setStatusText(status);
        }
    };

    WeeklyCopy record = copy;
    std::optional<WeeklyCalendar> calendar;
    QString keepProblem;
    // ReadCopy can still leave calendar empty when the copy cannot be read; the code then goes on
    // to download, just as for Ask.
    switch (planFetch(copy, address, at, weeklyFreshTime(services.settingsFile()))) {
    case FetchStep::ReadCopy:
        calendar = calendarOfCopy(copy, url);
        break;
    case FetchStep::Wait:
        fail(shownText(waitReasonOf(copy)), copy);
        return;
    case FetchStep::Ask:
        break;
    }

    if (!calendar) {
        RequestHeaders headers;
        // An answer of "not modified" brings no document, so these headers make sense only while
        // the copy can stand in for it. Either validator may be missing and is then not sent.
        if (asksConditionally(copy, address)) {
            if (!copy.etag.empty())
                headers.append({"If-None-Match", QByteArray::fromStdString(copy.etag)});
            if (!copy.lastModified.empty())
                headers.append({"If-Modified-Since", QByteArray::fromStdString(copy.lastModified)});
        }
        const QString path = workingFilePath(weeklyCalendarFile);
        // Declared ahead of the download so that it covers each return and throw below.
        const RemovedOnExit removed(path);
        FetchAnswer answer;
        {
            // A refresh comes unasked; only a command shows that it is busy.
            std::optional<BusyCursor> busy;
            if (!automatic)
                busy.emplace();
            const DownloadResult download =
                DownloadToFile(services, url, path, settings().downloadSizeLimit, headers);
            // Returns before the answer is judged, so cancelling neither changes the stored record
            // nor touches the rows shown.
            if (download.outcome == DownloadOutcome::Cancelled) {
                setStatusText(tr("Download cancelled."));
                cancelNoticeShown = true;
                return;
            }
            answer.status = download.httpStatus;
            answer.offline = download.offline;
            answer.reason = download.reason.toStdString();
            answer.etag = headerOf(download, "ETag");
            answer.lastModified = headerOf(download, "Last-Modified");
            answer.retryAfter = headerOf(download, "Retry-After");
            if (download.outcome == DownloadOutcome::FileFailed) {
                // The server answered; the working file could not be written.
                if (!automatic && !calendarOfCopy(copy, url))
                    throw Error(download.reason.toStdString(), url.toStdString());
                // Drops the server's status, so that a 200 whose body never reached the file is
                // not judged as an empty calendar.
                answer.status = 0;
            }
            if (download.succeeded()) {
                answer.body = readWholeFile(path);
                // A file: address answers without a status; what it gives is the export.
                if (answer.status == 0)
                    answer.status = 200;
            }
        }
        FetchResult result = judgedAnswer(copy, address, answer, at);
        // After NotModified the document comes from the copy, so both outcomes are read the same
        // way.
        if (result.outcome == FetchOutcome::NewCopy ||
            result.outcome == FetchOutcome::NotModified) {
            try {
                calendar = readWeeklyCalendar(result.copy.document);
            } catch (const std::exception &error) {
                // Whole at its ends, yet no export the reader can take (a character set
                // nobody knows): nothing is kept, and without a copy the box says so.
                if (!automatic && !calendarOfCopy(copy, url))
                    throw;
                // Passes the old copy, not the result's, so the unreadable document does not reach
                // the record or the file.
                fail(shownMessage(error), copy);
                return;
            }
        }
        record = std::move(result.copy);
        // Written only after the document has been read successfully, or when there is none to
        // show but the record changed, as with a new back-off. An empty text means that it was
        // kept.
        if (result.changed)
            keepProblem = copyFile.write(record);
        // No calendar came with the answer. The new record is passed on, so the message can name
        // its next try.
        if (!calendar) {
            fail(shownText(result.reason), record);
            if (!keepProblem.isEmpty())
                setStatusText(statusText() + u' ' +
                              tr("The back-off could not be kept: %1.").arg(keepProblem));
            return;
        }
    }

    // Set on both ways here: record is still the kept copy if that was read, else the judged
    // result.
    const QDateTime fetched = timeOf(*record.fetched);
    QString status =
        tr("%1 Fetched %2.")
            .arg(shownText(weeklyStatusText(calendar->undatedEvents)), fetchedText(fetched));
    if (liesBefore(calendar->rows, weekStart))
        status += u' ' + lastWeek;
    if (!keepProblem.isEmpty())
        status +=
            u' ' + tr("The copy could not be kept (%1); the previous copy stays.").arg(keepProblem);
    showWeekly(std::move(*calendar), fetched, status, automatic);
}

// Replaces the list's rows and, for a refresh, puts the date, selection and scroll position back.
// These are read first, because showImport puts new rows in place.
void TForm1::showWeekly(WeeklyCalendar calendar, const QDateTime &fetched, const QString &status,
                        bool keepView) {
    // Worked out before showImport, while the flags still describe the old view. If the list
    // showed something else, there is no weekly view to keep.
    keepView = keepView && weeklyShown && calendarShown;
    const QString date = ComboBox2->currentText();
    const int selected = ListView1->selectedIndex();
    // A copy of the row, since the list's own rows are about to be replaced. It stays empty when
    // nothing is selected.
    const ListRow selectedRow = selected >= 0 && std::size_t(selected) < ListView1->rows().size()
                                    ? ListView1->rows()[std::size_t(selected)]
                                    : ListRow{};
    const int scroll = ListView1->verticalScrollBar()->value();

    showImport(eventListOf(calendar), status);
    // Set after showImport, because an import ends the weekly view.
    weeklyShown = true;
    shownFetched = fetched;
    shownWeekStart = weekStartAt(now());
    if (!keepView)
        return;

    // If the date is no longer offered, findText gives -1 and the choice made by the import
    // stands.
    if (const int item = ComboBox2->findText(date, Qt::MatchExactly | Qt::MatchCaseSensitive);
        item >= 0)
        ComboBox2->setCurrentIndex(item);
    // The same event where it still is, else the same place.
    const ListRows &rows = ListView1->rows();
    // Compares the caption and the first three sub-items only, so an event whose later columns
    // have changed is still found. If a new row above moves it from 12 to 13, row 13 is selected;
    // among equal rows the first wins.
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const ListRow &row) {
        return selected >= 0 && row.caption == selectedRow.caption && row.subItems.size() >= 3 &&
               selectedRow.subItems.size() >= 3 &&
               std::equal(row.subItems.begin(), row.subItems.begin() + 3,
                          selectedRow.subItems.begin());
    });
    if (same != rows.end())
        ListView1->selectRow(int(same - rows.begin()));
    else if (selected >= 0 && std::size_t(selected) < rows.size())
        ListView1->selectRow(selected);
    // Comes after the selection, which may itself scroll the list. The scroll bar limits the value
    // if there are now fewer rows.
    ListView1->verticalScrollBar()->setValue(scroll);
    // Last, so that the panel is refreshed with the restored date.
    refreshPanel();
}

} // namespace vantreel
