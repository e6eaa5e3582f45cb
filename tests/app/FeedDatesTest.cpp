#include "app/FeedDates.h"

#include "app/FeedEntries.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

// The dates feeds write, read into one readable form in Prague's zone, on 2 January 2027;
// what cannot be read gives an invalid moment, which the list shows as written.
TEST(FeedDates, ReadsRfc822AndIso8601IntoOneForm) {
    const QTimeZone prague("Europe/Prague");
    const QDateTime now(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC);
    const std::pair<const char *, const char *> cases[] = {
        {"Thu, 12 Jan 2006 10:00:00 +0100", "Thu 12 Jan 2006 10:00"},
        {"Sat, 02 Jan 2027 09:30:00 GMT", "Sat 2 Jan 10:30"},
        {"Sat, 2 Jan 2027 09:30 UT", "Sat 2 Jan 10:30"},
        {"Fri, 01 Jan 2027 22:00:00 EST", "Sat 2 Jan 04:00"},
        {"Sun, 27 Jun 2027 12:00:00 PDT", "Sun 27 Jun 21:00"},
        {"Mon, 02 Jan 2027 09:30:00 -0000", "Sat 2 Jan 10:30"}, // a wrong weekday
        {"02 Jan 27 09:30:00 +0000", "Sat 2 Jan 10:30"},
        {"  Sat, 02 Jan 2027 09:30:00 +0000 ", "Sat 2 Jan 10:30"},
        {"2027-01-02T09:30:00Z", "Sat 2 Jan 10:30"},
        {"2026-12-31T23:30:00.250-05:00", "Fri 1 Jan 05:30"},
        {"2026-12-31T20:00:00+01:00", "Thu 31 Dec 2026 20:00"},
        {"yesterday", nullptr},
        {"", nullptr},
        {"Sat, 02 Jan 2027", nullptr},
        {"2027-13-45T99:00:00Z", nullptr},
    };
    for (const auto &[written, shown] : cases) {
        SCOPED_TRACE(written);
        const QDateTime moment = feedDateTime(QString::fromUtf8(written));
        if (shown == nullptr) {
            EXPECT_FALSE(moment.isValid());
            continue;
        }
        ASSERT_TRUE(moment.isValid());
        EXPECT_EQ(readableFeedDate(moment, now, prague).toStdString(), shown);
    }
}

// A watched word counts as a whole word in either letter case; a phrase as a whole.
TEST(WatchedWords, MatchWholeWordsIgnoringCase) {
    const QStringList words = {QStringLiteral("ECB"), QStringLiteral("Non-Farm"),
                               QStringLiteral(" BoJ "), QStringLiteral("rate cut")};
    const std::pair<const char *, const char *> cases[] = {
        {"ECB holds rates", "ECB"},
        {"What the ecb said", "ECB"},
        {"(ECB)", "ECB"},
        {"ECBs and ECB-like", "ECB"},
        {"ECBS meeting", ""},
        {"NECB", ""},
        {"US non-farm payrolls beat", "Non-Farm"},
        {"Nonfarm payrolls", ""},
        {"BoJ's Ueda", "BoJ"},
        {"a surprise Rate Cut", "rate cut"},
        {"rate cuts", ""},
        {"", ""},
    };
    for (const auto &[text, word] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WatchedWords(words).in(QString::fromUtf8(text)).toStdString(), word);
    }
    EXPECT_TRUE(WatchedWords({QString(), QStringLiteral(" ")}).in(QStringLiteral("ECB")).isEmpty());
}

} // namespace
} // namespace vantreel
