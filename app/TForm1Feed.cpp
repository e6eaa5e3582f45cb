/*
 * Loads a news feed into the window's list, refreshes it on a timer and tracks which entries are
 * still unread. Button1Click fetches on request and refreshFeed on the timer; both hand the parsed
 * rows to takeFeed, which compares entry keys with those known before, stores them and has
 * showFeedEntries fill the list. The entries vector runs parallel to the list, so a row number is
 * also an index into it. An empty shownFeedUrl means the list holds no feed. connectFeedCommands
 * has to run first, because it creates the timer and the button that the loading code uses.
 */
#include "app/FeedDates.h"
#include "app/FeedsDialog.h"
#include "app/TForm1.h"
#include "app/UserFeeds.h"
#include "common/Errors.h"
#include "feed/FeedRoot.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"
#include "platform/BusyCursor.h"
#include "platform/DesktopNotifier.h"
#include "platform/DownloadToFile.h"
#include "platform/ErrorReport.h"
#include "platform/OpenInBrowser.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "platform/Translation.h"
#include "xml/Charset.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <unordered_set>

namespace vantreel {

// Call this once, after the widgets exist: a second call would connect every signal again, and one
// click would then run its command twice.
void TForm1::connectFeedCommands() {
    // The layout a save of the tree would use: one tag or text per line.
    ECXMLParser1.setCrLfInAsString(true);
    // Feeds come in every character set; the list shows them all in one.
    ECXMLParser1.setConvertToUTF8(true);
    connect(Button1, &QPushButton::clicked, this, command(&TForm1::Button1Click));
    connect(ListView1, &TListView::dblClick, this, command(&TForm1::ListView1DblClick));
    connect(Ne2, &QAction::triggered, this, command(&TForm1::Ne2Click));
    connectHeadlines();

    // Created but not started; takeFeed starts it once a feed is shown. The window owns it as its
    // Qt parent.
    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    connect(refreshTimer, &QTimer::timeout, this, &TForm1::refreshFeed);
    // A new interval takes effect at once: 15 minutes becomes 15 * 60'000 = 900'000 ms. Setting it
    // does not start a timer that is stopped.
    connect(&services.settingsFile(), &SettingsFile::changed, this, [this](const QString &key) {
        if (key == QString::fromUtf8(feedRefreshMinutes.key))
            refreshTimer->setInterval(services.settingsFile().value(feedRefreshMinutes) * 60'000);
        if (key == QString::fromUtf8(watchedWordsSetting.key)) {
            const WatchedWords watched(services.settingsFile().value(watchedWordsSetting));
            // Only the watched word of each entry is worked out again. The rows are redrawn, not
            // refilled, so selection, order and unread marks stay as they are.
            for (FeedEntry &entry : entries)
                entry.watchedWord = watched.inEntry(entry.row);
            ListView1->redrawRows();
        }
    });
    // Anything else that fills the list ends the feed's turn there.
    connect(&ListView1->model(), &QAbstractItemModel::modelReset, this, [this] {
        // fillingFeed is set while showFeedEntries puts in the feed's own rows. Without that test,
        // the reset caused by showing a feed would throw away the entries just loaded.
        if (fillingFeed || shownFeedUrl.isEmpty())
            return;
        shownFeedUrl.clear();
        entries.clear();
        refreshTimer->stop();
        addFeedButton->hide();
        ListView1->header()->setSortIndicatorShown(false);
    });
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { entrySelected(current.row()); });
    // One click can arrive through both this signal and the one above. The second call does
    // nothing, because entrySelected returns early for an entry that is no longer fresh.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { entrySelected(ListView1->selectedIndex()); });
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section == 3 && !shownFeedUrl.isEmpty())
            sortFeedByDate();
    });

    addFeedButton = new QPushButton(StatusBar1);
    addFeedButton->setObjectName(QStringLiteral("addFeedButton"));
    addFeedButton->setFlat(true);
    addFeedButton->hide();
    StatusBar1->addPermanentWidget(addFeedButton);
    connect(addFeedButton, &QPushButton::clicked, this, [this] {
        // The list is read again at the click, not when the offer was made, so feeds added or
        // removed in between are kept as they are now.
        std::vector<FeedSubscription> list = userFeeds(services.settingsFile());
        list.push_back({offeredTitle.toStdString(), offeredUrl.toStdString()});
        setUserFeeds(services.settingsFile(), list);
        addFeedButton->hide();
        setStatusText(tr("Added to the feeds: %1").arg(offeredTitle));
        fillUrlBox();
        // The dialog exists only after Ne2Click has opened it once.
        if (feeds)
            feeds->reload();
    });
}

