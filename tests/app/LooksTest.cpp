#include "app/DayStrip.h"
#include "app/ImpactMarks.h"
#include "app/TForm3.h"
#include "platform/ElidingLabel.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPalette>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// A light palette (the style's own) and two dark ones as desktop themes set
// them: one with a stripe colour of its own, one whose AlternateBase is Base.
QPalette darkPalette(const QColor &alternateBase) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    palette.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, alternateBase);
    palette.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    palette.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

struct NamedPalette {
    const char *name;
    QPalette palette;
};

QList<NamedPalette> themes() {
    return {{"light", QApplication::style()->standardPalette()},
            {"dark", darkPalette(QColor(0x23, 0x26, 0x29))},
            {"dark, AlternateBase as Base", darkPalette(QColor(0x1b, 0x1e, 0x20))}};
}

// The colours of a cell as drawn, with how often each appears.
QMap<QRgb, int> coloursIn(const QImage &image, const QRect &cell) {
    QMap<QRgb, int> counts;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

// A cell's background: its most frequent colour.
QColor backgroundOf(const QMap<QRgb, int> &colours) {
    QRgb background = colours.firstKey();
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > colours[background])
            background = it.key();
    return QColor(background);
}

// The contrast of a cell's text as drawn: the pixel that stands out most from
// the background (a glyph's stem, drawn in the full text colour).
double textContrast(const QMap<QRgb, int> &colours) {
    const QColor background = backgroundOf(colours);
    double best = 1;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        best = std::max(best, contrastRatio(background, QColor(it.key())));
    return best;
}

// The impact mark of a cell as drawn: its most colourful pixel of a warm hue
// (red to yellow), the one whose channels lie furthest apart. Text,
// backgrounds and these themes' highlights are greys or blues.
QColor markIn(const QMap<QRgb, int> &colours) {
    const auto chroma = [](QRgb pixel) {
        const int hue = QColor(pixel).hslHue();
        const bool warm = hue >= 0 && (hue <= 70 || hue >= 330);
        return warm ? std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                          std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)})
                    : 0;
    };
    QRgb mark = colours.firstKey();
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (chroma(it.key()) > chroma(mark))
            mark = it.key();
    return QColor(mark);
}

class Looks : public testing::Test {
protected:
    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    Forms &forms = program.forms;
    TForm1 &form = program.form;
    TForm2 &panel = *forms.Form2;
};

// Text and impact marks alike stand out from every row at 4.5:1.
TEST_F(Looks, EveryRowIsReadableInLightAndDarkThemes) {
    const ListRows rows(6, ListRow{"13:30", {"1/12/2006", "US", "Retail Sales", "0.5%", "0.3%"}});
    using enum EventImpact;
    const std::vector<RowMark> marks = impactMarks({High, Medium, Low, High, Medium, Low});
    for (const NamedPalette &theme : themes()) {
        SCOPED_TRACE(theme.name);
        for (QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&panel)}) {
            TListView *list = window == &form ? form.ListView1 : panel.ListView2;
            SCOPED_TRACE(list->objectName().toStdString());
            window->setPalette(theme.palette);
            list->setRows(rows);
            list->setRowMarks(marks);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // No row is current: the style's focus shading is not the list's colours.
            list->selectionModel()->clearCurrentIndex();

            const QImage drawn = list->viewport()->grab().toImage();
            for (int row = 0; row < list->rowCount(); ++row) {
                SCOPED_TRACE(row);
                const QRect text = list->visualRect(list->model().index(row, 3));
                EXPECT_GE(textContrast(coloursIn(drawn, text)), 4.5);
                const QMap<QRgb, int> first =
                    coloursIn(drawn, list->visualRect(list->model().index(row, 0)));
                const QColor mark = markIn(first);
                EXPECT_GT(mark.hslSaturationF(), 0.3) << "no mark drawn";
                EXPECT_GE(contrastRatio(mark, backgroundOf(first)), 4.5)
                    << mark.name().toStdString() << " on "
                    << backgroundOf(first).name().toStdString();
            }
            // The stripes are there: even and odd rows differ.
            const QRect even = list->visualRect(list->model().index(0, 3));
            const QRect odd = list->visualRect(list->model().index(1, 3));
            EXPECT_NE(drawn.pixel(even.right() - 1, even.center().y()),
                      drawn.pixel(odd.right() - 1, odd.center().y()));

            // A selected row's mark stands out from the highlight as well.
            list->selectRow(2);
            const QMap<QRgb, int> selected = coloursIn(list->viewport()->grab().toImage(),
                                                       list->visualRect(list->model().index(2, 0)));
            EXPECT_GE(contrastRatio(markIn(selected), backgroundOf(selected)), 4.5);
            list->clearSelection();
        }
    }
}

