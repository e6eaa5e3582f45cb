// The program in the desktop's language. Each case runs once for each LANG the
// CMake file names (--lang=...): an English one shows the English catalogue's
// texts everywhere, any other the source texts.
#include "platform/Translation.h"
#include "tests/app/CalendarPages.h"
#include "tests/support/BracketingTranslator.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

struct Entry {
    QString source;
    QString english;
};

// The English catalogue's entries, read from its source file.
std::vector<Entry> catalogueEntries() {
    QFile file(QStringLiteral(VANTREEL_CATALOGUE));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " VANTREEL_CATALOGUE);
    std::vector<Entry> entries;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            entries.push_back({xml.readElementText(), {}});
        else if (xml.name() == QLatin1String("translation") && !entries.empty())
            entries.back().english = xml.readElementText();
    }
    return entries;
}

// Whether a text that a window shows is this text of the catalogue: the same
// text, its arguments (%1...) in their places; a text that ends in a blank or a
// colon may be followed by what the program puts after it.
bool shows(const QString &shown, const QString &text) {
    QStringList pieces = text.split(QRegularExpression(QStringLiteral("%\\d")));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    QString pattern = pieces.join(QStringLiteral(".*"));
    if (text.endsWith(u' ') || text.endsWith(u':'))
        pattern += QStringLiteral(".*");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(shown)
        .hasMatch();
}

struct Shown {
    QString where;
    QString text;
};

void addText(std::vector<Shown> &texts, const QString &where, const QString &text) {
    if (!text.isEmpty())
        texts.push_back({where, text});
}

void addActions(std::vector<Shown> &texts, const QWidget &widget) {
    for (const QAction *action : widget.actions()) {
        addText(texts, QStringLiteral("action"), action->text());
        addText(texts, QStringLiteral("action tip"), action->statusTip());
        if (const QMenu *menu = action->menu()) {
            addText(texts, QStringLiteral("menu"), menu->title());
            addActions(texts, *menu);
        }
    }
}

// A dialog's standard buttons ("Close") take their texts from Qt's own catalogues.
bool isQtsOwn(QAbstractButton *button) {
    const auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
    return box != nullptr && box->standardButton(button) != QDialogButtonBox::NoButton;
}

// Every text that a window and its controls show a person or a screen reader:
// captions, labels, buttons, items, column headers, menus, tooltips and names.
// The widgets that Qt makes inside its own (a combo box's line edit, say) are
// walked too; they show no text of their own.
void addWindowTexts(std::vector<Shown> &texts, QWidget &window) {
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        if (widget->isWindow())
            addText(texts, name + QStringLiteral(" caption"), widget->windowTitle());
        addText(texts, name + QStringLiteral(" tooltip"), widget->toolTip());
        addText(texts, name + QStringLiteral(" accessible name"), widget->accessibleName());
        addText(texts, name + QStringLiteral(" description"), widget->accessibleDescription());
        if (const auto *label = qobject_cast<QLabel *>(widget))
            addText(texts, name, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !isQtsOwn(button))
            addText(texts, name, button->text());
        if (const auto *box = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < box->count(); ++i)
                addText(texts, name + QStringLiteral(" item"), box->itemText(i));
        if (const auto *list = qobject_cast<TListView *>(widget)) {
            const QAbstractItemModel &model = list->model();
            for (int column = 0; column < model.columnCount(); ++column)
                addText(texts, name + QStringLiteral(" column"),
                        model.headerData(column, Qt::Horizontal).toString());
        }
        addActions(texts, *widget);
    }
}

// The texts that the program puts beside its own and that no catalogue holds:
// addresses, the author, the pairs' codes, the clock's zones and numbers.
bool isData(const Shown &shown) {
    static const QRegularExpression data(QStringLiteral(
        "^(https?|qrc|file|mailto):.*|^[A-Z]{3}/[A-Z]{3}$|^Jan Novák$|^2006\\.1\\.12$|"
        "^CET: [0-9:.]+ - GMT: [0-9:.]+ - ET: [0-9:.]+$|^%p%$"));
    return data.match(shown.text).hasMatch();
}

