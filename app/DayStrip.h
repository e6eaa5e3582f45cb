#pragma once

#include "calendar/DayTicks.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace vantreel {

// The chosen day at a glance: a 24-hour strip with an hour mark every three hours and
// one tick per event, labelled with its country code. The strip always spans the chosen
// day in GMT, the day the list's rows give; in another zone its marks read that zone's
// hours, and the local midnight within the span is labelled with the new day's date and
// divides the strip, so events on either side of it read as on two local days. Labels
// that would overlap, those of events at the same minute among them, stack, eight
// high at most.
// Events without a clock time (holidays, "All Day", "Tentative") stand in a
// band above the hours, one label each. A tick's or label's tooltip tells the
// event, a click on it asks for its row. Small dots under a tick count the
// headlines beside its event. When the day is today a line marks the current time.
class DayStrip : public QWidget {
    Q_OBJECT
public:
    // An event with its texts decoded for display.
    struct Tick {
        DayTick event;
        QString code;
        QString toolTip;
        QColor colour;     // invalid: the palette's highlight
        QString markWords; // what the colour stands for, if anything
        int headlines = 0; // headlines beside the event, a dot each under the tick
    };

    explicit DayStrip(QWidget *parent = nullptr);

    // untimed: the band's events; each tick's code is its label there.
    void setDay(const QDate &day, std::vector<Tick> ticks, std::vector<Tick> untimed = {});
    [[nodiscard]] const std::vector<Tick> &ticks() const { return dayTicks; }
    [[nodiscard]] const std::vector<Tick> &untimedTicks() const { return bandTicks; }
    [[nodiscard]] const QDate &day() const { return shownDay; }

    // Where the tick of the given index stands: its label and its line down to the axis.
    [[nodiscard]] QRect tickRect(int index) const;
    // Where the band's label of the given index stands.
    [[nodiscard]] QRect bandRect(int index) const;
    // The x of a minute of the day (GMT) on the strip.
    [[nodiscard]] int xOfMinute(int minuteOfDay) const;

    // A mark on the axis: where it stands (a minute of the GMT day) and its label, the
    // hour in the strip's zone or, at a local midnight, the date of the day it begins.
    struct HourMark {
        int minuteOfDay = 0;
        QString label;
        bool dayStart = false;

        friend bool operator==(const HourMark &, const HourMark &) = default;
    };
    [[nodiscard]] const std::vector<HourMark> &hourMarks() const { return marks; }

    // The current time, UTC; tests fix it.
    void setClock(std::function<QDateTime()> clock);
    // The zone of the strip's hours; GMT unless told otherwise. The ticks stay at their
    // GMT minutes.
    void setTimeZone(const QTimeZone &zone);
    // The x of the "now" line, or nothing when the day is not today.
    [[nodiscard]] std::optional<int> nowX() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void tickClicked(int row);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLabels();
    void placeMarks();
    [[nodiscard]] QDateTime timeOfMinute(int minuteOfDay) const;
    void describe();
    [[nodiscard]] int tickAt(const QPoint &point) const;
    [[nodiscard]] int bandAt(const QPoint &point) const;
    [[nodiscard]] int bandHeight() const;
    [[nodiscard]] QRect labelRect(int index) const;
    [[nodiscard]] QColor colourOf(const Tick &tick) const;
    [[nodiscard]] int axisY() const;
    [[nodiscard]] int labelHeight() const;
    [[nodiscard]] int labelWidth(const Tick &tick) const;

    QDate shownDay;
    std::vector<Tick> dayTicks;
    std::vector<Tick> bandTicks;
    std::vector<HourMark> marks;
    std::vector<int> labelLevels; // per tick: 0 next to the axis, 1 above it, ...
    std::vector<int> labelWidths; // per tick, in the current font
    // The readable colours found so far, by impact colour and background: a paint asks
    // for each tick's colour a few times, and a day holds few colours.
    struct ReadableColour {
        QRgb colour;
        QRgb base;
        QColor readable;
        QColor text; // the text readable on it
    };
    [[nodiscard]] const ReadableColour &readableColourOf(const Tick &tick) const;
    mutable std::vector<ReadableColour> readableColours;
    int levelCount = 1;
    std::function<QDateTime()> currentTime;
    QTimeZone zone = QTimeZone::utc();
    QTimer *minuteTimer;
};

} // namespace vantreel