// A headline with a watched word stands apart from both kinds of row and keeps its text
// readable at 4.5:1 in either theme.
TEST(WatchedRowLooks, StandApartAndStayReadableInLightAndDarkThemes) {
    for (const NamedPalette &theme : themes()) {
        SCOPED_TRACE(theme.name);
        ItemCanvas watched;
        markWatchedRow(theme.palette, watched);
        EXPECT_GE(contrastRatio(watched.fontColor, watched.brushColor), 4.5);
        EXPECT_NE(watched.brushColor, theme.palette.color(QPalette::Base));
        EXPECT_NE(watched.brushColor, stripeColor(theme.palette));
    }
}

// The day strip's ticks take the impact colours too, and stand out from the
// strip at 4.5:1 in either theme.
TEST_F(Looks, DayStripTicksAreReadableInLightAndDarkThemes) {
    using enum EventImpact;
    std::vector<DayStrip::Tick> ticks;
    for (const auto &[minute, impact] : {std::pair{120, High}, {600, Medium}, {1100, Low}})
        ticks.push_back(
            {DayTick{0, minute, "US", "Retail Sales", "", ""}, "US", "", impactColour(impact), ""});
    for (const NamedPalette &theme : themes()) {
        SCOPED_TRACE(theme.name);
        DayStrip strip;
        strip.setPalette(theme.palette);
        strip.setDay(QDate(2027, 1, 12), ticks);
        strip.resize(600, strip.sizeHint().height());
        const QImage drawn = strip.grab().toImage();
        const QColor base = theme.palette.color(QPalette::Base);
        for (int i = 0; i < int(ticks.size()); ++i) {
            SCOPED_TRACE(i);
            const QColor tick = markIn(coloursIn(drawn, strip.tickRect(i)));
            EXPECT_GE(contrastRatio(tick, base), 4.5)
                << tick.name().toStdString() << " on " << base.name().toStdString();
        }
    }
}

TEST(ContrastRatio, FollowsTheGuidelinesFormula) {
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xff, 0x00, 0x00), Qt::white), 4.00, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
}

// Dates and times as feeds and calendars write them; the lists were built
// without knowing these.
const ListRows mainListRows = {
    {"13:30", {"12/30/2026", "US", "Non-Farm Employment Change", "180K", "175K"}},
    {"Rates held", {"Held", "http://desk.example/rates", "Thu, 22 Oct 2026 18:45:00 +0200"}},
    {"Oil", {"Up", "http://desk.example/oil", "Mon, 28 Dec 2026 08:00:00 GMT"}},
};
const ListRows panelRows = {
    {"12/30/2026", {"23:45", "US", "Non-Farm Employment Change", "180K", "175K"}},
    {"11/28/2026", {"08:30", "EU", "Retail Sales", "0.4%", "-0.1%"}},
};

// The width the list's delegate asks for the column's widest cell.
int widestCell(const TListView &list, int column) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    // As the view asks: icons (the row marks) no larger than its icon size.
    const int icon = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
    option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(icon, icon);
    int widest = 0;
    for (int row = 0; row < list.rowCount(); ++row)
        widest = std::max(
            widest, list.itemDelegate()->sizeHint(option, list.model().index(row, column)).width());
    return widest;
}

// Each column shows its caption whole, and the columns of dates and times
// their longest date, beside an impact mark in the first column, in the
// list's font, growing when the font does.
TEST_F(Looks, ColumnsFitTheirCaptionsAndDates) {
    const struct {
        TListView *list;
        ListRows rows;
        QList<int> dateColumns;
    } lists[] = {
        {form.ListView1,
         mainListRows,
         {1, 3}}, // calendar dates under "Popis", feed dates under "Datum"
        {panel.ListView2, panelRows, {0, 1}}, // "Date" and "Time"
    };
    for (const int points : {0, 14}) {
        SCOPED_TRACE(points);
        for (const auto &l : lists) {
            SCOPED_TRACE(l.list->objectName().toStdString());
            if (points > 0) {
                QFont font = l.list->font();
                font.setPointSize(points);
                l.list->setFont(font);
            }
            l.list->setRows(l.rows);
            l.list->setRowMarks(
                impactMarks({EventImpact::High, EventImpact::Low, EventImpact::Medium}));
            const QHeaderView *header = l.list->header();
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int column = 0; column < header->count() - 1; ++column) {
                SCOPED_TRACE(column);
                const QString caption =
                    l.list->model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                EXPECT_GE(l.list->columnWidth(column),
                          header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
                if (l.dateColumns.contains(column)) {
                    EXPECT_GE(l.list->columnWidth(column), widestCell(*l.list, column));
                }
            }
        }
    }
}

