#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantreel {

// The words that name one currency in a headline: its code, its country or area, the
// demonym, its central bank and the bank's governor (feed/currency-words.txt says how the
// table is written and how its words match).
struct CurrencyWords {
    std::string code; // "USD", upper case
    std::vector<std::string> words;

    friend bool operator==(const CurrencyWords &, const CurrencyWords &) = default;
};

// The program's table, the text of feed/currency-words.txt as built into it.
[[nodiscard]] std::string_view builtInCurrencyWordsText();

// The entries of a table's text: "CODE: word, word" a line; blank lines and those
// starting with '#' are skipped, and so is a line without a ':' or whose code is not three
// ASCII letters. Words are trimmed; empty ones are dropped. Entries keep the text's order;
// a code may come more than once.
[[nodiscard]] std::vector<CurrencyWords> currencyWordsOf(std::string_view text);

// The user's words as the settings file lists them: an item "CODE: word" begins the words
// of a currency, and each item after it without a code of its own ("word") adds to them, so
// that "USD: Powell, Yellen, EUR: Lagarde" reads as two entries. Items before the first code
// are dropped.
[[nodiscard]] std::vector<CurrencyWords>
addedCurrencyWordsOf(const std::vector<std::string> &items);

// Tags texts with the currencies whose words they hold. Made once from the table and the
// user's words, then used for every headline.
class CurrencyTagger {
public:
    // The entries of one code are merged; each code is a word of its own currency, and
    // every pair of two codes ("EUR/USD", "EURUSD") a word of both.
    explicit CurrencyTagger(const std::vector<CurrencyWords> &table);

    // The codes whose words the text holds as whole words (a letter, digit or byte from
    // 128 up beside a word makes no match), letter case ignored but for words marked
    // '='; sorted, once each.
    [[nodiscard]] std::vector<std::string> currenciesOf(std::string_view text) const;
    // Those of a headline's title and description together.
    [[nodiscard]] std::vector<std::string> currenciesOf(std::string_view title,
                                                        std::string_view description) const;

    [[nodiscard]] const std::vector<std::string> &codes() const { return currencyCodes; }

private:
    struct Word {
        std::string text; // lower case unless exact
        bool exact = false;
        std::size_t currency = 0;
        std::size_t secondCurrency = 0; // a pair's other one; currency itself otherwise
    };
    void addWord(std::string_view word, std::size_t currency, std::size_t second);
    void tag(std::string_view text, std::vector<bool> &found) const;

    std::vector<std::string> currencyCodes;
    // The words by their first run of letters and digits, lower case.
    std::unordered_map<std::string, std::vector<Word>> wordsByLead;
};

} // namespace vantreel
