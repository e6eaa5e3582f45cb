// "OK" and the double click through the real main window, against a local
// HTTP server that serves the feed fixtures.
#include "feed/PlainText.h"
#include "platform/DownloadIndicator.h"
#include "platform/DownloadToFile.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts rather than as UTF-16 code units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vantreel {
namespace {

// Returns the fixture's bytes. A missing file is recorded with EXPECT, because ASSERT needs a
// function that returns void; the caller then goes on with an empty array, and its own checks fail
// as well.
QByteArray fixture(const char *name) {
    QFile file(QString::fromUtf8(VANTREEL_FIXTURES "/feed/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Runs the real main window against a server and a working folder of its own for each test.
// Clicking "OK" returns when the download and the listing are over, so the tests can look at rows,
// status and errors right after it.
class FeedWindow : public testing::Test {
protected:
    // Serves the fixture at /feeds/<name> and clicks "OK" with that address typed in.
    void load(const char *name) {
        // The route has to exist before the click, since the whole request is made inside clickOk.
        // Loading "rss2.xml" serves and requests /feeds/rss2.xml.
        const QByteArray target = QByteArray("/feeds/") + name;
        server.addRoute(target, 200, fixture(name), {{"Content-Type", "application/xml"}});
        clickOk(server.url(target));
    }

    // Blocks until the command has ended, while timers go on running inside it. A test that has to
    // act during the download queues a single-shot timer before calling this.
    void clickOk(const QString &url) {
        form.ComboBox1->setEditText(url);
        form.Button1->click();
    }

    // Looks for the working copy into which a download is stored. The tests expect it gone after a
    // listing or a failed download, and still there when the reader could not read it.
    [[nodiscard]] bool feedFileExists() const {
        return QFile::exists(form.workingFilePath(QStringLiteral("local.xml")));
    }

    // The text a cell displays, after conversion and shortening. The list's rows() gives the
    // feed's own text instead, so the two differ wherever there is markup or a line break.
    [[nodiscard]] QString shown(int row, int column) const {
        const RowListModel &model = form.ListView1->model();
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    }

    // The order of these members matters: the window's settings take the server's address and the
    // folder's path, so both must exist first. Destruction runs the other way, so the window goes
    // while its server and folder are still there.
    test::LocalHttpServer server;
    QTemporaryDir folder;
    test::ProgramWindows program{test::settingsFor(server.baseUrl(), folder.path())};
    // These references bind to parts of the program above and must stay declared after it.
    Services &services = program.services;
    TForm1 &form = program.form;
    QStringList &errors = program.errors.messages;
    QStringList &details = program.errors.details; // the informative text of each error
    // Gets an entry for each reported error. The tests expect false, meaning that the wait cursor
    // was taken back before the user was told.
    QList<bool> &cursorAtReport = program.errors.cursorBusy;
};

// The one row the list holds before any feed is loaded. Tests that start without a load compare
// against it or click on it.
const ListRow aboutRow{"Autor:", {"Jan Novák", "mailto:jan@vantreel.example", "2006.1.12"}};

// The rows of one-line.xml: the channel, then 40 entries written the same way.
ListRows minifiedRows() {
    // The channel has no date, so its last cell is empty.
    ListRows rows{{"Minified", {"One line", "http://min.example/", ""}}};
    // The hour wraps while the day stays the same: entry 23 is at 23:00, entry 24 at 00:00 and
    // entry 25 at 01:00. The text has 29 characters, which leaves room in the buffer.
    for (int k = 1; k <= 40; ++k) {
        char date[40];
        std::snprintf(date, sizeof date, "Fri, 06 Jan 2006 %02d:00:00 GMT", k % 24);
        rows.push_back({"Entry " + std::to_string(k),
                        {"Note number " + std::to_string(k),
                         "http://min.example/" + std::to_string(k), date}});
    }
    return rows;
}

// One feed and the rows it has to give. A row is its caption, the title, followed by description,
// link and date.
struct ListingCase {
    const char *name;
    const char *fixture;
    ListRows expected;
};

// The expected texts are the feed's after XML decoding but before conversion for display, so tags
// and line breaks still stand in them. The first row belongs to the channel or feed, the later
// ones to its entries in document order, and a missing element is an empty cell.
const ListingCase listingCases[] = {
    {"RSS 2.0: the channel row, then the items with their dates",
     "rss2.xml",
     {{"Forex Desk", {"Daily market notes", "http://news.example/", ""}},
      {"EUR/USD climbs",
       {"The euro rose\nagainst the dollar.", "http://news.example/eurusd",
        "Mon, 02 Jan 2006 10:00:00 GMT"}},
      {"Gold steady",
       {"Gold held at 530.", "http://news.example/gold", "Tue, 03 Jan 2006 11:30:00 GMT"}}}},
    {"RSS 1.0: one row per child of the root, no dates",
     "rss1.xml",
     {{"RDF Desk", {"Notes in RSS 1.0", "http://rdf.example/", ""}},
      {"First note", {"One", "http://rdf.example/a", ""}},
      {"Second note", {"", "http://rdf.example/b", ""}}}},
    {"RSS 0.91 behind a DOCTYPE",
     "rss091.xml",
     {{"Old Desk", {"RSS 0.91", "http://old.example/", ""}},
      {"Rate cut", {"Rates fell.", "http://old.example/cut", ""}}}},
    {"a channel without items gives the channel row alone",
     "no-items.xml",
     {{"Quiet Desk", {"Nothing today", "http://quiet.example/", ""}}}},
    {"missing elements give empty cells; \"Item\" is an entry too; the first title counts",
     "missing-elements.xml",
     {{"Gaps", {"", "http://gaps.example/", ""}},
      {"No date", {"Dateless", "http://gaps.example/1", ""}},
      {"", {"", "http://gaps.example/2", "Wed, 04 Jan 2006 08:00:00 GMT"}},
      {"Capital item", {"", "http://gaps.example/3", ""}},
      {"Shouted title", {"Two titles", "", ""}}}},
    {"a root without children gives an empty list", "empty-root.xml", {}},
    {"CDATA sections and character references",
     "cdata-refs.xml",
     {{"Markup & References", {"<p>Quotes & <b>bold</b></p>", "http://refs.example/", ""}},
      {"Dealer\u2019s view \u2013 <EUR>",
       {"Rates <i>up</i> > 2% & rising", "http://refs.example/1?a=1&b=2",
        "Thu, 05 Jan 2006 12:00:00 GMT"}},
      {"Fed & ECB", {"It's \"flat\"", "http://refs.example/2", ""}}}},
    {"a one-line feed over 4 KB", "one-line.xml", minifiedRows()},
    {"Atom 1.0: the feed row, then the entries with alternate links and dates",
     "atom10.xml",
     {{"Atom Desk", {"Markets <b>today</b>", "http://atom.example/", "2006-01-12T18:30:02Z"}},
      {"Yen slips", {"The yen fell.", "http://atom.example/yen?a=1&b=2", "2006-01-12T18:30:02Z"}},
      {"Oil\r\njumps",
       {"Crude rose 3%.\r\nBrent\r\nfollowed", "http://atom.example/oil", "2006-01-11T09:00:00Z"}},
      {"Bare entry", {"", "", ""}}}},
    {"Atom 0.3: tagline, modified and issued",
     "atom03.xml",
     {{"Legacy Atom", {"Atom 0.3 notes", "http://old-atom.example/", "2005-12-30T10:00:00Z"}},
      {"Franc firm", {"<p>CHF held.</p>", "http://old-atom.example/chf", "2005-12-30T09:00:00Z"}},
      {"Pound eases",
       {"Sterling\r\ndipped", "http://old-atom.example/gbp", "2005-12-29T09:00:00Z"}}}},
};

// One window goes through all the cases, so each load also has to replace the rows of the one
// before it.
TEST_F(FeedWindow, ListsEachKindOfFeedAndSelectsTheLastRow) {
    for (const ListingCase &c : listingCases) {
        SCOPED_TRACE(c.name);
        load(c.fixture);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(form.ListView1->rows(), c.expected);
        // For the empty root this is 0 - 1 = -1, which stands for no selection.
        EXPECT_EQ(form.ListView1->selectedIndex(), int(c.expected.size()) - 1);
        // The stored copy has to be removed once its rows are listed.
        EXPECT_FALSE(feedFileExists());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Every item of the tree under the item, itself included.
int itemCount(const TXMLItem &item) {
    // The count starts with the item itself, so an item without children gives 1.
    int count = 1;
    for (int index = 0; index < item.ChildCount(); ++index)
        count += itemCount(item.Children(index));
    return count;
}

// Compares the window's tree after a listing with a tree of the same document from which nothing
// was listed. Equal counts mean that looking up the rows left the tree as it was.
TEST_F(FeedWindow, ListingAddsNoItemsToTheLoadedTree) {
    // Entries without a date, description or title: a lookup that added what
    // it missed would leave empty items behind for each of them.
    TECXMLParser alone;
    alone.LoadFromFile(VANTREEL_FIXTURES "/feed/missing-elements.xml");
    load("missing-elements.xml");
    // The channel and four entries. Without this check an empty list would pass too, since no
    // lookups would then have been made.
    ASSERT_EQ(form.ListView1->rowCount(), 5);
    EXPECT_EQ(itemCount(form.ECXMLParser1.RootItem()), itemCount(alone.RootItem()));
}

// The query must reach the server with its question mark and ampersand as typed, neither cut off
// nor encoded again.
TEST_F(FeedWindow, FetchesTheAddressExactlyAsTyped) {
    server.addRoute("/any/path.rss?id=7&lang=cs", 200, fixture("no-items.xml"));
    clickOk(server.url("/any/path.rss?id=7&lang=cs"));
    // Stops the test here if there was no request, since the next line reads the first one.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/any/path.rss?id=7&lang=cs");
    EXPECT_EQ(form.ListView1->rows().size(), 1u);
}

TEST_F(FeedWindow, SelectsTheLastRowOnceWithoutScrolling) {
    form.show();
    int selectionChanges = 0;
    // Connected before the load, so the count takes in every selection change that the listing
    // causes.
    QObject::connect(form.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&] { ++selectionChanges; });
    load("one-line.xml");
    ASSERT_EQ(form.ListView1->rowCount(), 41);
    EXPECT_EQ(form.ListView1->selectedIndex(), 40);
    // Selecting each row as it is added would give a far higher count for these 41 rows.
    EXPECT_EQ(selectionChanges, 1);
    // The rows must not all fit into the view. Otherwise the scroll position would be 0 in any
    // case and the next check would say nothing.
    EXPECT_GT(form.ListView1->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.ListView1->verticalScrollBar()->value(), 0);
}

TEST_F(FeedWindow, ShowsTextsInTheDeclaredCharacterSet) {
    // A cell by its place: row 0 is the channel, and columns 0 to 3 are title, description, link
    // and date.
    struct Shown {
        const char *fixture;
        int row;
        int column;
        QString text;
    };
    const Shown cases[] = {
        {"utf8.xml", 0, 0, QStringLiteral("Přehled trhu")},
        {"utf8.xml", 0, 1, QStringLiteral("Koruna posílila, euro za 29 €")},
        {"utf8.xml", 1, 0, QStringLiteral("Žluťoučký kůň")},
        {"windows-1250.xml", 0, 0, QStringLiteral("Přehled trhu")},
        {"windows-1250.xml", 0, 1, QStringLiteral("Koruna posílila, křižovatka")},
        {"windows-1250.xml", 1, 0, QStringLiteral("Žluťoučký kůň")},
        {"windows-1250.xml", 1, 3, QStringLiteral("Čt, 12 led 2006")},
        // Labelled ISO-8859-1 but written in windows-1252, as such feeds are.
        {"iso-8859-1-as-1252.xml", 0, 0, QStringLiteral("Trader’s notes")},
        {"iso-8859-1-as-1252.xml", 0, 1, QStringLiteral("Café “talk”")},
        // Each load shows its own document's set, whatever the one before used.
        {"utf8.xml", 1, 2, QStringLiteral("http://cz.example/kun")},
        {"utf8.xml", 1, 1, QStringLiteral("Úterní přehled")},
        // References decode into every character, whatever the document's set.
        {"iso-8859-2.xml", 0, 0, QStringLiteral("Přehled trhu – „koruna“ za 25 €")},
        {"iso-8859-2.xml", 1, 0, QStringLiteral("Žluťoučký kůň")},
        {"iso-8859-2.xml", 1, 1, QStringLiteral("Úterní »přehled«")},
        {"windows-1251.xml", 0, 0, QStringLiteral("«Курс» рубля")},
        {"windows-1251.xml", 1, 0, QStringLiteral("Рубль укрепился — нефть")},
        {"windows-1251.xml", 1, 1, QStringLiteral("Обзор\u00A0рынка № 5")},
        {"koi8-r.xml", 0, 0, QStringLiteral("«Курс» доллара")},
        {"koi8-r.xml", 1, 0, QStringLiteral("Доллар – вниз")},
        {"iso-8859-15.xml", 0, 0, QStringLiteral("Prix en € – œuvre")},
        {"iso-8859-15.xml", 1, 1, QStringLiteral("Šárka € 10")},
        {"shift_jis.xml", 0, 0, QStringLiteral("為替レート — 円高")},
        {"shift_jis.xml", 1, 0, QStringLiteral("ドル円、“反発”")},
        // No declaration and bytes that are no UTF-8: windows-1252.
        {"windows-1252-undeclared.xml", 0, 0, QStringLiteral("Don’t panic – café")},
        {"windows-1252-undeclared.xml", 1, 0, QStringLiteral("“Quoted” euro €")},
        {"utf-16le-bom.xml", 0, 0, QStringLiteral("Kurs – Überblick €")},
        {"utf-16le-bom.xml", 1, 0, QStringLiteral("Ärger über Zölle")},
        {"utf-16be-bom.xml", 0, 0, QStringLiteral("Kurs – Überblick €")},
        {"utf-16be-bom.xml", 1, 2, QStringLiteral("http://de.example/1")},
        {"utf-32.xml", 0, 0, QStringLiteral("Kurs – Überblick 𝄞")},
        {"utf-32.xml", 1, 1, QStringLiteral("Grüße")},
        {"utf8-bom.xml", 0, 0, QStringLiteral("Přehled s BOM")},
        {"utf8-bom.xml", 1, 0, QStringLiteral("Žluťoučký")},
    };
    // Every case loads its fixture anew, even when the one before used the same file, so no case
    // depends on the tree left by another.
    for (const Shown &c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " row " + std::to_string(c.row) + " column " +
                     std::to_string(c.column));
        load(c.fixture);
        EXPECT_EQ(shown(c.row, c.column), c.text);
    }
}

// A character set that cannot be decoded is found out before the list is touched. The first load
// provides the rows that must survive the second.
TEST_F(FeedWindow, UnknownCharacterSetNamesItAndKeepsTheRows) {
    load("rss2.xml");
    const ListRows before = form.ListView1->rows();
    load("unknown-charset.xml");
    EXPECT_EQ(errors, QStringList{QStringLiteral("Unknown character set: x-no-such-set")});
    EXPECT_EQ(cursorAtReport, QList<bool>{false});
    EXPECT_EQ(form.ListView1->rows(), before);
    // Checks the converted text of the model as well, since rows() would show the feed's texts
    // even if the cells drawn from them had gone.
    EXPECT_EQ(form.ListView1->model().cellText(1, 0), "EUR/USD climbs");
}

TEST_F(FeedWindow, ListsEveryClassOfRealWorldFeed) {
    // The expected rows also show which source wins. A guid gives the link when there is no link
    // element, unless it is marked as no permalink; an Atom id does so when it is a web address. A
    // NUL byte becomes U+FFFD and the text after it is kept.
    const ListingCase cases[] = {
        {"links from guids, titles and dates from Dublin Core",
         "fallbacks.xml",
         {{"Fallback Desk", {"Links and titles from elsewhere", "http://fall.example/", ""}},
          {"Only a guid", {"", "http://fall.example/guid-only", "Mon, 09 Jan 2006 08:00:00 GMT"}},
          {"A guid that is no permalink", {"", "", ""}},
          {"Dublin Core title", {"", "http://fall.example/dc", "2006-01-10T08:00:00Z"}},
          {"Link before guid", {"", "http://fall.example/link", ""}},
          {"Empty title, Dublin Core's", {"", "http://fall.example/empty-link", ""}}}},
        {"RSS 1.0 and Dublin Core under prefixes of the document's own",
         "prefixed-rdf.xml",
         {{"Prefixed Desk", {"RSS 1.0 under prefixes", "http://prefix.example/", ""}},
          {"Prefixed note", {"", "http://prefix.example/1", ""}},
          {"Dublin Core note", {"", "http://prefix.example/2", ""}}}},
        {"Atom under a prefix; an id that is a web address as the link",
         "prefixed-atom.xml",
         {{"Prefixed Atom", {"", "http://patom.example/", "2006-01-12T18:30:02Z"}},
          {"With its link", {"", "http://patom.example/1", "2006-01-12T18:30:02Z"}},
          {"Id as link", {"", "http://patom.example/2", "2006-01-12T18:30:02Z"}},
          {"<b>Bold</b> entry", {"", "", "2006-01-12T18:30:02Z"}}}},
        {"Atom 0.3: XHTML without mode, escaped, base64, links as text",
         "atom03-leftovers.xml",
         {{"Legacy\r\nXHTML\r\ntitle", {"", "http://leftover.example/", "2005-12-30T10:00:00Z"}},
          {"<i>Escaped</i> title",
           {"<p>The franc held.</p>", "http://leftover.example/1", "2005-12-30T09:00:00Z"}},
          {"Base64 title", {"", "http://leftover.example/2", "2005-12-29T09:00:00Z"}}}},
        {"a NUL byte inside a title",
         "nul-in-text.xml",
         {{"nul", {"", "", ""}},
          {"before", {"", "", ""}},
          {"with NUL\uFFFD inside", {"", "", ""}},
          {"after", {"", "", ""}}}},
        {"names in capitals",
         "uppercase.xml",
         {{"Shouting Desk", {"Names in capitals", "http://loud.example/", ""}},
          {"Loud entry", {"", "http://loud.example/1", "Thu, 12 Jan 2006 09:00:00 GMT"}}}},
        {"markup written unescaped inside a title and a description",
         "markup.xml",
         {{"Markup Desk",
           {"<p>Escaped <b>HTML</b></p><p>in two paragraphs</p>", "http://markup.example/", ""}},
          {"Foo\r\nbar\r\nbaz", {"Example", "http://markup.example/1?a=1&b=2", ""}},
          {"<blink>Rates</blink> &amp; yields",
           {"<p>Line one<br>line two</p><script>alert(1)</script><p>AT&amp;T&#8217;s "
            "&lt;tag&gt;, a < b</p>",
            "http://markup.example/2", ""}}}},
    };
    // The errors are not cleared between the cases, so a report in one also fails the check in
    // those that follow. The first trace printed is the one to look at.
    for (const ListingCase &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.fixture);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(form.ListView1->rows(), c.expected);
    }
}

// An item's start tag with a value of 1 MB whose name then repeats 400,000
// times (2.7 MB) lists at once.
TEST_F(FeedWindow, ListsAFeedWhoseStartTagRepeatsAnAttributeName) {
    // The long value is 1,048,576 bytes and the repeats are 4 bytes each, 1.6 MB in all. Comparing
    // every new name with all earlier ones would take some 80 billion comparisons, which would
    // show as a test that hangs.
    QByteArray feed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>T</title>"
                      "<item a=\"" +
                      QByteArray(1 << 20, 'x') + "\"" + QByteArray(" a=b").repeated(400000) +
                      "><title>one item</title></item></channel></rss>\n";
    server.addRoute("/attributes.xml", 200, feed);
    clickOk(server.url("/attributes.xml"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A repeated attribute is an error in strict XML, yet the item is listed. The parentheses
    // around the list are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(form.ListView1->rows(), (ListRows{{"T", {"", "", ""}}, {"one item", {"", "", ""}}}));
}

// A description that decodes to "<zz" a million times (3 MB): listed at once,
// shown shortened, whole in the tooltip, and converted only when the rows are set.
TEST_F(FeedWindow, ConvertsEachCellOnceWhenTheRowsAreSet) {
    // Each "&lt;zz" is 6 bytes in the feed and decodes to 3, so 6 MB are sent for a text of 3 MB.
    // No tag in it is ever closed, so the conversion has a million beginnings of a tag to decide
    // on and must keep each as text.
    const QByteArray feed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>"
                            "<title>quadratic</title>\n<item><title>one item</title><description>" +
                            QByteArray("&lt;zz").repeated(1000000) +
                            "</description></item></channel></rss>\n";
    server.addRoute("/lt.xml", 200, feed);
    clickOk(server.url("/lt.xml"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(form.ListView1->rowCount(), 2);
    // 133 times 3 characters and one more make 400, after which the ellipsis stands for the rest.
    EXPECT_EQ(shown(1, 1), QString("<zz").repeated(133) + "<" + QChar(0x2026));
    const RowListModel &model = form.ListView1->model();
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString().size(), 3000000);

    int conversions = 0;
    const ListRows rows = form.ListView1->rows();
    // Sets the same rows again with a converter that counts its calls. The last argument names the
    // columns to convert, title and description; links and dates go past the converter.
    form.ListView1->setRows(rows,
                            [&](std::string_view bytes) {
                                ++conversions;
                                return plainText(bytes);
                            },
                            {0, 1});
    EXPECT_EQ(conversions, 4); // two rows, two columns
    form.ListView1->viewport()->repaint();
    // Reads every cell in both roles three times, as drawing and hovering would. The count must
    // stay at 4, because converting 3 MB on each read would make the list stall.
    for (int pass = 0; pass < 3; ++pass)
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                    (void)model.data(model.index(row, column), role);
    EXPECT_EQ(conversions, 4);
    form.ListView1->appendRows(rows);
    // The converter given to setRows serves appended rows too. Two new rows add 4 calls;
    // converting the old ones again would have given 12.
    EXPECT_EQ(conversions, 8);
    // Row 3 is the second appended row, the one with the long description. The cell's own text is
    // whole; shortening belongs to the display role.
    EXPECT_EQ(model.cellText(3, 1).size(), 3000000);
}

TEST_F(FeedWindow, ShowsLineBreaksAsBlanksAndTheWholeTextAsTooltip) {
    load("rss2.xml");
    const RowListModel &model = form.ListView1->model();
    // The fixture has a line break between "rose" and "against", as the expected rows of the
    // listing test show.
    EXPECT_EQ(shown(1, 1), "The euro rose against the dollar.");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString(),
              "The euro rose against the dollar.");
}

TEST_F(FeedWindow, ShowsTitlesAndDescriptionsAsPlainTextAndLinksAsWritten) {
    load("markup.xml");
    ASSERT_EQ(form.ListView1->rowCount(), 3);
    struct Shown {
        int row;
        int column;
        QString text;
    };
    // What remains of the raw description: the line break tag becomes a blank, the script goes
    // together with its content, and references are decoded. The escaped tag and the lone "<"
    // stay, since they are text and no markup.
    const QString decoded = QStringLiteral("Line one line two AT&T’s <tag>, a < b");
    const Shown cases[] = {
        {0, 0, "Markup Desk"}, {0, 1, "Escaped HTML in two paragraphs"},  {1, 0, "Foo bar baz"},
        {1, 1, "Example"},     {1, 2, "http://markup.example/1?a=1&b=2"}, {2, 0, "Rates & yields"},
        {2, 1, decoded},
    };
    const RowListModel &model = form.ListView1->model();
    // All these texts are short enough to be displayed whole, so display and tooltip must agree.
    for (const Shown &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.column));
        EXPECT_EQ(shown(c.row, c.column), c.text);
        EXPECT_EQ(model.data(model.index(c.row, c.column), Qt::ToolTipRole).toString(), c.text);
    }
    // The rows keep the feed's texts; only the display is plain.
    EXPECT_EQ(form.ListView1->rows()[2].caption, "<blink>Rates</blink> &amp; yields");
}

// All four failures share one headline; the details tell them apart.
TEST_F(FeedWindow, FailedDownloadsKeepTheListAndReportTheConnectionWithTheReason) {
    QString refused;
    {
        // The server ends with this block, so its port has no listener by the time the address is
        // used. That makes the refusal come at once, without a guess at a free port.
        test::LocalHttpServer gone;
        refused = gone.url("/feed.xml");
    }
    server.addStall("/stalled.xml", "<rss>");
    // Keeps the stalled case short, and is the source of the "0.3 s" in its expected reason.
    services.setDownloadStallTimeout(std::chrono::milliseconds(300));
    const struct {
        QString address;
        QString reason;
    } cases[] = {
        {refused, "Connection refused"},
        {server.url("/no/such/feed.xml"), "HTTP 404 Not Found"},
        {server.url("/stalled.xml"), "No data for 0.3 s"},
        {"ftp://127.0.0.1/feed.xml", "Not a supported address"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // The checks below compare whole lists, so each case has to start with empty ones.
        errors.clear();
        details.clear();
        cursorAtReport.clear();
        clickOk(c.address);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Chyba připojení!!")});
        EXPECT_EQ(details, QStringList{c.reason + '\n' + c.address});
        EXPECT_EQ(cursorAtReport, QList<bool>{false});
        // No feed was loaded in this test, so the list kept through all the failures is the one
        // the window started with.
        EXPECT_EQ(form.ListView1->rows(), ListRows{aboutRow});
        EXPECT_FALSE(feedFileExists());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The feed arrived but could not be stored: the error is the file's, with the address below.
TEST_F(FeedWindow, FeedThatCannotBeStoredIsHeadedByTheFileError) {
    load("rss2.xml");
    const ListRows rows = form.ListView1->rows();
    // A folder in the place of the working file makes writing fail. It can be created because the
    // first load has removed its own copy.
    ASSERT_TRUE(QDir(folder.path()).mkdir("local.xml"));

    load("rss1.xml");

    const QString file = form.workingFilePath(QStringLiteral("local.xml"));
    EXPECT_EQ(errors, QStringList{"Cannot write file " + file + ": Is a directory"});
    // The download itself went well, so the details hold the address alone, without a reason for a
    // failed connection.
    EXPECT_EQ(details, QStringList{server.url("/feeds/rss1.xml")});
    EXPECT_EQ(cursorAtReport, QList<bool>{false});
    EXPECT_EQ(form.ListView1->rows(), rows);
}

TEST_F(FeedWindow, CancelledDownloadIsNoErrorAndKeepsTheList) {
    load("rss2.xml");
    const ListRows rows = form.ListView1->rows();
    server.addSilence("/slow.xml");
    DownloadIndicator *indicator = form.StatusBar1->findChild<DownloadIndicator *>();
    // The first way of cancelling goes through this pointer, so the test must not go on without
    // it.
    ASSERT_NE(indicator, nullptr);
    const std::pair<const char *, std::function<void()>> cancels[] = {
        {"Cancel", [&] { QTest::mouseClick(indicator->cancelButton(), Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(form.ListView1, Qt::Key_Escape); }},
    };
    for (const auto &[name, cancel] : cancels) {
        SCOPED_TRACE(name);
        // A text of its own shows that each round writes the notice; the second would otherwise
        // pass on what the first left.
        form.setStatusText("before");
        // Queued before the click, because clickOk does not return while the download runs. The
        // timer fires in the event loop that the download keeps going.
        QTimer::singleShot(0, cancel);
        clickOk(server.url("/slow.xml"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(form.statusText(), "Download cancelled.");
        EXPECT_EQ(form.ListView1->rows(), rows);
        EXPECT_FALSE(feedFileExists());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The notice speaks of the cancelled command; the next command's status replaces it, even
// when that command has none to give.
TEST_F(FeedWindow, CancelNoticeGivesWayToTheNextCommand) {
    server.addSilence("/slow.xml");
    server.addRoute("/feeds/rss2.xml", 200, fixture("rss2.xml"));
    // One command that downloads and one that does not. Both have to clear the notice.
    const std::pair<const char *, std::function<void()>> nextCommands[] = {
        {"OK", [&] { clickOk(server.url("/feeds/rss2.xml")); }},
        {"Indicator panel", [&] { form.Ec6->trigger(); }},
    };
    for (const auto &[name, next] : nextCommands) {
        SCOPED_TRACE(name);
        // Cancels the download that the next line starts, so each round begins with a fresh
        // notice.
        QTimer::singleShot(0, [&] { QTest::keyClick(form.ListView1, Qt::Key_Escape); });
        clickOk(server.url("/slow.xml"));
        ASSERT_EQ(form.statusText(), "Download cancelled.");
        // The window's timers are no commands: the notice outlives their ticks.
        const int interval = form.calendarTimer->interval();
        // Lets the timer tick every millisecond for a while instead of waiting for its real
        // interval, which is put back afterwards.
        form.calendarTimer->start(1);
        QTest::qWait(30);
        form.calendarTimer->start(interval);
        EXPECT_EQ(form.statusText(), "Download cancelled.");

        next();

        EXPECT_EQ(form.statusText(), "");
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FeedWindow, DocumentThatIsNoFeedListsNothingAndKeepsTheList) {
    load("rss2.xml");
    const ListRows rows = form.ListView1->rows();
    // The download succeeds here; it is the root element that rules the document out.
    server.addRoute("/page.html", 200, fixture("not-a-feed.html"), {{"Content-Type", "text/html"}});

    clickOk(server.url("/page.html"));

    EXPECT_EQ(errors,
              QStringList{"Not an RSS or Atom feed: the document's root element is <html>."});
    EXPECT_EQ(cursorAtReport, QList<bool>{false});
    // The check of the root comes before the list is emptied, unlike a failure of the reader,
    // which leaves no rows.
    EXPECT_EQ(form.ListView1->rows(), rows);
}

// Here the rows are expected to go, while the stored file stays behind for a look at what could
// not be read.
TEST_F(FeedWindow, FeedThatCannotBeReadEmptiesTheListAndKeepsTheFile) {
    // Every regular file loads since the whole-file retry, so the reader's
    // failure is brought about through its BeforeLoad event, which it lets
    // through to the caller.
    bool busyWhileLoading = false;
    form.ECXMLParser1.BeforeLoad = [&](TECXMLParser &, bool &) {
        // The cursor is noted before the throw, while the load is still under way. overrideCursor
        // gives null when none is set, so that is asked first.
        busyWhileLoading = QApplication::overrideCursor() != nullptr &&
                           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        throw EParserError("Line too long", 1);
    };
    load("rss2.xml");
    EXPECT_TRUE(busyWhileLoading);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Line too long on line 1")});
    EXPECT_EQ(cursorAtReport, QList<bool>{false});
    EXPECT_TRUE(form.ListView1->rows().empty());
    EXPECT_TRUE(feedFileExists());
    // Compares the kept file with the fixture byte for byte. If it cannot be opened the result is
    // empty, which differs from the fixture and fails the check.
    EXPECT_EQ(fixture("rss2.xml"), [&] {
        QFile kept(form.workingFilePath(QStringLiteral("local.xml")));
        return kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
    }());
}

class FeedDoubleClick : public FeedWindow {
protected:
    // A double click of the mouse on the row, as the list receives it.
    void doubleClickOn(int row) {
        // Item views take their mouse events through the viewport, and visualRect is in its
        // coordinates too. An event sent to the list itself would miss the row.
        QWidget *viewport = form.ListView1->viewport();
        const QPoint at =
            form.ListView1->visualRect(form.ListView1->model().index(row, 0)).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Delivers the event before it returns, so the event can live on the stack and the click
        // has been handled when the caller goes on.
        QApplication::sendEvent(viewport, &click);
    }

    test::FakeLauncher launcher;
};

TEST_F(FeedDoubleClick, OpensTheSelectedRowsLink) {
    form.show();
    load("rss2.xml");
    form.ListView1->selectRow(1);
    doubleClickOn(1);
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/eurusd"}});
    EXPECT_EQ(form.statusText(), "http://news.example/eurusd");
}

// A load leaves the last row selected, so the selection has to be cleared to reach this case. The
// row opened is then the channel's.
TEST_F(FeedDoubleClick, WithoutSelectionOpensTheFirstRowsLink) {
    load("rss2.xml");
    form.ListView1->clearSelection();
    emit form.ListView1->dblClick();
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://news.example/"}});
    EXPECT_EQ(form.statusText(), "http://news.example/");
}

// Nothing is loaded, so the list still has its starting row, whose link is for mail and not for
// the web.
TEST_F(FeedDoubleClick, OnTheAboutRowHandsOverItsMailLink) {
    emit form.ListView1->dblClick();
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"mailto:jan@vantreel.example"}});
    EXPECT_EQ(form.statusText(), "mailto:jan@vantreel.example");
}

// The ampersand in the link arrives as it is and within one argument, so no shell has taken it
// apart.
TEST_F(FeedDoubleClick, OpensAnAtomEntrysAlternateLink) {
    load("atom10.xml");
    form.ListView1->selectRow(1);
    emit form.ListView1->dblClick();
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://atom.example/yen?a=1&b=2"}});
}

// Row 1 is the entry that has a guid and no link element.
TEST_F(FeedDoubleClick, OpensALinkThatCameFromAGuid) {
    load("fallbacks.xml");
    form.ListView1->selectRow(1);
    emit form.ListView1->dblClick();
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://fall.example/guid-only"}});
}

TEST_F(FeedDoubleClick, OpensOnlyWebLinksAndNamesTheOthers) {
    // Local files, paths, another scheme, plain text and no link at all. Each must be named in the
    // status line and not opened.
    const QStringList refused = {"file:///etc/hostname", "/etc/hostname", "etc/hostname",
                                 "ssh://desk.example/",  "Rates at noon", ""};
    // The scheme is recognised in capitals too, and is handed over in small letters.
    const QString opened = "HTTPS://news.example/rates";
    const QString handedOver = "https://news.example/rates";
    QByteArray items;
    for (const QString &link : refused + QStringList{opened})
        items += "<item><title>t</title><link>" + link.toUtf8() + "</link></item>\n";
    server.addRoute("/links.xml", 200,
                    "<rss version=\"2.0\"><channel><title>Links</title><link>http://x.example/"
                    "</link>\n" +
                        items + "</channel></rss>\n");
    form.show();
    clickOk(server.url("/links.xml"));
    // Six refused links, the one that opens and the channel's row make 8. Link i therefore stands
    // in row i + 1.
    ASSERT_EQ(form.ListView1->rowCount(), refused.size() + 2);

    for (int i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i].toStdString());
        form.ListView1->selectRow(i + 1);
        doubleClickOn(i + 1);
        // For the empty link the message ends after the colon and its blank.
        EXPECT_EQ(form.statusText(), "Not a web link: " + refused[i]);
    }
    form.ListView1->selectRow(refused.size() + 1);
    doubleClickOn(refused.size() + 1);
    EXPECT_EQ(form.statusText(), handedOver);
    // Had a refused link been handed over, its call would be here before this one.
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{handedOver}});
    EXPECT_TRUE(errors.isEmpty());
}

// Links as feeds write them: padded, with a line break inside, mail links that would attach a
// file or add recipients. The browser gets each trimmed and fully encoded, a mail link with
// its subject alone, and the status line says what was left out.
TEST_F(FeedDoubleClick, LinksGoOutTrimmedEncodedAndMailWithItsSubjectAlone) {
    // The fixture has 14 entries after the channel's row; the cases pick nine of them by their
    // index.
    load("feed-links.xml");
    ASSERT_EQ(form.ListView1->rowCount(), 15);
    // In case 4 the line break inside the link goes out as %0A, so what follows it stays part of
    // the address and cannot become an option of its own.
    const struct {
        int item;
        QString status;
        QString handedOver; // empty: nothing is started
    } cases[] = {
        {0, "http://news.example/pretty-printed", "http://news.example/pretty-printed"},
        {1, "mailto:desk@example.com?subject=x (left out: attach)",
         "mailto:desk@example.com?subject=x"},
        {2, "Not a web link: file:///etc/passwd", {}},
        {3, "http://news.example/cdata", "http://news.example/cdata"},
        {4, "http://news.example/a%0A--help", "http://news.example/a%0A--help"},
        {6, "http://news.example/tab", "http://news.example/tab"},
        {8, "http://news.example/nbsp", "http://news.example/nbsp"},
        {10, "mailto:a@b (left out: cc, bcc, body)", "mailto:a@b"},
        {12, "Not a web link: data:text/html,hi", {}},
    };
    QList<QStringList> calls;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        form.ListView1->selectRow(c.item + 1); // after the channel's row
        emit form.ListView1->dblClick();
        EXPECT_EQ(form.statusText(), c.status);
        // Refused links add nothing here. Seven of the nine cases start the launcher, and that is
        // the number waited for.
        if (!c.handedOver.isEmpty())
            calls << QStringList{c.handedOver};
    }
    // The launcher's records come in no particular order.
    QList<QStringList> recorded = launcher.waitForCalls(int(calls.size()));
    // Each link starts a process of its own, and these may finish in another order than they were
    // started. Sorting both lists still compares every call and their number.
    std::sort(recorded.begin(), recorded.end());
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(recorded, calls);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FeedDoubleClick, SaysSoWhenNoBrowserCanBeStarted) {
    load("rss2.xml");
    form.ListView1->selectRow(1);
    const QString said = "No web browser could be started for http://news.example/eurusd";
    // Two different failures of the started program have to give the same message.
    for (const int failure : {3, 4}) {
        SCOPED_TRACE(failure);
        const test::FakeLauncher failing(failure); // first on the PATH
        // Without this the second round would find the message of the first and pass at once.
        form.setStatusText({});
        emit form.ListView1->dblClick();
        // The program does start, and its failure is known only once it has ended, so the message
        // comes later through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.statusText() == said; }))
            << form.statusText().toStdString();
        EXPECT_EQ(failing.waitForCalls(1), QList<QStringList>{{"http://news.example/eurusd"}});
    }

    // With an empty folder as the whole PATH there is no program to start, a different case from
    // one that starts and fails.
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    emit form.ListView1->dblClick();
    // Put back before the checks, so that nothing after the click runs without a usable PATH.
    qputenv("PATH", path);
    // No waiting here: a program that cannot be found is known by the time the signal returns.
    EXPECT_EQ(form.statusText(), said);
    // The launchers made in the loop came first on the PATH, so the fixture's own must have
    // recorded nothing.
    EXPECT_TRUE(launcher.waitForCalls(0).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FeedDoubleClick, OnAnEmptyListDoesNothing) {
    load("empty-root.xml");
    ASSERT_EQ(form.ListView1->rowCount(), 0);
    // There is neither a selected row nor a first one to fall back on.
    emit form.ListView1->dblClick();
    EXPECT_TRUE(form.statusText().isEmpty());
    // A launch from the click above would have been recorded before this one.
    load("no-items.xml");
    emit form.ListView1->dblClick();
    // Exactly one call, with the link of the second feed, shows that the click on the empty list
    // started nothing.
    EXPECT_EQ(launcher.waitForCalls(1), QList<QStringList>{{"http://quiet.example/"}});
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
} // namespace vantreel
