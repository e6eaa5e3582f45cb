#include "app/TForm1.h"
#include "common/Errors.h"
#include "feed/FeedRoot.h"
#include "feed/NewsRows.h"
#include "feed/PlainText.h"
#include "platform/BusyCursor.h"
#include "platform/ErrorReport.h"
#include "platform/OpenInBrowser.h"
#include "xml/Charset.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace vantreel {

void TForm1::connectFeedCommands() {
    // The layout a save of the tree would use: one tag or text per line.
    ECXMLParser1.setCrLfInAsString(true);
    // Feeds come in every character set; the list shows them all in one.
    ECXMLParser1.setConvertToUTF8(true);
    connect(Button1, &QPushButton::clicked, this, command(&TForm1::Button1Click));
    connect(ListView1, &TListView::dblClick, this, command(&TForm1::ListView1DblClick));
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
        // Rows go in as one batch, in UTF-8 as the reader gave them, titles and
        // descriptions as plain text.
        ListView1->clearRows();
        ListView1->setTextEncoding("UTF-8");
        ListView1->setHtmlEntitiesDecoded(false); // the reader has decoded them
        ListView1->setRows(std::move(rows), plainText, {0, 1});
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
    const QString text = ListView1->model().cellText(selected < 0 ? 0 : selected, 2);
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