// Rebuilds the address list, built-in feeds first and the user's after them, without losing what
// the box shows.
void TForm1::fillUrlBox() {
    const QString typed = ComboBox1->currentText();
    const int index = ComboBox1->currentIndex();
    ComboBox1->clear();
    ComboBox1->addItems(builtInFeeds);
    for (const FeedSubscription &feed : userFeeds(services.settingsFile())) {
        ComboBox1->addItem(QString::fromStdString(feed.address));
        ComboBox1->setItemData(ComboBox1->count() - 1, QString::fromStdString(feed.name),
                               Qt::ToolTipRole);
    }
    // The old index is used only if it still holds the same text. With 3 built-in and 2 user
    // feeds, index 4 is the last; when one user feed is removed, the count is 4, the index no
    // longer fits, and the address goes back as edited text.
    if (index >= 0 && index < ComboBox1->count() && ComboBox1->itemText(index) == typed)
        ComboBox1->setCurrentIndex(index);
    else
        ComboBox1->setEditText(typed);
}

// The dialog is made on first use and then kept, with the window as parent. It is reloaded at each
// opening, since the feed list can also change through addFeedButton.
void TForm1::Ne2Click() {
    if (!feeds) {
        feeds = new FeedsDialog(
            services.settingsFile(), builtInFeeds,
            [this](const QString &address) { return feedTitleAt(address); }, this);
        connect(feeds, &FeedsDialog::feedsChanged, this, &TForm1::fillUrlBox);
    }
    feeds->reload();
    feeds->show();
    feeds->raise();
    feeds->activateWindow();
}

FeedsDialog *TForm1::feedsDialog() const {
    return feeds;
}