// At the panel's own size, with headlines under a row, every caption and the dates fit
// without a scroll bar.
TEST_F(Looks, PanelColumnsFitItsDefaultWidth) {
    panel.ListView2->setRows(panelRows);
    panel.ListView2->setRowMarks(impactMarks({EventImpact::High, EventImpact::Low}));
    panel.setHeadlines({{{QStringLiteral("13:05"),
                          QStringLiteral("FX Wire"),
                          QStringLiteral("Dollar firms"),
                          {}}}});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QApplication::processEvents();
    const TListView &list = *panel.ListView2;
    const QHeaderView *header = list.header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        SCOPED_TRACE(column);
        const QString caption =
            list.model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(header->sectionSize(column),
                  header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
    }
    EXPECT_LE(header->length(), list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_GE(list.columnWidth(0) - list.indentation(), widestCell(list, 0));
}

TEST_F(Looks, TheLastColumnTakesTheRestOfTheWidth) {
    panel.resize(780, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QHeaderView *header = panel.ListView2->header();
    const int last = header->count() - 1;
    EXPECT_GT(header->sectionSize(last), 70);
    EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last),
              panel.ListView2->viewport()->width());
}

// At the window's own width a long status and a long next event both stay readable: the
// status whole, the event with its title shortened in the middle and its countdown whole.
TEST_F(Looks, StatusAndNextEventShareTheBarUncut) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString status =
        QStringLiteral("Alerts cannot be shown on the desktop: the session bus is not reachable.");
    const QString title = QStringLiteral("Federal Reserve Chair Powell Testifies before the "
                                         "Senate Banking Committee on Monetary Policy");
    form.setStatusText(status);
    form.nextEventLabel->setText(
        QStringLiteral("Next: 13:52 GMT USD %1 (High) in 13 min").arg(title), title);
    QApplication::processEvents();

    const auto *message = form.StatusBar1->findChild<QLabel *>(QStringLiteral("StatusText"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->contentsRect().width(), message->fontMetrics().horizontalAdvance(status));
    const ElidingLabel &next = *form.nextEventLabel;
    const QString shown = next.shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Next: 13:52 GMT USD F"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("y (High) in 13 min"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_GE(next.contentsRect().width(), next.fontMetrics().horizontalAdvance(shown));
    EXPECT_EQ(next.toolTip(), next.text());
    EXPECT_LE(next.geometry().right(), form.StatusBar1->width());

    // A status too long for the bar gives way to the countdown.
    form.setStatusText(status.repeated(3));
    QApplication::processEvents();
    EXPECT_TRUE(next.shownText().endsWith(QStringLiteral("(High) in 13 min")));
    EXPECT_GE(next.width(), next.fontMetrics().horizontalAdvance(next.shownText()));
    EXPECT_LE(next.geometry().right(), form.StatusBar1->width());
}

// The filter bar's buttons read as buttons: a toggle that is off has its frame as one that
// is on, and the currency menu's arrow stands beside its caption, not over it.
TEST_F(Looks, FilterBarButtonsLookLikeButtons) {
    form.filterBar->show();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        form.impactLow->setChecked(on);
        const QImage drawn = form.impactLow->grab().toImage();
        const QColor bar = form.filterBar->palette().color(QPalette::Window);
        int framePixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            framePixels += QColor(drawn.pixel(0, y)) != bar || QColor(drawn.pixel(1, y)) != bar;
        EXPECT_GT(framePixels, drawn.height() / 2);
    }

    QToolButton plain(form.filterBar);
    plain.setText(form.currencyButton->text());
    const int arrow = form.currencyButton->style()->pixelMetric(QStyle::PM_MenuButtonIndicator,
                                                                nullptr, form.currencyButton);
    EXPECT_GE(form.currencyButton->width(), plain.sizeHint().width() + arrow);
}

// The script's columns line up: every character takes one width. Measured rather than read
// from QFontInfo::fixedPitch, which some monospaced fonts (Noto Sans Mono, say) do not set.
TEST_F(Looks, ScriptWindowUsesTheSystemsFixedWidthFont) {
    const QFont font = forms.Form3->Memo1->font();
    EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("iiii"));
    for (const char *text : {"WWWW", "0000", "....", "MMMM", "    "})
        EXPECT_EQ(metrics.horizontalAdvance(QString::fromLatin1(text)), width) << text;
}

// The chart-time label keeps the usual gap to its box, though the window's own layout
// puts the script right under the row.
TEST_F(Looks, ChartTimeLabelStandsApartFromItsBox) {
    TForm3 &script = *forms.Form3;
    script.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&script));
    const int textEnd =
        script.chartTimeLabel->x() +
        script.chartTimeLabel->fontMetrics().horizontalAdvance(script.chartTimeLabel->text());
    EXPECT_GE(script.chartTimeBox->x() - textEnd, 4);
}

} // namespace
} // namespace vantreel
