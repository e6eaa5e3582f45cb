// The user's own feeds through the windows: the "Feeds…" dialog, the URL box, the offer
// after a typed address loaded, and OPML import and export, against a local HTTP server.
#include "app/FeedsDialog.h"
#include "app/Forms.h"
#include "feed/Opml.h"
#include "platform/ErrorReport.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "tests/app/RestartingProgram.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vantreel {

void PrintTo(const FeedSubscription &feed, std::ostream *out) {
    *out << '{' << feed.name << ", " << feed.address << '}';
}

namespace {

QByteArray rss(const char *title) {
    return QByteArray("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>") + title +
           "</title><link>https://x.example/</link><item><title>One</title></item></channel></rss>";
}

QStringList items(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

class FeedListWindow : public test::RestartingProgram {
protected:
    FeedListWindow() {
        server.addRoute("/ecb.xml", 200, rss("ECB &amp; <b>press</b>"));
        server.addRoute("/boj.xml", 200, rss("BoJ"));
        server.addRoute("/page.html", 200, "<html><body>no feed</body></html>");
    }

    QString add(const QString &name, const QString &address) {
        FeedsDialog &dialog = run->dialog();
        dialog.nameEdit->setText(name);
        dialog.addressEdit->setText(address);
        dialog.addButton->click();
        return dialog.message->text();
    }

    [[nodiscard]] QStringList builtIn() const {
        return {server.baseUrl() + "/index2.php?option=com_rss", server.baseUrl() + "/ec/ect.xml"};
    }

    QString writeFile(const QString &name, const QByteArray &content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

// A feed added in the dialog is in the URL box after the two entries, and still there,
// in its place, after a restart; an empty name becomes the feed's own title.
TEST_F(FeedListWindow, AFeedAddedInTheDialogIsThereAfterARestart) {
    add(QString(), server.url("/ecb.xml"));
    add(QStringLiteral("Bank of Japan"), QStringLiteral("  ") + server.url("/boj.xml"));
    ASSERT_EQ(run->dialog().feeds(), (std::vector<FeedSubscription>{
                                         {"ECB & press", server.url("/ecb.xml").toStdString()},
                                         {"Bank of Japan", server.url("/boj.xml").toStdString()}}));
    restart();
    EXPECT_EQ(items(run->form.ComboBox1),
              (builtIn() + QStringList{server.url("/ecb.xml"), server.url("/boj.xml")}));
    EXPECT_EQ(run->form.ComboBox1->currentText(), builtIn()[0]);
    EXPECT_EQ(run->dialog().feedList->topLevelItem(1)->text(0), QStringLiteral("Bank of Japan"));

    // Down, Up, Edit and Remove each change the file at once.
    FeedsDialog &dialog = run->dialog();
    dialog.feedList->setCurrentItem(dialog.feedList->topLevelItem(0));
    dialog.downButton->click();
    dialog.nameEdit->setText(QStringLiteral("ECB"));
    dialog.editButton->click();
    restart();
    EXPECT_EQ(items(run->form.ComboBox1),
              (builtIn() + QStringList{server.url("/boj.xml"), server.url("/ecb.xml")}));
    EXPECT_EQ(run->dialog().feeds()[1].name, "ECB");
    run->dialog().feedList->setCurrentItem(run->dialog().feedList->topLevelItem(0));
    run->dialog().removeButton->click();
    restart();
    EXPECT_EQ(items(run->form.ComboBox1), (builtIn() + QStringList{server.url("/ecb.xml")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// What cannot be a feed is not added, and the dialog says why.
TEST_F(FeedListWindow, WhatIsNoFeedIsNotAddedAndTheDialogSaysWhy) {
    const std::pair<QString, const char *> cases[] = {
        {QString(), "Enter the feed's address."},
        {QStringLiteral("ftp://files.example/feed.xml"),
         "an http or https address or a local file"},
        {QStringLiteral("javascript:alert(1)"), "an http or https address or a local file"},
        {QStringLiteral("qrc:/sample-site/news/feed.xml"), "an http or https address"},
        {QStringLiteral("http:///no-host"), "an http or https address"},
        {server.url("/page.html"), "Not an RSS or Atom feed"},
        {server.url("/missing.xml"), "Chyba připojení!!"},
        {server.baseUrl() + "/ec/ect.xml", "listed already"},
        {QDir(folder.path()).filePath(QStringLiteral("none.xml")), "Chyba připojení!!"},
    };
    for (const auto &[address, why] : cases) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(add(QStringLiteral("Name"), address).contains(QString::fromUtf8(why)))
            << run->dialog().message->text().toStdString();
        EXPECT_TRUE(run->dialog().feeds().empty());
    }
    // A local file that is a feed is added under its file: address.
    const QString local = writeFile(QStringLiteral("local feed.xml"), rss("On disk"));
    const QString said = add(QString(), local);
    ASSERT_EQ(run->dialog().feeds().size(), 1u) << said.toStdString();
    EXPECT_EQ(run->dialog().feeds()[0].address,
              QUrl::fromLocalFile(local).toString().toStdString());
    EXPECT_EQ(add(QString(), local),
              "The feed is listed already: " + QUrl::fromLocalFile(local).toString());
    EXPECT_EQ(items(run->form.ComboBox1).size(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A typed address that loads as a feed is offered, under the feed's title, and only added
// when the user takes the offer; listed addresses and failed loads offer nothing.
TEST_F(FeedListWindow, ATypedFeedThatLoadedIsOfferedForAddingNotAdded) {
    TForm1 &form = run->form;
    form.ComboBox1->setEditText(server.url("/ecb.xml"));
    form.Button1->click();
    ASSERT_TRUE(form.addFeedButton->isVisibleTo(&form));
    EXPECT_EQ(form.addFeedButton->text(), QStringLiteral("Add “ECB & press” to the feeds"));
    EXPECT_EQ(items(form.ComboBox1), builtIn());
    EXPECT_TRUE(run->dialog().feeds().empty());

    // Not taken: nothing is kept over a restart.
    restart();
    EXPECT_EQ(items(run->form.ComboBox1), builtIn());

    run->form.ComboBox1->setEditText(server.url("/ecb.xml"));
    run->form.Button1->click();
    run->form.addFeedButton->click();
    EXPECT_FALSE(run->form.addFeedButton->isVisibleTo(&run->form));
    EXPECT_EQ(items(run->form.ComboBox1), (builtIn() + QStringList{server.url("/ecb.xml")}));
    EXPECT_EQ(run->form.ComboBox1->currentText(), server.url("/ecb.xml"));

    // Loading it again, or a page that is no feed, offers nothing.
    run->form.Button1->click();
    EXPECT_FALSE(run->form.addFeedButton->isVisibleTo(&run->form));
    run->form.ComboBox1->setEditText(server.url("/page.html"));
    run->form.Button1->click();
    EXPECT_FALSE(run->form.addFeedButton->isVisibleTo(&run->form));
    EXPECT_EQ(errors.size(), 1);
    restart();
    EXPECT_EQ(run->dialog().feeds(), (std::vector<FeedSubscription>{
                                         {"ECB & press", server.url("/ecb.xml").toStdString()}}));
}

// A list imported from OPML exports as the same list: the writer's file, read by the
// program's own reader, gives back every feed, and the two built-in entries are neither
// imported again nor exported.
TEST_F(FeedListWindow, ImportedOpmlExportsAsTheSameList) {
    const QByteArray opml =
        "<?xml version=\"1.0\"?><opml version=\"1.0\"><body>"
        "<outline text=\"Banks\">"
        "<outline text=\"ECB\" type=\"rss\" xmlUrl=\"https://ecb.example/rss\"/>"
        "<outline title=\"Fed &amp; co\" text=\"x\" xmlUrl=\"https://fed.example/rss\"/>"
        "</outline>"
        "<outline text=\"Built in\" xmlUrl=\"" +
        builtIn()[1].toUtf8() +
        "\"/>"
        "<outline text=\"Mail\" xmlUrl=\"mailto:someone@example.com\"/>"
        "</body></opml>";
    FeedsDialog &dialog = run->dialog();
    dialog.importFrom(writeFile(QStringLiteral("in.opml"), opml));
    EXPECT_EQ(dialog.message->text(), QStringLiteral("Feeds imported: 2; skipped: 2."));
    const std::vector<FeedSubscription> expected = {{"ECB", "https://ecb.example/rss"},
                                                    {"Fed & co", "https://fed.example/rss"}};
    ASSERT_EQ(dialog.feeds(), expected);
    // A second import of the same file adds nothing.
    dialog.importFrom(folder.filePath(QStringLiteral("in.opml")));
    EXPECT_TRUE(dialog.message->text().startsWith(QStringLiteral("Nothing imported")));
    EXPECT_EQ(dialog.feeds(), expected);

    const QString exported = folder.filePath(QStringLiteral("out.opml"));
    dialog.exportTo(exported);
    EXPECT_EQ(dialog.message->text(), QStringLiteral("Feeds exported: 2."));
    EXPECT_EQ(readOpmlFile(QFile::encodeName(exported).toStdString()), expected);

    restart();
    EXPECT_EQ(items(run->form.ComboBox1),
              (builtIn() + QStringList{"https://ecb.example/rss", "https://fed.example/rss"}));
}

// A file that is no OPML, or lists no feed, imports nothing and says why; an export that
// cannot be written says so.
TEST_F(FeedListWindow, WhatCannotBeImportedOrExportedIsSaid) {
    FeedsDialog &dialog = run->dialog();
    const std::pair<QByteArray, const char *> cases[] = {
        {rss("A feed, not a list"), "Nothing imported: Not an OPML file: the document's root "
                                    "element is <rss>."},
        {"<opml version=\"2.0\"><body><outline text=\"Empty folder\"/></body></opml>",
         "Nothing imported: The OPML file lists no feed."},
    };
    for (const auto &[content, message] : cases) {
        dialog.importFrom(writeFile(QStringLiteral("bad.opml"), content));
        EXPECT_EQ(dialog.message->text(), QString::fromUtf8(message));
    }
    dialog.importFrom(folder.filePath(QStringLiteral("missing.opml")));
    EXPECT_TRUE(dialog.message->text().startsWith(QStringLiteral("Nothing imported: ")));
    EXPECT_TRUE(dialog.feeds().empty());

    add(QString(), server.url("/boj.xml"));
    const QString blocked = folder.filePath(QStringLiteral("blocked.opml"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    dialog.exportTo(blocked);
    EXPECT_TRUE(
        dialog.message->text().startsWith(QStringLiteral("The feeds could not be exported")));
}

// The watched words and the notification choice are kept; a word is watched once, in
// whatever letter case it was typed first.
TEST_F(FeedListWindow, WatchedWordsAndTheNotificationChoiceAreKept) {
    FeedsDialog &dialog = run->dialog();
    EXPECT_TRUE(dialog.notifyBox->isChecked());
    for (const char *word : {"ECB", "  Non-Farm  ", "ecb", "", "BoJ"}) {
        dialog.wordEdit->setText(QString::fromUtf8(word));
        dialog.addWordButton->click();
    }
    EXPECT_EQ(dialog.message->text(), QStringLiteral("The word is watched already: ecb"));
    dialog.wordList->setCurrentRow(2);
    dialog.removeWordButton->click();
    dialog.notifyBox->setChecked(false);
    restart();
    FeedsDialog &again = run->dialog();
    QStringList words;
    for (int row = 0; row < again.wordList->count(); ++row)
        words << again.wordList->item(row)->text();
    EXPECT_EQ(words, QStringList({"ECB", "Non-Farm"}));
    EXPECT_FALSE(again.notifyBox->isChecked());
}

// The watched words' list is a few rows high whether it holds words or none yet.
TEST_F(FeedListWindow, TheWatchedWordsListIsAFewRowsHighEmptyOrNot) {
    for (const bool holdsWords : {false, true}) {
        if (holdsWords) {
            run->dialog().wordEdit->setText(QStringLiteral("ECB"));
            run->dialog().addWordButton->click();
            restart();
        }
        FeedsDialog &dialog = run->dialog();
        dialog.show();
        dialog.layout()->activate();
        EXPECT_GE(dialog.wordList->height(), 3 * dialog.wordList->fontMetrics().height())
            << (holdsWords ? "with a word" : "with none");
    }
}

} // namespace
} // namespace vantreel