// Checks an address for the dialog by loading it with a parser and a working file of its own, so
// the shown feed and ECXMLParser1 are not touched. Returns the first row's caption as plain text,
// or an empty string if there are no rows; a cancelled download, an unreadable document or one
// that is no feed throws.
QString TForm1::feedTitleAt(const QString &url) {
    const QString path = workingFilePath(QStringLiteral("feedcheck.xml"));
    BusyCursor busy;
    if (!downloadWorkingFile(url, path))
        throw Error(tr("Download cancelled.").toStdString());
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    try {
        parser.LoadFromFile(QFile::encodeName(path).toStdString());
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    QFile::remove(path);
    const TXMLItem &root = parser.RootItem();
    if (!isFeedRoot(root.Name()))
        throw Error(notAFeedMessage(root.Name()));
    const ListRows rows = newsRows(root);
    return rows.empty() ? QString() : QString::fromStdString(plainText(rows[0].caption));
}

// Shows the button only for an address that is not yet listed and has no problem. The address is
// compared in the form feedAddress gives it, and offeredUrl and offeredTitle keep the values for
// the later click.
void TForm1::offerToAdd(const QString &url, const QString &title) {
    const QString address = feedAddress(url);
    bool listed = builtInFeeds.contains(address);
    for (const FeedSubscription &feed : userFeeds(services.settingsFile()))
        listed = listed || QString::fromStdString(feed.address) == address;
    if (listed || !feedAddressProblem(address).isEmpty()) {
        addFeedButton->hide();
        return;
    }
    offeredUrl = address;
    offeredTitle = title.isEmpty() ? address : title;
    addFeedButton->setText(tr("Add “%1” to the feeds").arg(offeredTitle));
    addFeedButton->show();
}

void TForm1::Button1Click() {
    const QString url = ComboBox1->currentText();
    // The inner block ends the busy cursor before the last row is selected.
    const QString path = workingFilePath(QStringLiteral("local.xml"));
    {
        BusyCursor busy;
        if (!downloadWorkingFile(url, path))
            return;
        try {
            ECXMLParser1.LoadFromFile(QFile::encodeName(path).toStdString());
        } catch (const EEncodingError &) {
            throw; // a set nobody knows is found before reading: the list keeps its rows
        } catch (...) {
            ListView1->clearRows(); // a document the reader gives up on leaves the list empty
            throw;
        }
        // A document that is no feed (an error page, say) lists nothing, and the list
        // keeps its rows.
        TXMLItem &root = ECXMLParser1.RootItem();
        if (!isFeedRoot(root.Name()))
            throw Error(notAFeedMessage(root.Name()));
        ListRows rows = newsRows(root);
        // The title has to be taken here, because the rows are moved into takeFeed below.
        const QString title =
            rows.empty() ? QString() : QString::fromStdString(plainText(rows[0].caption));
        // Rows go in as one batch, in UTF-8 as the reader gave them, titles and
        // descriptions as plain text.
        ListView1->clearRows();
        takeFeed(url, root, std::move(rows), false, lastValidators);
        offerToAdd(url, title);
        QFile::remove(path);
    }
    // The last row ends up selected; selecting it alone gives that state
    // without a selection change per row, and the list stays where it is.
    if (ListView1->rowCount() > 0) {
        // With the flag set, entrySelected ignores this selection, so the last entry stays unread
        // until the user picks it.
        const QScopedValueRollback byProgram(selectingByProgram, true);
        ListView1->selectRow(ListView1->rowCount() - 1);
    }
}

// The user's own name for the feed comes first, then the caption of the first row, then the bare
// address.
QString TForm1::feedName(const QString &url, const ListRows &rows) const {
    for (const FeedSubscription &feed : userFeeds(services.settingsFile()))
        if (QString::fromStdString(feed.address) == url)
            return QString::fromStdString(feed.name);
    if (!rows.empty() && !rows[0].caption.empty())
        return QString::fromStdString(plainText(rows[0].caption));
    return url;
}

// Makes the loaded rows the shown feed. With refresh set, the date order is kept; otherwise it
// goes back to the order of the feed. The validators are the ETag and Last-Modified values that
// the next refresh sends back.
void TForm1::takeFeed(const QString &url, const TXMLItem &root, ListRows rows, bool refresh,
                      const std::pair<QByteArray, QByteArray> &validators) {
    // keys[i] belongs to rows[i], so the keys are made while the rows are still whole and in the
    // feed's order.
    const std::vector<std::string> keys = newsRowKeys(root, rows);
    // What the entries are new against: those shown until now on a refresh, else the
    // feed's last load, from the cache. A feed never loaded before has nothing new.
    KnownEntries before;
    if (refresh) {
        before.found = true;
        // Entries selected since the last load have already lost their fresh flag here, so a
        // refresh does not mark them unread again.
        for (const FeedEntry &entry : entries) {
            before.keys.push_back(entry.key);
            if (entry.fresh)
                before.fresh.insert(entry.key);
        }
    } else {
        before = readKnownEntries(url);
        dateOrder = 0;
    }
    // Looked up once for each entry, and a feed may hold thousands.
    const std::unordered_set<std::string> knownKeys(before.keys.begin(), before.keys.end());
    const WatchedWords watched(services.settingsFile().value(watchedWordsSetting));
    std::vector<FeedEntry> loaded;
    std::vector<std::size_t> arrived;
    loaded.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        FeedEntry entry;
        entry.key = keys[i];
        // Example: A (fresh) and B were known and the feed now has C, A, B. C is new and fresh, A
        // stays fresh though not new, and B is neither. With before.found false, nothing is new.
        const bool isNew = before.found && !knownKeys.contains(entry.key);
        entry.fresh = isNew || before.fresh.contains(entry.key);
        entry.time = feedDateTime(QString::fromStdString(dateOf(rows[i])));
        entry.watchedWord = watched.inEntry(rows[i]);
        // The row is moved away here, so its date and watched word have to be read first.
        entry.row = std::move(rows[i]);
        if (isNew)
            arrived.push_back(loaded.size());
        loaded.push_back(std::move(entry));
    }
    // Taken before showFeedEntries may sort, while the first entry is still the feed's first row.
    // An empty feed passes an empty row, which makes feedName fall back to the address.
    shownFeedName = feedName(url, {loaded.empty() ? ListRow{} : loaded[0].row});
    shownFeedUrl = url;
    entries = std::move(loaded);
    known.etag = validators.first;
    known.lastModified = validators.second;
    rememberHeadlines();
    // Writes under shownFeedUrl and together with the validators, so both must already be set.
    keepKnownEntries();
    showFeedEntries();

    if (!arrived.empty())
        setStatusText(tr("%1 new").arg(arrived.size()));
    if (services.settingsFile().value(watchNotifySetting))
        for (const std::size_t index : arrived) {
            const FeedEntry &entry = entries[index];
            if (!entry.watchedWord.isEmpty())
                services.notifier().notify(tr("%1 – %2").arg(entry.watchedWord, shownFeedName),
                                           QString::fromStdString(plainText(entry.row.caption)));
        }
    // Starting a running timer begins its interval anew, so after a load by hand the next refresh
    // is a full interval away.
    refreshTimer->start(services.settingsFile().value(feedRefreshMinutes) * 60'000);
}

// Rebuilds the keys and fresh marks in known from entries and writes them to the cache. The etag
// and lastModified already in known are written along unchanged.
void TForm1::keepKnownEntries() {
    known.keys.clear();
    known.fresh.clear();
    for (const FeedEntry &entry : entries) {
        known.keys.push_back(entry.key);
        if (entry.fresh)
            known.fresh.insert(entry.key);
    }
    writeKnownEntries(shownFeedUrl, known);
}

// Sorts entries itself, not a copy, so that list rows and entries keep the same numbering. With
// dateOrder 0 the present order stays.
void TForm1::showFeedEntries() {
    // Example with 3 May, no date, 1 May: order 1 gives 1 May, 3 May, no date; order -1 gives 3
    // May, 1 May, no date. The stable sort leaves entries with equal dates in their earlier order.
    if (dateOrder != 0)
        std::stable_sort(entries.begin(), entries.end(),
                         [this](const FeedEntry &a, const FeedEntry &b) {
                             // Entries without a readable date go last either way.
                             if (a.time.isValid() != b.time.isValid())
                                 return a.time.isValid();
                             return dateOrder > 0 ? a.time < b.time : b.time < a.time;
                         });
    // rows keeps the dates as the feed wrote them and becomes the list's content; shown differs
    // only in having readable dates. The original date goes into the tool tip.
    ListRows rows;
    ListRows shown;
    QStringList written;
    const QDateTime now = QDateTime::currentDateTime();
    for (const FeedEntry &entry : entries) {
        rows.push_back(entry.row);
        ListRow readable = entry.row;
        const QString date = QString::fromStdString(dateOf(entry.row));
        if (entry.time.isValid()) {
            readable.subItems.at(newsDateItem) = readableFeedDate(entry.time, now).toStdString();
            written << date;
        } else {
            // An empty string still takes a place, so that tool tips and rows stay aligned.
            written << QString();
        }
        shown.push_back(std::move(readable));
    }
    const QScopedValueRollback filling(fillingFeed, true);
    ListView1->setContent(newsListOf(std::move(rows)), nearbyMarks());
    ListView1->setShownRows(std::move(shown));
    ListView1->setColumnToolTips(3, written);
    ListView1->header()->setSortIndicatorShown(dateOrder != 0);
    if (dateOrder != 0)
        ListView1->header()->setSortIndicator(3, dateOrder > 0 ? Qt::AscendingOrder
                                                               : Qt::DescendingOrder);
}

// The first click sorts oldest first, and each further one reverses: 0, 1, -1, 1. The selected
// entry is found again by its key, since its row number changes.
void TForm1::sortFeedByDate() {
    const int selected = ListView1->selectedIndex();
    const std::string key =
        selected >= 0 ? entries[static_cast<std::size_t>(selected)].key : std::string();
    dateOrder = dateOrder > 0 ? -1 : 1;
    showFeedEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (selected >= 0 && entries[i].key == key) {
            const QScopedValueRollback byProgram(selectingByProgram, true);
            ListView1->selectRow(static_cast<int>(i));
        }
}

// Selecting an unread entry makes it read and saves that at once. A row of -1, meaning no
// selection, is ignored, as are selections made by the program.
void TForm1::entrySelected(int row) {
    if (selectingByProgram || row < 0 || static_cast<std::size_t>(row) >= entries.size() ||
        !entries[static_cast<std::size_t>(row)].fresh)
        return;
    entries[static_cast<std::size_t>(row)].fresh = false;
    keepKnownEntries();
    ListView1->redrawRows();
}

// Runs without the user asking, so failures go to the status bar and the list keeps its rows.
void TForm1::refreshFeed() {
    if (shownFeedUrl.isEmpty()) {
        refreshTimer->stop();
        return;
    }
    // A tick inside another command's download (its loop runs the timers) waits for the
    // next one rather than change the list under that command.
    if (downloading)
        return;
    // Stays set until the function ends, whichever return it takes.
    const QScopedValueRollback busy(downloading, true);
    const QString url = shownFeedUrl;
    const QString path = workingFilePath(QStringLiteral("refresh.xml"));
    // Asked conditionally, the server answers 304 when the feed did not change.
    RequestHeaders conditions;
    if (!known.etag.isEmpty())
        conditions.append({"If-None-Match", known.etag});
    if (!known.lastModified.isEmpty())
        conditions.append({"If-Modified-Since", known.lastModified});
    const DownloadResult download =
        DownloadToFile(services, url, path, settings().downloadSizeLimit, conditions);
    // The feed is unchanged, so the entries, the validators and the selection all stay.
    if (download.httpStatus == 304)
        return;
    if (!download.succeeded()) {
        setStatusText(tr("The feed could not be refreshed: %1").arg(download.reason));
        return;
    }
    // A parser of its own leaves the document in ECXMLParser1 alone.
    TECXMLParser parser;
    parser.setConvertToUTF8(true);
    try {
        parser.LoadFromFile(QFile::encodeName(path).toStdString());
    } catch (const std::exception &error) {
        QFile::remove(path);
        setStatusText(tr("The feed could not be refreshed: %1").arg(shownMessage(error)));
        return;
    }
    QFile::remove(path);
    const TXMLItem &root = parser.RootItem();
    if (!isFeedRoot(root.Name())) {
        setStatusText(
            tr("The feed could not be refreshed: %1").arg(shownText(notAFeedMessage(root.Name()))));
        return;
    }
    // The list stays where the user left it: the selected entry, found by its key, and
    // the scroll position.
    const int selected = ListView1->selectedIndex();
    const std::string key = selected >= 0 && static_cast<std::size_t>(selected) < entries.size()
                                ? entries[static_cast<std::size_t>(selected)].key
                                : std::string();
    // Read before takeFeed refills the list, and put back last, because selecting a row can scroll
    // as well.
    const int scrolled = ListView1->verticalScrollBar()->value();
    takeFeed(url, root, newsRows(root), true,
             {download.header("ETag"), download.header("Last-Modified")});
    // If the selected entry has left the feed, no key matches and no row is selected here.
    if (selected >= 0)
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].key == key) {
                const QScopedValueRollback byProgram(selectingByProgram, true);
                ListView1->selectRow(static_cast<int>(i));
                break;
            }
    ListView1->verticalScrollBar()->setValue(scrolled);
}

