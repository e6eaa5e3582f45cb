/*
 * Lets the user edit the feed list, the watched words, the refresh interval and the notification
 * choice, each change being written to the settings at once, so closing has nothing left to save.
 * The member list is the working copy of the feeds: handlers change it, then save() stores it,
 * rebuilds the tree from it and emits feedsChanged. Row numbers in the tree serve as indexes into
 * list, so the two must stay in the same order. Outcomes and errors appear in the message label
 * rather than in boxes of their own.
 */
#include "app/FeedsDialog.h"

#include "app/FeedEntries.h"
#include "app/UserFeeds.h"
#include "common/Errors.h"
#include "platform/BusyCursor.h"
#include "platform/SettingsFile.h"
#include "platform/Translation.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace vantreel {

namespace {

QPushButton *addButtonTo(QLayout *layout, const char *name, const QString &caption) {
    // The button starts without a parent; it gets one once its layout is part of the dialog's
    // layout.
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    layout->addWidget(button);
    return button;
}

QString qt(const std::string &text) {
    return QString::fromStdString(text);
}

} // namespace

// Settings are held by reference and must outlive the dialog. Widgets get their stored values
// before their change signals are connected, so opening the dialog writes nothing back.
FeedsDialog::FeedsDialog(SettingsFile &file, QStringList builtIn, FeedCheck check, QWidget *parent)
    : QDialog(parent), settings(file), builtInAddresses(std::move(builtIn)),
      checkFeed(std::move(check)), list(userFeeds(file)) {
    setObjectName(QStringLiteral("FeedsDialog"));
    setWindowTitle(tr("Feeds"));
    auto *column = new QVBoxLayout(this);

    feedList = new QTreeWidget(this);
    feedList->setObjectName(QStringLiteral("feedList"));
    feedList->setHeaderLabels({tr("Name"), tr("Address")});
    feedList->setRootIsDecorated(false);
    feedList->setAccessibleName(tr("Your feeds"));
    feedList->header()->resizeSection(0, 200);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(feedList, 1);
    auto *listButtons = new QVBoxLayout;
    addButton = addButtonTo(listButtons, "addButton", tr("&Add"));
    editButton = addButtonTo(listButtons, "editButton", tr("&Edit"));
    removeButton = addButtonTo(listButtons, "removeButton", tr("&Remove"));
    upButton = addButtonTo(listButtons, "upButton", tr("&Up"));
    downButton = addButtonTo(listButtons, "downButton", tr("&Down"));
    listButtons->addSpacing(12);
    importButton = addButtonTo(listButtons, "importButton", tr("&Import OPML…"));
    exportButton = addButtonTo(listButtons, "exportButton", tr("E&xport OPML…"));
    listButtons->addStretch(1);
    listRow->addLayout(listButtons);
    column->addLayout(listRow, 1);

    auto *form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setPlaceholderText(tr("the feed's own title"));
    addressEdit = new QLineEdit(this);
    addressEdit->setObjectName(QStringLiteral("addressEdit"));
    addressEdit->setPlaceholderText(tr("https://… or a local file"));
    form->addRow(tr("&Name:"), nameEdit);
    form->addRow(tr("Add&ress:"), addressEdit);
    refreshMinutes = new QSpinBox(this);
    refreshMinutes->setObjectName(QStringLiteral("refreshMinutes"));
    // The range has to come before the value, since a spin box clamps a value to the range it has
    // at that moment.
    refreshMinutes->setRange(feedRefreshMinutes.minimum, feedRefreshMinutes.maximum);
    refreshMinutes->setValue(file.value(feedRefreshMinutes));
    refreshMinutes->setSuffix(tr(" min"));
    form->addRow(tr("Fetch the shown feed again &every:"), refreshMinutes);
    column->addLayout(form);

    auto *wordsLabel = new QLabel(tr("&Watched words and phrases:"), this);
    column->addWidget(wordsLabel);
    auto *wordsRow = new QHBoxLayout;
    wordList = new QListWidget(this);
    wordList->setObjectName(QStringLiteral("wordList"));
    wordList->addItems(file.value(watchedWordsSetting));
    // Room for five words, however many there are yet.
    wordList->setFixedHeight(wordList->fontMetrics().lineSpacing() * 5 +
                             2 * wordList->frameWidth() + 8);
    // The label was made before the list, so its shortcut can be tied to the list only here.
    wordsLabel->setBuddy(wordList);
    wordsRow->addWidget(wordList, 1);
    auto *wordButtons = new QVBoxLayout;
    wordEdit = new QLineEdit(this);
    wordEdit->setObjectName(QStringLiteral("wordEdit"));
    wordEdit->setPlaceholderText(tr("ECB, Non-Farm, …"));
    wordEdit->setAccessibleName(tr("New watched word"));
    wordButtons->addWidget(wordEdit);
    addWordButton = addButtonTo(wordButtons, "addWordButton", tr("Add &word"));
    removeWordButton = addButtonTo(wordButtons, "removeWordButton", tr("Remove w&ord"));
    wordButtons->addStretch(1);
    wordsRow->addLayout(wordButtons);
    column->addLayout(wordsRow);
    notifyBox =
        new QCheckBox(tr("&Notify on the desktop of new headlines with a watched word"), this);
    notifyBox->setObjectName(QStringLiteral("notifyBox"));
    notifyBox->setChecked(file.value(watchNotifySetting));
    column->addWidget(notifyBox);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    // Messages carry addresses, feed names and error texts; as plain text, any markup in them is
    // shown literally.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    column->addWidget(message);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(addButton, &QPushButton::clicked, this, &FeedsDialog::addFeed);
    connect(editButton, &QPushButton::clicked, this, &FeedsDialog::editFeed);
    connect(removeButton, &QPushButton::clicked, this, &FeedsDialog::removeFeed);
    connect(upButton, &QPushButton::clicked, this, [this] { moveFeed(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { moveFeed(1); });
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Import feeds"), QString(), tr("OPML files (*.opml *.xml);;All files (*)"));
        // An empty path means that the file dialog was cancelled.
        if (!path.isEmpty())
            importFrom(path);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Export feeds"), QStringLiteral("feeds.opml"), tr("OPML files (*.opml)"));
        if (!path.isEmpty())
            exportTo(path);
    });
    connect(feedList, &QTreeWidget::currentItemChanged, this, &FeedsDialog::showSelected);
    connect(addWordButton, &QPushButton::clicked, this, &FeedsDialog::addWord);
    connect(wordEdit, &QLineEdit::returnPressed, this, &FeedsDialog::addWord);
    connect(removeWordButton, &QPushButton::clicked, this, &FeedsDialog::removeWord);
    connect(notifyBox, &QCheckBox::toggled, this,
            [this](bool on) { settings.setValue(watchNotifySetting, on); });
    connect(refreshMinutes, &QSpinBox::valueChanged, this,
            [this](int minutes) { settings.setValue(feedRefreshMinutes, minutes); });
    // Runs after the connections, so that selecting the first row also fills the name and address
    // boxes through showSelected().
    fillList(list.empty() ? -1 : 0);
    resize(640, 560);
}

