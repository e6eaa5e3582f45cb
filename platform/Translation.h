#pragma once

#include "common/UserText.h"

#include <QString>
#include <QStringList>
#include <exception>

class QCoreApplication;

namespace vantreel {

// The program's texts in the desktop's language. Its source texts, the ones in
// the code, are its own mix of Czech and English; a catalogue compiled in as
// a resource (":/i18n/vantreel_LANGUAGE.qm") gives them in one language.
// Files, scripts and the clipboard are data and never pass through it.

// The languages of the catalogues compiled in ("en").
[[nodiscard]] QStringList compiledCatalogues();

// The catalogue for a list of UI languages in the order the user prefers them
// (QLocale::uiLanguages(): "en-GB", "cs-CZ", "C", ...): the language of the
// first entry that has one of catalogues. An entry of the C/POSIX locale or in
// Czech, whose texts are the source texts, ends the search. Empty for the
// source texts.
[[nodiscard]] QString catalogueLanguage(const QStringList &uiLanguages,
                                        const QStringList &catalogues);

// Installs the catalogue that the system's UI languages choose on the
// application, which owns it; gives its language, empty for the source texts.
QString installTranslation(QCoreApplication &application);

// A text of the Qt-free code in the program's language: its pattern
// translated, then its arguments put in, as they are or, those it marks as
// texts, translated.
[[nodiscard]] QString shownText(const UserText &text);

// The message of an error as the report shows it: a vantreel::Error made from a
// UserText by shownText, any other by the catalogue's entry for its whole text
// (the text itself when there is none).
[[nodiscard]] QString shownMessage(const std::exception &error);

} // namespace vantreel