class Language : public testing::Test {
protected:
    void SetUp() override {
        const QString lang = qEnvironmentVariable("LANG");
        english = lang.startsWith(QLatin1String("en"));
        language = installTranslation(*qApp);
    }
    void TearDown() override {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>())
            QCoreApplication::removeTranslator(translator);
    }

    // The texts of the catalogue's language and those of the other one, where
    // the two differ.
    [[nodiscard]] QStringList expectedTexts() const {
        QStringList texts;
        for (const Entry &entry : entries)
            texts << (english ? entry.english : entry.source);
        return texts;
    }
    [[nodiscard]] QStringList wrongTexts() const {
        QStringList texts;
        for (const Entry &entry : entries)
            if (entry.english != entry.source)
                texts << (english ? entry.source : entry.english);
        return texts;
    }

    // Fails for each shown text that is a text of the other language and not one of this.
    void expectInOneLanguage(const std::vector<Shown> &shown) const {
        const QStringList expected = expectedTexts();
        const QStringList wrong = wrongTexts();
        const auto isAny = [](const QString &text, const QStringList &of) {
            return std::any_of(of.begin(), of.end(),
                               [&](const QString &one) { return shows(text, one); });
        };
        for (const Shown &one : shown) {
            SCOPED_TRACE((one.where + QStringLiteral(": ") + one.text).toStdString());
            if (isData(one))
                continue;
            EXPECT_TRUE(isAny(one.text, expected))
                << "a text the catalogue does not hold; mark it and refresh the catalogue";
            EXPECT_FALSE(isAny(one.text, wrong) && !isAny(one.text, expected))
                << "a text in the other language";
        }
    }

    bool english = false;
    QString language;
    const std::vector<Entry> entries = catalogueEntries();
};

TEST_F(Language, EnglishDesktopsGetTheCatalogueAndOthersTheSourceTexts) {
    EXPECT_EQ(language, english ? QStringLiteral("en") : QString());
    EXPECT_EQ(QCoreApplication::translate("vantreel::TForm1", "URL adresa RRS kanálu:"),
              english ? QStringLiteral("RSS feed address:")
                      : QStringLiteral("URL adresa RRS kanálu:"));
}

// The main program's three windows with their menus after a clock tick and a status text, and
// one error box.
// What the five windows with their menus and the feeds dialog show after a
// clock tick and a status text, and one error box: a feed that cannot be fetched, its box read
// while it is open.
std::vector<Shown> walkedTexts() {
    QTemporaryDir folder;
    test::ProgramWindows program(
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path()));
    // The error box is one of the texts read.
    program.services.setErrorSink({});
    const Forms &forms = program.forms;
    TForm1 &main = program.form;
    main.Time_procedure();
    main.Ne2Click(); // the feeds dialog, a window of the main window's
    std::vector<Shown> shown;
    // The browser windows are vantreel-web's, which installs the same catalogue.
    for (QWidget *window :
         std::initializer_list<QWidget *>{forms.Form1.get(), forms.Form3.get(), forms.Form2.get()})
        addWindowTexts(shown, *window);
    const TListView &list = *main.ListView1;
    addText(shown, QStringLiteral("about row"), list.model().cellText(0, 0));
    // A row whose link is no web link: the double click writes a status text.
    main.ListView1->setRows({ListRow{"x", {"y", "file:///x.html", ""}}});
    main.ListView1->selectRow(0);
    main.ListView1DblClick();
    addText(shown, QStringLiteral("status bar"), main.statusText());

    QString boxText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        boxText = box->text();
        box->accept();
    });
    main.ComboBox1->setCurrentText(QUrl::fromLocalFile(folder.filePath("none.xml")).toString());
    main.Button1->click();
    addText(shown, QStringLiteral("error box"), boxText);
    return shown;
}

[[nodiscard]] QString textAt(const std::vector<Shown> &shown, const QString &where) {
    for (const Shown &one : shown)
        if (one.where == where)
            return one.text;
    return {};
}

TEST_F(Language, EveryWindowMenuAndErrorBoxSpeaksOneLanguage) {
    const std::vector<Shown> shown = walkedTexts();
    EXPECT_EQ(textAt(shown, QStringLiteral("error box")),
              english ? QStringLiteral("Connection error") : QStringLiteral("Chyba připojení!!"));
    EXPECT_TRUE(textAt(shown, QStringLiteral("Label2"))
                    .startsWith(english ? QStringLiteral("Date: ") : QStringLiteral("Datum: ")));

    ASSERT_GT(shown.size(), 60u);
    expectInOneLanguage(shown);
    const auto has = [&](const QString &text) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const Shown &one) { return test::shownCaption(one.text) == text; });
    };
    // A few that read differently in the two, so the walk is known to reach them (a menu's
    // as it reads, without the marker of its underlined letter).
    for (const auto &[source, translated] : {
             std::pair{"Titulek", "Title"},
             std::pair{"US - analysys", "US - analysis"},
             std::pair{"Economic event panel - in GTM times",
                       "Economic event panel - in GMT times"},
             std::pair{"Autor:", "Author:"},
         })
        EXPECT_TRUE(has(QString::fromUtf8(english ? translated : source))) << source;
}

