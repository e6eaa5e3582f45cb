/*
 * Draws one GMT day as a horizontal axis with a labelled tick per timed event, a band of labels on
 * top for events without a time, and a dashed line for the present. setDay brings in the events
 * and derives the hour marks, the spoken description and the stacking of the labels. Painting,
 * tooltips and clicks take their boxes from the same rectangle functions, so what is seen is what
 * is hit. Those functions read label widths and levels by tick index, so placeLabels must run
 * after a change of ticks, width or font.
 */
#include "app/DayStrip.h"

#include "platform/Contrast.h"
#include "platform/PlainToolTip.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantreel {

namespace {

constexpr int minutesPerDay = 24 * 60;
// The first and last hour labels are centred on the ends of the axis and reach past them into this
// margin.
constexpr int sideMargin = 14;
constexpr int tickWidth = 3;
constexpr int labelGap = 2;
// The strip stacks labels this high at most: a crowded day (thousands of events) would
// otherwise ask for a strip, and so a panel, taller than any screen. Past it a label goes
// where it covers the fewest others.
constexpr std::size_t mostLevels = 8;

} // namespace

DayStrip::DayStrip(QWidget *parent)
    : QWidget(parent), currentTime([] { return QDateTime::currentDateTimeUtc(); }),
      minuteTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("DayStrip"));
    setAccessibleName(tr("Day at a glance"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The "now" line moves once a minute; nothing else changes by itself.
    minuteTimer->setInterval(60 * 1000);
    connect(minuteTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    minuteTimer->start();
    placeMarks();
    describe();
}

void DayStrip::setDay(const QDate &day, std::vector<Tick> ticks, std::vector<Tick> untimed) {
    shownDay = day;
    dayTicks = std::move(ticks);
    // Compared before the move below replaces the old band. Only its appearing or vanishing
    // changes the strip's height, not the number of labels in it.
    const bool bandChanged = bandTicks.empty() != untimed.empty();
    bandTicks = std::move(untimed);
    placeMarks();
    describe();
    // Needed before the next paint or mouse event, since the widths and levels still belong to the
    // previous ticks. It asks for a new layout itself if the number of levels changes.
    placeLabels();
    if (bandChanged)
        updateGeometry();
    update();
}

void DayStrip::setClock(std::function<QDateTime()> clock) {
    currentTime = std::move(clock);
    update();
}

void DayStrip::setTimeZone(const QTimeZone &shown) {
    // Only the wording of marks and description depends on the zone. Ticks stay at their GMT
    // minutes, so the labels need no new placing.
    zone = shown;
    placeMarks();
    describe();
    update();
}

QDateTime DayStrip::timeOfMinute(int minuteOfDay) const {
    // Minute 1440 is allowed and gives midnight of the next day, the end of the strip.
    return QDateTime(shownDay, QTime(0, 0), QTimeZone::utc()).addSecs(qint64(minuteOfDay) * 60);
}

void DayStrip::placeMarks() {
    marks.clear();
    // Without a valid day there is no date to convert, so the plain GMT hours 00, 03 and so on to
    // 24 serve then too.
    if (zone == QTimeZone::utc() || !shownDay.isValid()) {
        for (int hour = 0; hour <= 24; hour += 3)
            marks.push_back({hour * 60, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'))});
        return;
    }
    // The zone's whole hours within the GMT day; by quarter hours, as some zones are a half
    // or three quarters off GMT, and a change of summer time moves them within the day.
    for (int minute = 0; minute <= minutesPerDay; minute += 15) {
        const QDateTime local = timeOfMinute(minute).toTimeZone(zone);
        const QTime time = local.time();
        // At five and a half hours ahead of GMT, minute 0 is 05:30 and is passed over, while
        // minute 30 is 06:00 and gets the mark "06".
        if (time.minute() != 0 || time.second() != 0 || time.hour() % 3 != 0)
            continue;
        // Local midnight shows the date that begins there instead of "00", and its flag makes the
        // painter draw a dividing line.
        if (time.hour() == 0)
            marks.push_back({minute, local.toString(QStringLiteral("M/d")), true});
        else
            marks.push_back({minute, local.toString(QStringLiteral("HH")), false});
    }
}

void DayStrip::describe() {
    const bool gmt = zone == QTimeZone::utc();
    const QString format = QStringLiteral("M/d HH:mm");
    QString text =
        gmt ? tr("24 hours of the chosen day in GMT, one tick per event")
        : shownDay.isValid()
            ? tr("24 hours of the chosen day in local time, %1 to %2, one tick per event")
                  .arg(timeOfMinute(0).toTimeZone(zone).toString(format),
                       timeOfMinute(minutesPerDay).toTimeZone(zone).toString(format))
            : tr("24 hours of the chosen day in local time, one tick per event");
    if (!dayTicks.empty()) {
        QStringList events;
        for (const Tick &tick : dayTicks) {
            const int minute = tick.event.minuteOfDay;
            // With a valid day the time is told in the shown zone, like the hour marks; without
            // one the minute is simply counted from midnight.
            QString event = (shownDay.isValid() ? timeOfMinute(minute).toTimeZone(zone).time()
                                                : QTime(0, 0).addSecs(minute * 60))
                                .toString(QStringLiteral("HH:mm")) +
                            QLatin1Char(' ') + tick.code;
            if (!tick.markWords.isEmpty())
                event += QLatin1Char(' ') + tick.markWords;
            if (tick.headlines == 1)
                event += QLatin1Char(' ') + tr("(1 headline)");
            else if (tick.headlines > 1)
                event += QLatin1Char(' ') + tr("(%1 headlines)").arg(tick.headlines);
            events << event;
        }
        text += QStringLiteral(": ") + events.join(QStringLiteral(", "));
    }
    if (!bandTicks.empty()) {
        QStringList events;
        for (const Tick &tick : bandTicks)
            events << (tick.markWords.isEmpty() ? tick.code
                                                : tick.code + QLatin1Char(' ') + tick.markWords);
        text += QStringLiteral("; without a time: ") + events.join(QStringLiteral(", "));
    }
    setAccessibleDescription(text);
}

int DayStrip::labelHeight() const {
    return fontMetrics().height();
}

int DayStrip::labelWidth(const Tick &tick) const {
    return std::max(fontMetrics().horizontalAdvance(tick.code) + 6, 2 * tickWidth);
}

// Ticks are placed from left to right; each label takes the lowest level
// where it clears the labels already there.
void DayStrip::placeLabels() {
    // Indices are sorted, not the ticks, because widths, levels and hits all refer to positions in
    // dayTicks. The stable sort lets events of the same minute keep their given order, so the
    // earlier one takes the lower level.
    std::vector<int> order(dayTicks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return dayTicks[std::size_t(a)].event.minuteOfDay <
               dayTicks[std::size_t(b)].event.minuteOfDay;
    });
    labelLevels.assign(dayTicks.size(), 0);
    // Measured once here: the label boxes are asked for many times per paint.
    labelWidths.clear();
    labelWidths.reserve(dayTicks.size());
    QHash<QString, int> widthOfCode; // a day holds few codes
    for (const Tick &tick : dayTicks) {
        auto known = widthOfCode.find(tick.code);
        if (known == widthOfCode.end())
            known = widthOfCode.insert(tick.code, labelWidth(tick));
        labelWidths.push_back(*known);
    }
    // Holds the right edge of the last label on each level. Labels 30 wide centred at 100, 100 and
    // 140 start at 85, 85 and 125: the first takes level 0 up to 115, the second collides and
    // opens level 1, and the third clears 115 plus the gap and returns to level 0.
    std::vector<int> rightEdges;
    for (const int i : order) {
        const Tick &tick = dayTicks[std::size_t(i)];
        const int width = labelWidths[std::size_t(i)];
        const int left = xOfMinute(tick.event.minuteOfDay) - width / 2;
        std::size_t level = 0;
        while (level < rightEdges.size() && rightEdges[level] + labelGap > left)
            ++level;
        // The levels never exceed the cap, so reaching it means that all of them are taken here.
        // The label then goes to the level whose right edge lies furthest left. This test must
        // come before the one that opens a new level.
        if (level == mostLevels)
            level = std::size_t(std::min_element(rightEdges.begin(), rightEdges.end()) -
                                rightEdges.begin());
        else if (level == rightEdges.size())
            rightEdges.push_back(0);
        rightEdges[level] = left + width;
        labelLevels[std::size_t(i)] = int(level);
    }
    // A day without ticks still counts one level, so the strip keeps room for a row of labels.
    const int levels = std::max<int>(1, int(rightEdges.size()));
    // A resize comes through here as well; asking for a new layout only on a real change keeps
    // resizing and layout from setting each other off needlessly.
    if (levels != levelCount) {
        levelCount = levels;
        updateGeometry();
    }
}

int DayStrip::axisY() const {
    // Measured from the bottom: the hour labels start 4 pixels under the axis and end at the lower
    // edge.
    return height() - labelHeight() - 4;
}

QSize DayStrip::minimumSizeHint() const {
    // The hour labels under the axis, the stacked tick labels and a short line above it.
    return {24 * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 2 * sideMargin,
            (levelCount + 1) * (labelHeight() + labelGap) + 14 + bandHeight()};
}

int DayStrip::bandHeight() const {
    return bandTicks.empty() ? 0 : labelHeight() + 2 * labelGap;
}

// The band's labels stand side by side from the left, in row order.
QRect DayStrip::bandRect(int index) const {
    // Each left edge is the sum of the widths and gaps before it, so the index must be one of
    // bandTicks.
    int left = sideMargin;
    for (int i = 0; i < index; ++i)
        left += labelWidth(bandTicks.at(std::size_t(i))) + labelGap;
    return {left, labelGap, labelWidth(bandTicks.at(std::size_t(index))), labelHeight()};
}

int DayStrip::bandAt(const QPoint &point) const {
    for (int i = 0; i < int(bandTicks.size()); ++i)
        if (bandRect(i).contains(point))
            return i;
    return -1;
}

QSize DayStrip::sizeHint() const {
    return {600, minimumSizeHint().height()};
}

int DayStrip::xOfMinute(int minuteOfDay) const {
    const int span = width() - 2 * sideMargin;
    // Multiplies before dividing, as the integer quotient of minute and day would be 0 up to the
    // last minute. At a width of 600 the span is 572, and minute 720 lands at 14 + 286 = 300.
    return sideMargin + span * minuteOfDay / minutesPerDay;
}

std::optional<int> DayStrip::nowX() const {
    if (!shownDay.isValid())
        return std::nullopt;
    // secsTo compares instants, so the clock may answer in any zone. The range is half open:
    // second 86400 already belongs to the next day and shows no line.
    const qint64 seconds = timeOfMinute(0).secsTo(currentTime());
    if (seconds < 0 || seconds >= qint64(minutesPerDay) * 60)
        return std::nullopt;
    return xOfMinute(int(seconds / 60));
}

QRect DayStrip::tickRect(int index) const {
    const Tick &tick = dayTicks.at(std::size_t(index));
    const int width = labelWidths.at(std::size_t(index));
    // Level 0 is the lowest row, and higher levels go up from there. With labels 16 high, two
    // levels and no band, the least height is 3 * 18 + 14 = 68 and the axis lies at 48, so level 1
    // starts at 48 - 8 - 36 = 4. The box reaches down to the axis and so includes the tick's line.
    const int top =
        axisY() - 8 - (labelLevels.at(std::size_t(index)) + 1) * (labelHeight() + labelGap);
    return {xOfMinute(tick.event.minuteOfDay) - width / 2, top, width, axisY() - top};
}

QRect DayStrip::labelRect(int index) const {
    const QRect box = tickRect(index);
    return {box.left(), box.top(), box.width(), labelHeight()};
}

QColor DayStrip::colourOf(const Tick &tick) const {
    // An impact's colour, made to stand out from the strip in light and dark palettes alike.
    return tick.colour.isValid() ? readableColourOf(tick).readable
                                 : palette().color(QPalette::Highlight);
}

const DayStrip::ReadableColour &DayStrip::readableColourOf(const Tick &tick) const {
    const QColor &base = palette().color(QPalette::Base);
    // The strip's own colour is part of the key, so after a palette change the old entries no
    // longer match and a new colour is worked out.
    for (const ReadableColour &known : readableColours)
        if (known.colour == tick.colour.rgba() && known.base == base.rgba())
            return known;
    // Emptying the store keeps it small, but ends the life of references handed out earlier: use
    // the result before calling this again.
    if (readableColours.size() >= 16)
        readableColours.clear();
    const QColor readable = readableOn(tick.colour, base);
    readableColours.push_back({tick.colour.rgba(), base.rgba(), readable, textColourOn(readable)});
    return readableColours.back();
}

int DayStrip::tickAt(const QPoint &point) const {
    // Labels never overlap, but the lines of lower labels pass through higher
    // ones' boxes: a label wins over a line.
    int lineHit = -1;
    for (int i = 0; i < int(dayTicks.size()); ++i) {
        const QRect box = tickRect(i);
        if (!box.contains(point))
            continue;
        if (labelRect(i).contains(point))
            return i;
        const int x = xOfMinute(dayTicks[std::size_t(i)].event.minuteOfDay);
        // Accepts 3 pixels to either side, as the line itself is only 3 wide. The search goes on
        // after a hit, because a later tick's label may still contain the point.
        if (std::abs(point.x() - x) <= tickWidth)
            lineHit = i;
    }
    return lineHit;
}

bool DayStrip::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The band is asked first, as it is for clicks, so both agree on which event lies under
        // the pointer.
        if (const int inBand = bandAt(help->pos()); inBand >= 0) {
            showPlainToolTip(help->globalPos(), bandTicks[std::size_t(inBand)].toolTip, this,
                             bandRect(inBand));
            return true;
        }
        const int index = tickAt(help->pos());
        if (index < 0)
            QToolTip::hideText();
        else
            showPlainToolTip(help->globalPos(), dayTicks[std::size_t(index)].toolTip, this,
                             tickRect(index));
        return true;
    }
    const bool handled = QWidget::event(event);
    // Label widths, and with them the levels, were measured in the old font.
    if (event->type() == QEvent::FontChange)
        placeLabels();
    return handled;
}

void DayStrip::mousePressEvent(QMouseEvent *event) {
    const QPoint point = event->position().toPoint();
    const int inBand = bandAt(point);
    const int index = tickAt(point);
    // The signal carries the event's row, not its index in the strip. Both hits are found before
    // it is sent and no tick is read afterwards, so a receiver may set a new day at once.
    if (event->button() == Qt::LeftButton && inBand >= 0)
        emit tickClicked(bandTicks[std::size_t(inBand)].event.row);
    else if (event->button() == Qt::LeftButton && index >= 0)
        emit tickClicked(dayTicks[std::size_t(index)].event.row);
    QWidget::mousePressEvent(event);
}

void DayStrip::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The widget already has its new width here, and the distances between ticks, hence the
    // collisions of their labels, depend on it.
    placeLabels();
}