// Rebuilds the tree from list and selects the given row; -1 selects none. Selecting a row calls
// showSelected(), which overwrites the edit boxes, so handlers must have read the boxes before
// they get here.
void FeedsDialog::fillList(int selected) {
    feedList->clear();
    for (const FeedSubscription &feed : list)
        new QTreeWidgetItem(feedList, {qt(feed.name), qt(feed.address)});
    if (selected >= 0 && selected < feedList->topLevelItemCount())
        feedList->setCurrentItem(feedList->topLevelItem(selected));
    // The buttons follow whether there are feeds at all, not whether one is selected, so each
    // handler checks the current row itself.
    const bool any = !list.empty();
    editButton->setEnabled(any);
    removeButton->setEnabled(any);
    upButton->setEnabled(any);
    downButton->setEnabled(any);
    exportButton->setEnabled(any);
}

void FeedsDialog::addWord() {
    // simplified() trims the ends and makes each inner run of white space one space, so a phrase
    // typed with two spaces equals the same phrase typed with one.
    const QString word = wordEdit->text().simplified();
    if (word.isEmpty())
        return;
    // Matching ignores letter case, so "ecb" beside "ECB" would find nothing more; the typed text
    // stays in the box for correction.
    for (int row = 0; row < wordList->count(); ++row)
        if (wordList->item(row)->text().compare(word, Qt::CaseInsensitive) == 0) {
            message->setText(tr("The word is watched already: %1").arg(word));
            return;
        }
    wordList->addItem(word);
    wordEdit->clear();
    saveWords();
}