// Even a text that reads the same in every language goes through the catalogue.
TEST_F(Language, EveryTextTheWindowsShowPassesThroughTheCatalogue) {
    TearDown(); // the catalogue of the desktop's language
    test::BracketingTranslator bracketing;
    QCoreApplication::installTranslator(&bracketing);
    const std::vector<Shown> shown = walkedTexts();
    QCoreApplication::removeTranslator(&bracketing);

    ASSERT_GT(shown.size(), 60u);
    for (const Shown &one : shown) {
        SCOPED_TRACE((one.where + QStringLiteral(": ") + one.text).toStdString());
        const bool passed = one.text.contains(u'\u2039') && one.text.contains(u'\u203a');
        EXPECT_TRUE(passed || isData(one)) << "a text that does not pass through the catalogue";
    }
}

// What the calendar import writes and the script command shows and copies.
struct WrittenData {
    QByteArray page;
    QByteArray table;
    QByteArray selectedTexts;
    QString script;
    QString copied;
    QString chartTimeCaption;
    QStringList errors;
};

WrittenData runCalendarAndScript() {
    test::LocalHttpServer server;
    QTemporaryDir folder;
    test::ProgramWindows program(test::settingsFor(server.baseUrl(), folder.path()));
    const Forms &forms = program.forms;
    WrittenData written;
    const auto contentOf = [&](const char *name) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    TForm1 &main = *forms.Form1;
    TMemo &memo = *forms.Form3->Memo1;
    // "data.txt" is gone once the command returns; read it when the script goes in.
    QObject::connect(&memo, &QPlainTextEdit::textChanged,
                     [&] { written.selectedTexts = contentOf("data.txt"); });

    server.addRoute(
        test::calendarTarget, 200,
        test::calendarPage({test::headingRow,
                            {"1/12/2006", "13:30", "US", "Retail Sales", "0.5%", "0.3%"},
                            {"1/12/2006", "14:00", "UK", "GDP", "1", "2"}}));
    main.Ec1->trigger();
    written.page = contentOf("calendar.html");
    written.table = contentOf("local2.html");
    main.ComboBox2->setEditText(QStringLiteral("1/12/2006"));
    main.ComboBox3->setCurrentIndex(0);
    // A chart time that names its zone in the script; choosing it writes the script.
    forms.Form3->chartTimeBox->setCurrentIndex(1);
    written.chartTimeCaption = forms.Form3->chartTimeBox->currentText();
    written.script = memo.text();
    memo.copy();
    written.copied = QApplication::clipboard()->text();
    written.errors = program.errors.messages;
    return written;
}

TEST_F(Language, FilesTheScriptAndTheClipboardKeepTheirWordsInEveryLanguage) {
    const WrittenData asToday = runCalendarAndScript();
    test::BracketingTranslator bracketing;
    QCoreApplication::installTranslator(&bracketing);
    const WrittenData translated = runCalendarAndScript();
    QCoreApplication::removeTranslator(&bracketing);

    EXPECT_TRUE(asToday.errors.isEmpty()) << asToday.errors.join(u'\n').toStdString();
    EXPECT_TRUE(translated.errors.isEmpty()) << translated.errors.join(u'\n').toStdString();
    EXPECT_TRUE(asToday.script.contains(QStringLiteral("New York (EST/EDT)")));
    // The box shows its caption through the catalogue; the script names the zone as it is.
    EXPECT_EQ(translated.chartTimeCaption, QStringLiteral("\u2039New York (EST/EDT)\u203a"));
    EXPECT_EQ(translated.page, asToday.page);
    EXPECT_EQ(translated.table, asToday.table);
    EXPECT_EQ(translated.selectedTexts, asToday.selectedTexts);
    EXPECT_EQ(translated.script.toStdString(), asToday.script.toStdString());
    EXPECT_EQ(translated.copied.toStdString(), asToday.script.toStdString());
}

} // namespace
} // namespace vantreel
