// Texts from outside (feeds, pages, exports, error reasons) are shown word for word wherever
// Qt would otherwise take a text that begins like HTML for markup.
#include "app/DayStrip.h"
#include "common/Errors.h"
#include "platform/ErrorReport.h"
#include "platform/ListView.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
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

// The words a label shows, as a screen reader reads them: its text as the label renders it.
QString shownWords(QLabel *label) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
    return face ? face->text(QAccessible::Name) : QString();
}

const QString markupLike = QStringLiteral("The document's root element is <html>.");
const QString reasonLike = QStringLiteral("<b>HTTP 404</b> <p>Gone</p>\nhttp://a.example/?x=<y>");

TEST(OutsideText, TheErrorBoxShowsMessageAndDetailsWordForWord) {
    const Services services{Settings{}};
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QLabel *label : box->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    shown << shownWords(label);
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    runReported(services, [] { throw Error(markupLike.toStdString(), reasonLike.toStdString()); });

    EXPECT_EQ(shown, (QStringList{markupLike, reasonLike}));
}

// The tooltip on screen, once one is shown.
QLabel *shownToolTip() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits("QTipLabel"))
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

// Asks the widget for its tooltip at point, as hovering there does.
void hover(QWidget *widget, const QPoint &point) {
    QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &help);
}

TEST(OutsideText, AListCellsTooltipShowsItsTextWordForWord) {
    TListView list;
    list.setColumns({{QStringLiteral("Titulek"), 250}, {QStringLiteral("Popis"), 200}});
    list.setRows({{"<b>Rates</b>", {reasonLike.toStdString()}}});
    list.resize(600, 200);
    list.show();

    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        QToolTip::hideText();
        hover(list.viewport(), list.visualRect(list.model().index(0, column)).center());
        QLabel *tip = shownToolTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(shownWords(tip), column == 0 ? QStringLiteral("<b>Rates</b>") : reasonLike);
    }
    QToolTip::hideText();
}

TEST(OutsideText, ADayStripTicksTooltipShowsItsTextWordForWord) {
    DayStrip strip;
    const QString tip = QStringLiteral("<h1>CPI</h1> & <i>core</i>\nForecast: <1%");
    strip.setDay(QDate(2027, 1, 12),
                 {{DayTick{0, 13 * 60 + 30, "US", "", "", ""}, "US", tip, QColor(), QString()}});
    strip.resize(600, strip.sizeHint().height());
    strip.show();

    QToolTip::hideText();
    hover(&strip, strip.tickRect(0).center());
    QLabel *shown = shownToolTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shownWords(shown), tip);
    QToolTip::hideText();
}

TEST(OutsideText, TheMainWindowsLabelsShowTheirTextsWordForWord) {
    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://<b>home</b>"), folder.path())};
    TForm1 &form = program.form;
    form.setStatusText(reasonLike);
    EXPECT_EQ(shownWords(form.Label5), QStringLiteral("Home page: http://<b>home</b>"));
    for (QLabel *label : form.findChildren<QLabel *>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(shownWords(label), label->text());
    }
}

} // namespace
} // namespace vantreel
