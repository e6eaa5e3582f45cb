/*
 * Reads tables of currency words and finds which currencies a headline names. The two parsing
 * functions turn text into entries; the tagger's constructor merges entries by code and files
 * their words under their first run of word bytes. tag then walks a text run by run, compares only
 * the words filed under that run and sets flags, which currenciesOf turns into codes. Inside the
 * tagger a currency is its index in currencyCodes, so the filed words and the flags depend on that
 * order staying as the constructor made it.
 */
#include "feed/CurrencyWords.h"

#include "common/Ascii.h"
#include "common/Text.h"

#include <algorithm>
#include <map>

namespace vantreel {

namespace {

// Letters, digits and the bytes of non-ASCII characters make up words.
bool isWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 128 || (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z');
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

std::string uppered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiUpper);
    return result;
}

bool isCode(std::string_view code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The end of the run of word bytes that starts at from, or from itself when there is none. Table
// words and headlines are both cut with it, so the keys of wordsByLead agree with the runs looked
// up.
std::size_t leadEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isWordByte(text[from]))
        ++from;
    return from;
}

} // namespace

std::vector<CurrencyWords> currencyWordsOf(std::string_view text) {
    std::vector<CurrencyWords> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On the last line end is npos, and substr then takes all that is left. The trimming also
        // removes the CR of a CR LF line end.
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (line.empty() || line.front() == '#' || colon == std::string_view::npos)
            continue;
        const std::string_view code = trimmed(line.substr(0, colon));
        if (!isCode(code))
            continue;
        CurrencyWords entry{uppered(code), {}};
        std::string_view words = line.substr(colon + 1);
        while (!words.empty()) {
            const std::size_t comma = words.find(',');
            const std::string_view word = trimmed(words.substr(0, comma));
            words = comma == std::string_view::npos ? std::string_view{} : words.substr(comma + 1);
            if (!word.empty() && word != "=")
                entry.words.emplace_back(word);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<CurrencyWords> addedCurrencyWordsOf(const std::vector<std::string> &items) {
    std::vector<CurrencyWords> entries;
    for (const std::string &item : items) {
        const std::size_t colon = item.find(':');
        // Only a currency code before the colon opens an entry; a word that merely contains a
        // colon is added to the entry before it.
        if (colon != std::string::npos &&
            isCode(trimmed(std::string_view(item).substr(0, colon)))) {
            auto entry = currencyWordsOf(item);
            entries.insert(entries.end(), entry.begin(), entry.end());
        } else if (!entries.empty() && !trimmed(item).empty() && trimmed(item) != "=") {
            entries.back().words.emplace_back(trimmed(item));
        }
    }
    return entries;
}

CurrencyTagger::CurrencyTagger(const std::vector<CurrencyWords> &table) {
    std::map<std::string, std::vector<std::string>> merged;
    for (const CurrencyWords &entry : table) {
        std::vector<std::string> &words = merged[uppered(entry.code)];
        words.insert(words.end(), entry.words.begin(), entry.words.end());
    }
    // The map is sorted by code, which gives currencyCodes, and so the results of currenciesOf,
    // their order. The next loop counts through the same map, so its index fits currencyCodes.
    for (const auto &entry : merged)
        currencyCodes.push_back(entry.first);
    std::size_t currency = 0;
    for (const auto &[code, words] : merged) {
        addWord(code, currency, currency);
        for (const std::string &word : words)
            addWord(word, currency, currency);
        ++currency;
    }
    // Both orders of a pair are added, so "EURUSD" and "USDEUR" each flag the two currencies.
    for (std::size_t first = 0; first < currencyCodes.size(); ++first)
        for (std::size_t second = 0; second < currencyCodes.size(); ++second) {
            if (first == second)
                continue;
            const std::string &a = currencyCodes[first];
            const std::string &b = currencyCodes[second];
            // "EUR/USD" holds both codes as words already; the one without the slash
            // is a word of its own.
            addWord(a + b, first, second);
        }
}

void CurrencyTagger::addWord(std::string_view word, std::size_t currency, std::size_t second) {
    // The word must not be empty here, as its first byte is read before the check below.
    const bool exact = word.front() == '=';
    if (exact)
        word.remove_prefix(1);
    // A word that does not begin with a letter or digit has no start to find.
    if (word.empty() || !isWordByte(word.front()))
        return;
    // The key is lower case even for an exact word: "=US" is kept as "US" under "us". A headline's
    // "us" therefore finds it as a candidate and is refused by the comparison in tag.
    std::string key = lowered(word.substr(0, leadEnd(word, 0)));
    wordsByLead[std::move(key)].push_back(
        {exact ? std::string(word) : lowered(word), exact, currency, second});
}

void CurrencyTagger::tag(std::string_view text, std::vector<bool> &found) const {
    // Lowering replaces byte for byte, so an offset into one string is valid in the other.
    const std::string lower = lowered(text);
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isWordByte(text[at])) {
            ++at;
            continue;
        }
        const std::size_t end = leadEnd(text, at);
        const auto candidates = wordsByLead.find(lower.substr(at, end - at));
        if (candidates != wordsByLead.end()) {
            for (const Word &word : candidates->second) {
                const std::string_view source = word.exact ? text : std::string_view(lower);
                if (source.substr(at, word.text.size()) != word.text)
                    continue;
                // The left side needs no check, as at is the start of a run. On the right, "New
                // Zealand" is refused in "New Zealander", where byte 11 is a letter; a word ending
                // in a dot, such as "U.S.", may be followed by anything.
                const std::size_t after = at + word.text.size();
                if (isWordByte(word.text.back()) && after < text.size() && isWordByte(text[after]))
                    continue;
                found[word.currency] = true;
                found[word.secondCurrency] = true;
            }
        }
        // Moves past the run only, not past a matched word, so "England" is still looked up after
        // "Bank of England" has matched.
        at = end;
    }
}

std::vector<std::string> CurrencyTagger::currenciesOf(std::string_view text) const {
    return currenciesOf(text, {});
}

std::vector<std::string> CurrencyTagger::currenciesOf(std::string_view title,
                                                      std::string_view description) const {
    std::vector<bool> found(currencyCodes.size());
    tag(title, found);
    tag(description, found);
    std::vector<std::string> codes;
    for (std::size_t currency = 0; currency < found.size(); ++currency)
        if (found[currency])
            codes.push_back(currencyCodes[currency]);
    return codes;
}

} // namespace vantreel
