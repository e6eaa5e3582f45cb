/*
 * Turns impact ratings into list marks: impactMarks pairs the colour of an impact with its words,
 * so that the rating does not rest on colour alone.
 */
#include "app/ImpactMarks.h"

#include <QCoreApplication>

namespace vantreel {

QColor impactColour(EventImpact impact) {
    switch (impact) {
    case EventImpact::High:
        return {240, 50, 50};
    case EventImpact::Medium:
        return {220, 110, 0};
    case EventImpact::Low:
        return {170, 140, 0};
    case EventImpact::Holiday:
        return {110, 140, 190};
    case EventImpact::None:
        break;
    }
    // An invalid QColor, which is not the same as black.
    return {};
}

QString impactWords(EventImpact impact) {
    switch (impact) {
    case EventImpact::High:
        return QCoreApplication::translate("vantreel", "High impact");
    case EventImpact::Medium:
        return QCoreApplication::translate("vantreel", "Medium impact");
    case EventImpact::Low:
        return QCoreApplication::translate("vantreel", "Low impact");
    case EventImpact::Holiday:
        return QCoreApplication::translate("vantreel", "Holiday");
    case EventImpact::None:
        break;
    }
    return {};
}

std::vector<RowMark> impactMarks(const std::vector<EventImpact> &impacts) {
    std::vector<RowMark> marks;
    marks.reserve(impacts.size());
    for (const EventImpact impact : impacts)
        marks.push_back(RowMark{impactColour(impact), impactWords(impact)});
    // Mark i belongs to impact i: an unrated event still gets a mark, with an invalid colour and
    // empty words, so later rows do not shift.
    return marks;
}

} // namespace vantreel