void FeedsDialog::removeWord() {
    const int row = wordList->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the item over to the caller, and the unique_ptr deletes it.
    const std::unique_ptr<QListWidgetItem> removed(wordList->takeItem(row));
    saveWords();
}

// Stores the words as the list shows them, top to bottom. The order counts: WatchedWords reports
// the first word that matches.
void FeedsDialog::saveWords() {
    QStringList words;
    for (int row = 0; row < wordList->count(); ++row)
        words << wordList->item(row)->text();
    settings.setValue(watchedWordsSetting, words);
}

// Takes the feeds from the settings again, dropping the working copy, and selects the first. It
// emits no feedsChanged, as nothing was changed here.
void FeedsDialog::reload() {
    list = userFeeds(settings);
    fillList(list.empty() ? -1 : 0);
}

void FeedsDialog::showSelected() {
    const int row = feedList->indexOfTopLevelItem(feedList->currentItem());
    // Clearing the tree also ends up here with no current item; the boxes then keep their text.
    if (row < 0)
        return;
    nameEdit->setText(qt(list[static_cast<std::size_t>(row)].name));
    addressEdit->setText(qt(list[static_cast<std::size_t>(row)].address));
}

// Common end of each change to the feeds. The list is stored before the signal goes out, so a slot
// that reads the settings gets the new feeds.
void FeedsDialog::save(int selected) {
    setUserFeeds(settings, list);
    fillList(selected);
    emit feedsChanged();
}

// Tells whether the address is among the built-in feeds or in list, leaving out the row given as
// except. An edited feed passes its own row, or it would clash with itself; -1 leaves out none.
// The comparison is exact, so callers pass addresses through feedAddress() first.
bool FeedsDialog::isListed(const QString &address, int except) const {
    if (builtInAddresses.contains(address))
        return true;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) != except && qt(list[i].address) == address)
            return true;
    return false;
}

// Builds a feed from the edit boxes, or shows why it can't and returns false with feed untouched.
// The address is checked for form, then for duplicates, and only then handed to checkFeed, which
// returns the feed's title or throws an Error.
bool FeedsDialog::feedFromBoxes(FeedSubscription &feed, int replacing) {
    const QString address = feedAddress(addressEdit->text());
    if (const QString problem = feedAddressProblem(address); !problem.isEmpty()) {
        message->setText(problem);
        return false;
    }
    if (isListed(address, replacing)) {
        message->setText(tr("The feed is listed already: %1").arg(address));
        return false;
    }
    QString title;
    try {
        title = checkFeed(address);
    } catch (const Error &error) {
        const QString why =
            *error.details() == '\0'
                ? shownMessage(error)
                : shownMessage(error) + u' ' + QString::fromUtf8(error.details()).simplified();
        message->setText(tr("%1 cannot be added: %2").arg(address, why));
        return false;
    }
    QString name = nameEdit->text().trimmed();
    // The typed name wins, then the feed's title, then the address, so the name is not left empty.
    if (name.isEmpty())
        name = title.isEmpty() ? address : title;
    feed = {name.toStdString(), address.toStdString()};
    return true;
}

void FeedsDialog::addFeed() {
    FeedSubscription feed;
    if (!feedFromBoxes(feed, -1))
        return;
    list.push_back(feed);
    message->setText(tr("Added: %1").arg(qt(feed.name)));
    // The new feed is the last: with three feeds after the push, row 2 is selected.
    save(static_cast<int>(list.size()) - 1);
}

