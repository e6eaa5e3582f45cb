/*
 * Links feed headlines with calendar events in both directions. A shown feed's rows get marks for
 * nearby events, and the event panel gets the headlines near each of its events. rememberHeadlines
 * stores the shown feed in feedHeadlines, which panelHeadlines completes from the cache before it
 * matches. Both directions share one currency tagger, the pair in ComboBox3 and the time window
 * from the settings file.
 */
#include "app/CalendarCommands.h"
#include "app/CalendarTexts.h"
#include "app/Forms.h"
#include "app/HeadlineChoices.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/UserFeeds.h"
#include "platform/Services.h"

#include <QComboBox>

namespace vantreel {

// Only the address is kept, so allForms must outlive its use here. openPage and Cs1Click follow
// the pointer unchecked, so this has to be called before them.
void TForm1::setForms(Forms &allForms) {
    forms = &allForms;
}

void TForm1::connectPanelHeadlines(TForm2 &panel) {
    connect(&panel, &TForm2::headlineChosen, this, [this](const QString &link) {
        runReported(
            services, [&] { openWebLink(link); }, this);
    });
}

void TForm1::connectHeadlines() {
    connect(ComboBox3, &QComboBox::currentTextChanged, this, [this] { markNearbyEvents(); });
}

// Loaded on first use and then kept, so tagging many rows does not load it again for each one.
const CurrencyTagger &TForm1::currencyTagger() {
    if (!tagger)
        tagger = loadCurrencyTagger(services.settingsFile());
    return *tagger;
}

void TForm1::rememberHeadlines() {
    // The entries in the feed's order, the first the feed's own row; the cache keeps them
    // for the next run.
    known.headlines.clear();
    for (std::size_t at = 1; at < entries.size(); ++at)
        known.headlines.push_back(entries[at].row);
    // Kept so that panelHeadlines can include this feed even when it is not among the user's own.
    lastFeedAddress = feedAddress(shownFeedUrl);
    feedHeadlines.setFeed(lastFeedAddress, shownFeedName, known.headlines, currencyTagger());
}

void TForm1::markNearbyEvents() {
    // Only the news rows of the feed the list shows, once a calendar has been shown.
    if (calendarShown || entries.empty() || lastEvents.events.empty() ||
        ListView1->rowCount() != int(entries.size()))
        return;
    // Marks are matched to rows by position, hence the row count check above.
    ListView1->setRowMarks(nearbyMarks());
}

std::vector<RowMark> TForm1::nearbyMarks() {
    if (lastEvents.events.empty())
        return {};
    const PairCodes codes = pairCodesOfText(ComboBox3->currentText().toStdString());
    std::vector<const ImportedEvent *> events;
    for (const ImportedEvent &event : lastEvents.events)
        events.push_back(&event);
    const HeadlineWindow window = loadHeadlineWindow(services.settingsFile());
    // The rows in the list's order, which a sort by date changes.
    std::vector<RowMark> marks;
    for (const FeedEntry &entry : entries) {
        // An entry without a nearby event still gets an empty mark; skipping it would shift the
        // marks of the rows after it.
        const auto nearby =
            nearbyEventOf(taggedOf(entry.row, currencyTagger()), events, codes, window);
        marks.push_back(
            {QColor(), nearby ? nearbyEventText(*nearby, eventsEncoding()) : QString()});
    }
    return marks;
}

std::vector<std::vector<TForm2::Headline>>
TForm1::panelHeadlines(const std::vector<std::size_t> &taken) {
    std::vector<const ImportedEvent *> events;
    // The positions refer to lastEvents.events, and at() throws if one is out of range. The
    // pointers hold only while that list is unchanged.
    for (const std::size_t event : taken)
        events.push_back(&lastEvents.events.at(event));
    if (events.empty())
        return {};
    // A feed of the user's not loaded in this run has its last load's entries in the cache.
    QStringList addresses;
    for (const FeedSubscription &feed : userFeeds(services.settingsFile())) {
        const QString address = QString::fromStdString(feed.address);
        addresses << address;
        // A feed loaded in this run is not replaced by its cached entries.
        if (feedHeadlines.holds(address))
            continue;
        const KnownEntries cached = readKnownEntries(address);
        if (cached.found)
            feedHeadlines.setFeed(address, QString::fromStdString(feed.name), cached.headlines,
                                  currencyTagger());
    }
    addresses << lastFeedAddress;
    const std::vector<FeedHeadline> headlines = feedHeadlines.of(addresses);
    // Built in step with headlines, so a position found in tagged also picks the feed name, title
    // and link there.
    std::vector<TaggedHeadline> tagged;
    for (const FeedHeadline &headline : headlines)
        tagged.push_back(headline.tagged);
    const PairCodes codes = pairCodesOfText(ComboBox3->currentText().toStdString());
    const auto found = headlinesOfEvents(events, tagged, pairCurrenciesOf(codes),
                                         loadHeadlineWindow(services.settingsFile()));
    std::vector<std::vector<TForm2::Headline>> shown;
    for (const std::vector<std::size_t> &ofEvent : found) {
        std::vector<TForm2::Headline> row;
        // The time is dereferenced unchecked, so headlinesOfEvents must give only headlines that
        // have one.
        for (const std::size_t at : ofEvent)
            row.push_back({clockText(*headlines[at].tagged.time, localTimes),
                           headlines[at].feedName, headlines[at].title, headlines[at].link});
        shown.push_back(std::move(row));
    }
    return shown;
}

} // namespace vantreel
