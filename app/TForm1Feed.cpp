#include "app/FeedsDialog.h"
#include "app/TForm1.h"
#include "app/UserFeeds.h"
#include "common/Errors.h"
#include "feed/FeedRoot.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"
#include "platform/BusyCursor.h"
#include "platform/ErrorReport.h"
#include "platform/OpenInBrowser.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "xml/Charset.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>

namespace vantreel {

void TForm1::connectFeedCommands() {
    // The layout a save of the tree would use: one tag or text per line.
    ECXMLParser1.setCrLfInAsString(true);
    // Feeds come in every character set; the list shows them all in one.
    ECXMLParser1.setConvertToUTF8(true);
    connect(Button1, &QPushButton::clicked, this, command(&TForm1::Button1Click));
    connect(ListView1, &TListView::dblClick, this, command(&TForm1::ListView1DblClick));
    connect(Ne2, &QAction::triggered, this, command(&TForm1::Ne2Click));
    connectHeadlines();

    addFeedButton = new QPushButton(StatusBar1);
    addFeedButton->setObjectName(QStringLiteral("addFeedButton"));
    addFeedButton->setFlat(true);
    addFeedButton->hide();
    StatusBar1->addPermanentWidget(addFeedButton);
    connect(addFeedButton, &QPushButton::clicked, this, [this] {
        std::vector<FeedSubscription> list = userFeeds(services.settingsFile());
        list.push_back({offeredTitle.toStdString(), offeredUrl.toStdString()});
        setUserFeeds(services.settingsFile(), list);
        addFeedButton->hide();
        setStatusText(tr("Added to the feeds: %1").arg(offeredTitle));
        fillUrlBox();
        if (feeds)
            feeds->reload();
    });
}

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
    if (index >= 0 && index < ComboBox1->count() && ComboBox1->itemText(index) == typed)
        ComboBox1->setCurrentIndex(index);
    else
        ComboBox1->setEditText(typed);
}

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
        const QString title =
            rows.empty() ? QString() : QString::fromStdString(plainText(rows[0].caption));
        offerToAdd(url, title);
        rememberHeadlines(url, title, rows);
        // Rows go in as one batch, in UTF-8 as the reader gave them, titles and
        // descriptions as plain text.
        ListView1->clearRows();
        ListView1->setTextEncoding("UTF-8");
        ListView1->setHtmlEntitiesDecoded(false); // the reader has decoded them
        ListView1->setRows(std::move(rows), plainText, {0, 1});
        markNearbyEvents();
        QFile::remove(path);
    }
    // The last row ends up selected; selecting it alone gives that state
    // without a selection change per row, and the list stays where it is.
    if (ListView1->rowCount() > 0)
        ListView1->selectRow(ListView1->rowCount() - 1);
}

void TForm1::ListView1DblClick() {
    if (ListView1->rowCount() == 0)
        return;
    const int selected = ListView1->selectedIndex();
    // Column 2 is sub-item 1, the link.
    openWebLink(ListView1->model().cellText(selected < 0 ? 0 : selected, 2));
}

void TForm1::openWebLink(const QString &text) {
    // Only the browser may be started from a row: a local file, a path or another
    // program's link would start whatever the desktop associates with it.
    const BrowserLink link = browserLinkOf(text);
    if (link.address.isEmpty()) {
        setStatusText(tr("Not a web link: ") + text);
        return;
    }
    setStatusText(link.droppedFields.isEmpty()
                      ? link.address
                      : tr("%1 (left out: %2)").arg(link.address, link.droppedFields.join(u", ")));
    const QString noBrowser = tr("No web browser could be started for %1").arg(link.address);
    if (!OpenInBrowser(link.address, this, [this, noBrowser] { setStatusText(noBrowser); }))
        setStatusText(noBrowser);
}

} // namespace vantreel