void FeedsDialog::editFeed() {
    const int row = feedList->indexOfTopLevelItem(feedList->currentItem());
    if (row < 0)
        return;
    // A reference into list, while the new values go into a separate feed, so a failed check
    // leaves the listed one as it was.
    FeedSubscription &current = list[static_cast<std::size_t>(row)];
    FeedSubscription feed;
    // A new name for the same address needs no second look at the feed.
    if (feedAddress(addressEdit->text()) == qt(current.address) &&
        !nameEdit->text().trimmed().isEmpty()) {
        feed = {nameEdit->text().trimmed().toStdString(), current.address};
    } else if (!feedFromBoxes(feed, row)) {
        return;
    }
    current = feed;
    message->clear();
    save(row);
}

void FeedsDialog::removeFeed() {
    const int row = feedList->indexOfTopLevelItem(feedList->currentItem());
    if (row < 0)
        return;
    list.erase(list.begin() + row);
    message->clear();
    // The selection stays at the same row, or moves up when the last was removed: taking row 2 of
    // three gives min(2, 1) = 1. Removing the only feed gives -1, no selection.
    save(std::min(row, static_cast<int>(list.size()) - 1));
}

void FeedsDialog::moveFeed(int step) {
    const int row = feedList->indexOfTopLevelItem(feedList->currentItem());
    const int target = row + step;
    // Row is tested as well as target: with nothing selected, row is -1 and a step down would give
    // the valid-looking target 0.
    if (row < 0 || target < 0 || target >= static_cast<int>(list.size()))
        return;
    std::swap(list[static_cast<std::size_t>(row)], list[static_cast<std::size_t>(target)]);
    // Selecting the target row keeps the moved feed current, so repeated clicks carry it further.
    save(target);
}

// Adds the file's feeds that have a usable address and aren't listed yet. They are not passed to
// checkFeed, so one that can't be loaded is still added.
void FeedsDialog::importFrom(const QString &path) {
    std::vector<FeedSubscription> found;
    try {
        // Lives only inside the try block, so the cursor is restored before a message is shown,
        // also when reading throws.
        BusyCursor busy;
        found = readOpmlFile(QFile::encodeName(path).toStdString());
    } catch (const Error &error) {
        message->setText(tr("Nothing imported: %1").arg(shownMessage(error)));
        return;
    }
    int added = 0;
    int skipped = 0;
    for (const FeedSubscription &feed : found) {
        const QString address = feedAddress(qt(feed.address));
        // The list grows during the loop, so a repeat within the file is caught too: two new
        // feeds, one of them given twice, make added 2 and skipped 1.
        if (!feedAddressProblem(address).isEmpty() || isListed(address)) {
            ++skipped;
            continue;
        }
        list.push_back({feed.name, address.toStdString()});
        ++added;
    }
    // Nothing was added to list, so neither the settings nor the selection are touched and no
    // signal is sent.
    if (added == 0) {
        message->setText(tr("Nothing imported: every feed of the file is listed already or "
                            "has no address a feed can have."));
        return;
    }
    message->setText(skipped == 0 ? tr("Feeds imported: %1.").arg(added)
                                  : tr("Feeds imported: %1; skipped: %2.").arg(added).arg(skipped));
    save(static_cast<int>(list.size()) - 1);
}

void FeedsDialog::exportTo(const QString &path) {
    // The C locale keeps day and month names English whatever the user's language; the time is
    // taken in UTC to agree with the literal GMT.
    const QString date = QLocale::c().toString(QDateTime::currentDateTimeUtc(),
                                               QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    const std::string document = opmlDocument(list, "Vantreel feeds", date.toStdString());
    // QSaveFile writes to a temporary file and replaces the target only on commit(). The
    // conditions run in order, so a failed open or a short write never reaches commit() and an
    // existing file keeps its contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(document.data(), static_cast<qint64>(document.size())) !=
            static_cast<qint64>(document.size()) ||
        !file.commit()) {
        message->setText(tr("The feeds could not be exported: %1").arg(file.errorString()));
        return;
    }
    message->setText(tr("Feeds exported: %1.").arg(list.size()));
}

} // namespace vantreel