void TForm1::ListView1DblClick() {
    if (ListView1->rowCount() == 0)
        return;
    // Without a selection the first row is used, which exists because an empty list has returned
    // above. Column 0 holds the caption, so sub-item n is in column n + 1.
    const int selected = ListView1->selectedIndex();
    // The link's column of every row, a calendar row's country code among them.
    openWebLink(ListView1->model().cellText(selected < 0 ? 0 : selected, int(newsLinkItem) + 1));
}

void TForm1::openWebLink(const QString &text) {
    // Only the browser may be started from a row: a local file, a path or another
    // program's link would start whatever the desktop associates with it.
    const BrowserLink link = browserLinkOf(text);
    if (link.address.isEmpty()) {
        setStatusText(tr("Not a web link: ") + text);
        return;
    }
    // Both values go into one arg call on purpose: with chained calls, a sequence such as %20 in
    // the address would be taken for a place marker by the second call.
    setStatusText(link.droppedFields.isEmpty()
                      ? link.address
                      : tr("%1 (left out: %2)").arg(link.address, link.droppedFields.join(u", ")));
    // The callback gets its own copy of the message, so it can still use it after this function
    // has returned.
    const QString noBrowser = tr("No web browser could be started for %1").arg(link.address);
    if (!OpenInBrowser(link.address, this, [this, noBrowser] { setStatusText(noBrowser); }))
        setStatusText(noBrowser);
}

} // namespace vantreel
