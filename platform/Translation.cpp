/*
 * Finds the compiled-in catalogue that suits the desktop's languages, installs it, and looks texts
 * up in it. installTranslation passes the system's languages and the result of compiledCatalogues
 * to catalogueLanguage, then loads the file that catalogueFile names. shownText and shownMessage
 * look up under the context "vantreel", so a catalogue entry is found only under that context;
 * until a catalogue is installed they give the source texts.
 */
#include "platform/Translation.h"

#include "common/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vantreel {

namespace {

const QString catalogueFolder = QStringLiteral(":/i18n");

QString catalogueFile(const QString &language) {
    return catalogueFolder + QStringLiteral("/vantreel_") + language + QStringLiteral(".qm");
}

} // namespace

QStringList compiledCatalogues() {
    QStringList languages;
    // "vantreel_en.qm" has 14 characters, 9 of prefix and 3 of suffix, which leaves "en". A bare
    // "vantreel_.qm" is passed over, as its language would be empty. catalogueFile joins the same
    // parts again, so both must change together.
    const QString prefix = QStringLiteral("vantreel_");
    const QString suffix = QStringLiteral(".qm");
    // Matched by hand: a name filter is a wildcard, which Qt compiles to a regular
    // expression, and that would load and run the pattern engine at every start.
    for (const QString &name : QDir(catalogueFolder).entryList(QDir::Files))
        if (name.size() > prefix.size() + suffix.size() && name.startsWith(prefix) &&
            name.endsWith(suffix))
            languages.append(name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()));
    return languages;
}

QString catalogueLanguage(const QStringList &uiLanguages, const QStringList &catalogues) {
    for (const QString &entry : uiLanguages) {
        // "en-GB", "en_GB.UTF-8" and "en" all speak "en".
        const QString language = entry.section(u'-', 0, 0).section(u'_', 0, 0).section(u'.', 0, 0);
        if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
            language.compare(QLatin1String("cs"), Qt::CaseInsensitive) == 0)
            return {};
        // Gives the catalogue's own spelling, not the entry's, because catalogueFile builds the
        // resource name from it.
        for (const QString &catalogue : catalogues)
            if (language.compare(catalogue, Qt::CaseInsensitive) == 0)
                return catalogue;
    }
    return {};
}

QString shownText(const UserText &text) {
    std::vector<std::string> arguments = text.arguments;
    // Bit i marks argument i: a mask of 2 translates only arguments[1]. The bound of 32 keeps the
    // shift within an unsigned int.
    for (std::size_t i = 0; i < arguments.size() && i < 32; ++i)
        if (text.textArguments & (1u << i))
            arguments[i] =
                QCoreApplication::translate("vantreel", arguments[i].c_str()).toStdString();
    // The pattern is looked up before it is filled, since the catalogue can only know it with its
    // places still open.
    return QString::fromStdString(withArguments(
        QCoreApplication::translate("vantreel", text.pattern).toStdString(), arguments));
}

QString shownMessage(const std::exception &error) {
    if (const auto *own = dynamic_cast<const Error *>(&error); own && own->userText())
        return shownText(*own->userText());
    return QCoreApplication::translate("vantreel", error.what());
}

QString installTranslation(QCoreApplication &application) {
    const QString language =
        catalogueLanguage(QLocale::system().uiLanguages(), compiledCatalogues());
    if (language.isEmpty())
        return {};
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(catalogueFile(language)))
        return {};
    // The application owns it from here and keeps it to the end.
    translator->setParent(&application);
    // Without release() the unique_ptr would delete the translator on return, although the
    // application is already its parent.
    return QCoreApplication::installTranslator(translator.release()) ? language : QString();
}

} // namespace vantreel