void DayStrip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    const int axis = axisY();

    // The axis, with a mark and a label every three hours; a local midnight divides the
    // strip from top to axis.
    for (const HourMark &mark : marks)
        if (mark.dayStart) {
            const int x = xOfMinute(mark.minuteOfDay);
            painter.setPen(QPen(colours.color(QPalette::Mid), 1));
            // Starts below the band, whose labels have no place in time.
            painter.drawLine(x, 2 + bandHeight(), x, axis);
        }
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(xOfMinute(0), axis, xOfMinute(minutesPerDay), axis);
    for (const HourMark &mark : marks) {
        const int x = xOfMinute(mark.minuteOfDay);
        painter.drawLine(x, axis, x, axis + 3);
        const QString &label = mark.label;
        const int width = fontMetrics().horizontalAdvance(label) + 4;
        painter.drawText(QRect(x - width / 2, axis + 4, width, labelHeight()), Qt::AlignCenter,
                         label);
    }

    // Lines first, so that no line crosses a label stacked over it.
    for (int i = 0; i < int(dayTicks.size()); ++i) {
        const QRect label = labelRect(i);
        const int x = xOfMinute(dayTicks[std::size_t(i)].event.minuteOfDay);
        // Runs from the label's last pixel row to just above the axis, leaving the axis line
        // itself uncovered.
        painter.fillRect(QRect(x - tickWidth / 2, label.bottom(), tickWidth, axis - label.bottom()),
                         colourOf(dayTicks[std::size_t(i)]));
    }
    // Each code is laid out once per paint: a crowded day repeats a few codes many times.
    QHash<QString, QStaticText> laidOut;
    const auto paintLabel = [&](const Tick &tick, const QRect &label) {
        painter.fillRect(label, colourOf(tick));
        // A tick without a colour of its own is filled with the palette's highlight, so its text
        // takes the colour that belongs to that.
        painter.setPen(tick.colour.isValid() ? readableColourOf(tick).text
                                             : colours.color(QPalette::HighlightedText));
        auto text = laidOut.find(tick.code);
        if (text == laidOut.end()) {
            QStaticText code(tick.code);
            // Keeps a code with markup characters from being read as rich text.
            code.setTextFormat(Qt::PlainText);
            // Laid out in the widget's font now, so that the size used for centring below fits
            // what is drawn.
            code.prepare(QTransform(), font());
            text = laidOut.insert(tick.code, code);
        }
        const QPointF centre = QRectF(label).center();
        painter.drawStaticText(
            QPointF(centre.x() - text->size().width() / 2, centre.y() - text->size().height() / 2),
            *text);
    };
    for (int i = 0; i < int(dayTicks.size()); ++i)
        paintLabel(dayTicks[std::size_t(i)], labelRect(i));
    for (int i = 0; i < int(bandTicks.size()); ++i)
        paintLabel(bandTicks[std::size_t(i)], bandRect(i));

    // A dot per headline under its event's tick, in a row centred on the tick; a few at
    // most, the tooltip has them all.
    constexpr int mostDots = 5;
    constexpr int dotSpacing = 4;
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Tick &tick : dayTicks) {
        const int dots = std::min(tick.headlines, mostDots);
        // Half the row's length is taken off to centre it: 7 headlines give 5 dots, from 8 pixels
        // left of the tick to 8 pixels right. Without headlines the loop below draws nothing.
        const int x = xOfMinute(tick.event.minuteOfDay) - (dots - 1) * dotSpacing / 2;
        painter.setBrush(colourOf(tick));
        for (int dot = 0; dot < dots; ++dot)
            painter.drawEllipse(QPointF(x + dot * dotSpacing, axis + 6.5), 1.6, 1.6);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Drawn last, so the present stays visible over ticks and labels; on any other day there is no
    // line.
    if (const std::optional<int> x = nowX()) {
        painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DashLine));
        painter.drawLine(*x, 2 + bandHeight(), *x, axis);
    }
}

} // namespace vantreel
