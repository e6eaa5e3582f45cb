/*
 * Checks the path from a plain-text word table to the currency codes a headline is tagged with.
 * Text is parsed into entries of a code and its words, a tagger is built from the entries, and the
 * tagger returns the codes whose words it finds. The tests share one tagger over the built-in
 * table, and the last one builds its own from that table plus words given by a user. Expected
 * codes are listed alphabetically, whatever their order in the headline.
 */
#include "feed/CurrencyWords.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using Codes = std::vector<std::string>;

// Built on the first call and then kept for the whole run, so the tests that share it parse the
// table once. It is handed out as const because a change made by one test would reach the others.
const CurrencyTagger &builtInTagger() {
    static const CurrencyTagger tagger(currencyWordsOf(builtInCurrencyWordsText()));
    return tagger;
}

TEST(CurrencyWords, TheTableNamesEveryCurrencyByCodeCountryBankAndGovernor) {
    const auto table = currencyWordsOf(builtInCurrencyWordsText());
    EXPECT_EQ(builtInTagger().codes(),
              (Codes{"AUD", "CAD", "CHF", "CNY", "EUR", "GBP", "JPY", "NZD", "USD"}));
    const struct {
        const char *word;
        const char *code;
    } cases[] = {
        {"United States", "USD"},
        {"American", "USD"},
        {"Fed", "USD"},
        {"FOMC", "USD"},
        {"Fed Chair", "USD"},
        {"euro area", "EUR"},
        {"eurozone", "EUR"},
        {"ECB", "EUR"},
        {"ECB President", "EUR"},
        {"BoE", "GBP"},
        {"British", "GBP"},
        {"BoJ", "JPY"},
        {"Japanese", "JPY"},
        {"SNB", "CHF"},
        {"Swiss", "CHF"},
        {"RBA", "AUD"},
        {"Australian", "AUD"},
        {"BoC", "CAD"},
        {"RBNZ", "NZD"},
        {"New Zealand", "NZD"},
        {"PBoC", "CNY"},
        {"Chinese", "CNY"},
        {"People's Bank of China", "CNY"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        // The lookup compares words exactly, case included, so it proves the spelling in the table
        // itself; the tagger check below would also pass on a word that differs in case.
        const auto entry = std::find_if(table.begin(), table.end(), [&](const CurrencyWords &e) {
            return std::find(e.words.begin(), e.words.end(), c.word) != e.words.end();
        });
        // Has to be an ASSERT: the next line dereferences the entry, which must not be the end of
        // the table.
        ASSERT_NE(entry, table.end());
        EXPECT_EQ(entry->code, c.code);
        // The space before and the full stop after put the word between two boundaries. "News: Fed
        // Chair." contains both "Fed" and "Fed Chair", yet USD must come back once.
        EXPECT_EQ(builtInTagger().currenciesOf(std::string("News: ") + c.word + "."),
                  Codes{c.code});
    }
}

TEST(CurrencyWords, ReadsEntriesAndSkipsWhatIsNoEntry) {
    // "usd" is stored as USD, blanks and the carriage return are trimmed, and the empty word
    // between two commas is dropped. DOLLAR is longer than three letters and U5D has a digit, so
    // both lines go. "EUR:" stays as an entry without words, and of "=UK,=" only "=UK" is left,
    // since a lone "=" marks no word.
    EXPECT_EQ(currencyWordsOf("# comment: no entry\n"
                              "\n"
                              "usd: Fed ,  FOMC,, Federal Reserve \r\n"
                              "no colon here\n"
                              "DOLLAR: too long a code\n"
                              "U5D: not letters\n"
                              "EUR:\n"
                              "  GBP : =UK,="),
              (std::vector<CurrencyWords>{
                  {"USD", {"Fed", "FOMC", "Federal Reserve"}}, {"EUR", {}}, {"GBP", {"=UK"}}}));
}

// A letter or digit touching the word prevents a match, also a non-ASCII one as in "ECBé", while
// an apostrophe, a hyphen or the end of the text does not. Case still counts for some words: "US
// jobs report" gives USD, but "Tell us what you think" gives nothing.
TEST(CurrencyTagger, MatchesWholeWordsIgnoringCase) {
    const struct {
        const char *text;
        Codes codes;
    } cases[] = {
        {"Fed holds rates", {"USD"}},
        {"fed HOLDS rates; the FED speaks", {"USD"}},
        {"Fedora 40 released", {}},
        {"FedEx profits", {}},
        {"The Fed's minutes", {"USD"}},
        {"ECB-watchers expect a cut", {"EUR"}},
        {"Fed2 is no word of ours", {}},
        {"Révolution ECBé", {}},
        {"ECB", {"EUR"}},
        {"Ahead of the Fed Chair's speech", {"USD"}},
        {"Bank of England holds; BoJ next", {"GBP", "JPY"}},
        {"Bank of Englandish", {}},
        {"U.S. retail sales", {"USD"}},
        {"US jobs report", {"USD"}},
        {"Tell us what you think", {}},
        {"UK inflation", {"GBP"}},
        {"Duke of Edinburgh", {}},
        {"Eurozone PMI beats", {"EUR"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(builtInTagger().currenciesOf(c.text), c.codes);
    }
}

// Six joined letters count as a pair only when they stand alone: EURUSD gives both codes, EURUSDX
// and XEURUSD none.
TEST(CurrencyTagger, PairsWrittenEitherWayNameBothCurrencies) {
    const struct {
        const char *text;
        Codes codes;
    } cases[] = {
        {"EUR/USD climbs", {"EUR", "USD"}},
        {"EURUSD climbs", {"EUR", "USD"}},
        {"eurusd climbs", {"EUR", "USD"}},
        {"USD/JPY slips", {"JPY", "USD"}},
        {"usdjpy slips", {"JPY", "USD"}},
        {"GBP-USD steady", {"GBP", "USD"}},
        {"EURUSDX index", {}},
        {"XEURUSD", {}},
        {"AUDNZD and USDCAD", {"AUD", "CAD", "NZD", "USD"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(builtInTagger().currenciesOf(c.text), c.codes);
    }
}

TEST(CurrencyTagger, TitleAndDescriptionTogetherAndWordsOfTheUser) {
    EXPECT_EQ(builtInTagger().currenciesOf("Rates on hold", "says the SNB"), Codes{"CHF"});
    // A word never runs from the title into the description.
    EXPECT_EQ(builtInTagger().currenciesOf("Bank of", "England"), Codes{});

    auto table = currencyWordsOf(builtInCurrencyWordsText());
    // An item without a code joins the code named before it, so "krona" lands under SEK. "Orphan"
    // comes before the first code and is dropped, as is the empty item.
    const auto added =
        addedCurrencyWordsOf({"Orphan", "USD: Powell", " Non-Farm Employment Change",
                              "EUR: Lagarde", "sek:Riksbank", "krona", "", "JPY: =Ueda"});
    EXPECT_EQ(added, (std::vector<CurrencyWords>{
                         {"USD", {"Powell", "Non-Farm Employment Change"}},
                         {"EUR", {"Lagarde"}},
                         {"SEK", {"Riksbank", "krona"}},
                         {"JPY", {"=Ueda"}},
                     }));
    // USD, EUR and JPY now occur twice in the table, and both entries must count: "Fed" still
    // matches next to "Powell". SEK is new, which also makes EURSEK a known pair. "=Ueda" matches
    // in its own case only.
    table.insert(table.end(), added.begin(), added.end());
    const CurrencyTagger tagger(table);
    const struct {
        const char *text;
        Codes codes;
    } cases[] = {
        {"POWELL speaks", {"USD"}},
        {"lagarde speaks", {"EUR"}},
        {"non-farm employment change beats", {"USD"}},
        {"Riksbank cuts; EURSEK jumps", {"EUR", "SEK"}},
        {"Ueda speaks", {"JPY"}},
        {"ueda speaks", {}},
        {"Fed and BoJ", {"JPY", "USD"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tagger.currenciesOf(c.text), c.codes);
    }
}

} // namespace
} // namespace vantreel
