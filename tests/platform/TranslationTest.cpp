/*
 * Covers the choice of a translation catalogue, the filling of numbered placeholders and the
 * translation of error messages when they are shown. An error keeps its source text in what(), and
 * shownMessage looks up the translation at the moment of the call, so the same error object reads
 * differently once a translator is installed. Installed translators belong to the whole
 * application, so each test removes its own before it ends.
 */
#include "platform/Translation.h"

#include "calendar/WeeklyCalendar.h"
#include "common/Errors.h"
#include "tests/support/BracketingTranslator.h"
#include "xml/XMLErrors.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// The languages are tried in order by their main part, so "en-GB" finds "en". Czech is the
// language of the source texts: reaching it first ends the search with no catalogue, even if
// English follows. A language without a catalogue, such as "de", is passed over.
TEST(Translation, TheFirstLanguageTheProgramSpeaksChoosesTheCatalogue) {
    const QStringList catalogues{QStringLiteral("en")};
    const struct {
        const char *name;
        QStringList uiLanguages;
        QString catalogue;
    } cases[] = {
        {"en_US", {"en-US", "en-Latn-US", "en"}, "en"},
        {"en_GB: no plain en", {"en-GB", "en-Latn-GB"}, "en"},
        {"letter case", {"EN-us"}, "en"},
        {"C locale", {"C"}, ""},
        {"POSIX locale", {"POSIX"}, ""},
        {"Czech: the source texts", {"cs-CZ", "cs-Latn-CZ", "cs"}, ""},
        {"Czech before English (LANGUAGE=cs:en)", {"cs", "cs-CZ", "en", "en-US"}, ""},
        {"no catalogue, nothing after it", {"de-DE", "de"}, ""},
        {"no catalogue, then English (LANGUAGE=de:en)", {"de", "de-DE", "en", "en-US"}, "en"},
        {"none at all", {}, ""},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(catalogueLanguage(one.uiLanguages, catalogues), one.catalogue);
    }
    EXPECT_EQ(catalogueLanguage({"en-US"}, {}), QString());
    EXPECT_TRUE(compiledCatalogues().contains(QStringLiteral("en")));
}

// Placeholders are replaced in a single pass. The argument "%2.1.2006" therefore keeps its own
// "%2", and "%3" stays as written when only one argument is given.
TEST(Translation, ArgumentsGoInOnceAndAsTheyAre) {
    const struct {
        const char *pattern;
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {"%1 on line %2", {"Line too long", "7"}, "Line too long on line 7"},
        {"'%1' is not a valid date", {"%2.1.2006"}, "'%2.1.2006' is not a valid date"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %3", {"a"}, "a and %3"},
        {"100% of %1%", {"x"}, "100% of x%"},
        {"%", {}, "%"},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.pattern);
        EXPECT_EQ(withArguments(one.pattern, one.arguments), one.text);
    }
}

TEST(Translation, TheReportShowsTheQtFreeCodesTextsInTheProgramsLanguage) {
    const Error weekly(weeklyStatusText(3));
    const std::runtime_error plain("* Times are listed GMT.");
    const std::runtime_error unknown("No such text in any catalogue");
    // No translator is installed yet, so the source text appears.
    EXPECT_EQ(
        shownMessage(weekly),
        QStringLiteral("* Times are listed GMT. 3 events without a valid date are not listed."));

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/vantreel_en.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(std::string(weekly.what()),
              "* Times are listed GMT. 3 events without a valid date are not listed.");
    EXPECT_EQ(
        shownMessage(weekly),
        QStringLiteral("* Times are listed in GMT. 3 events without a valid date are not listed."));
    EXPECT_EQ(shownMessage(plain), QStringLiteral("* Times are listed in GMT."));
    EXPECT_EQ(shownMessage(unknown), QStringLiteral("No such text in any catalogue"));
    QCoreApplication::removeTranslator(&english);
}

// The translator brackets each text it is asked for. A file name equal to a known text must stay
// unbracketed inside its message, while the parser's message is looked up by itself and gets an
// inner pair.
TEST(Translation, OnlyTheArgumentsMarkedAsTextsAreTranslated) {
    test::BracketingTranslator bracketing;
    QCoreApplication::installTranslator(&bracketing);
    EXPECT_EQ(shownMessage(EFOpenError("feeds/Line too long")),
              QStringLiteral("\u2039Cannot open file feeds/Line too long\u203a"));
    EXPECT_EQ(shownMessage(EParserError("Line too long", 7)),
              QStringLiteral("\u2039\u2039Line too long\u203a on line 7\u203a"));
    QCoreApplication::removeTranslator(&bracketing);
    EXPECT_EQ(shownMessage(EParserError("Line too long", 7)),
              QStringLiteral("Line too long on line 7"));
}

} // namespace
} // namespace vantreel
