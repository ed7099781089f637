#include "widgets/translations.h"

#include "core/map/mapdistance.h"
#include "widgets/messagetexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QtGlobal>

#include <climits>
#include <string>
#include <vector>

namespace karvel {

namespace {

/// Where the program keeps its translations (built into it).
const QString OwnFolder = QStringLiteral(":/translations/");

/// A locale name without its codeset and modifier.
QString bareLocale(QString name)
{
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0)
        name.truncate(at);
    if (const qsizetype at = name.indexOf(QLatin1Char('.')); at >= 0)
        name.truncate(at);
    return name;
}

bool isCLocale(const QString& name)
{
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

bool isEnglish(const QString& language)
{
    return isCLocale(language) || language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

/// The file names of a language's translation, the most special first
/// ("de_AT", then "de").
QStringList languageNames(const QString& language)
{
    QStringList names{language};
    if (const qsizetype at = language.indexOf(QLatin1Char('_')); at > 0)
        names.append(language.left(at));
    return names;
}

/// The translators installed last, taken out again by the next install.
std::vector<QPointer<QTranslator>>& installed()
{
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

void install(QCoreApplication* app, const QString& file)
{
    auto* translator = new QTranslator(app);
    if (!translator->load(file)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed().emplace_back(translator);
}

} // namespace

QStringList RequestedLanguages(const std::function<QString(const char*)>& variable)
{
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    // As the C library's gettext: LANGUAGE is ignored under the plain C
    // locale (none set is that one too), not under another such as C.UTF-8.
    QStringList languages;
    if (!locale.isEmpty() && !isCLocale(locale)) {
        for (const QString& entry : variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
            languages.append(bareLocale(entry));
    }
    if (!locale.isEmpty())
        languages.append(bareLocale(locale));
    languages.removeAll(QString());
    return languages;
}

QStringList RequestedLanguages()
{
    return RequestedLanguages([](const char* name) { return qEnvironmentVariable(name); });
}

QString ChosenLanguage(const QStringList& requested)
{
    for (const QString& language : requested) {
        if (isEnglish(language))
            break;
        for (const QString& name : languageNames(language)) {
            if (QFile::exists(OwnFolder + QStringLiteral("karvel_") + name + QStringLiteral(".qm")))
                return name;
        }
    }
    return QStringLiteral("en");
}

QString InstallTranslations(QCoreApplication* app)
{
    for (const QPointer<QTranslator>& translator : installed()) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed().clear();
    InstallMessageTexts();

    // The English plural forms ("1 of 1 row") stand under every other
    // language: a text that one lacks is shown in English.
    install(app, OwnFolder + QStringLiteral("karvel_en.qm"));
    const QString language = ChosenLanguage(RequestedLanguages());
    if (language == QLatin1String("en"))
        return language;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/');
    install(app, qtFolder + QStringLiteral("qtbase_") + language + QStringLiteral(".qm"));
    install(app, OwnFolder + QStringLiteral("karvel_") + language + QStringLiteral(".qm"));
    return language;
}

QString ColumnTitle(std::string_view title)
{
    return QCoreApplication::translate("Columns", std::string(title).c_str());
}

QString TurnsShown(const std::optional<double>& turns)
{
    if (!turns)
        return QCoreApplication::translate("Turns", "cannot move");
    // The core's figure; its plural form from the whole number (the
    // largest int for any larger one).
    const int count = *turns >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(*turns);
    std::string number = TurnsText(turns);
    number.resize(number.find(' '));
    return QCoreApplication::translate("Turns", "%1 turn(s)", nullptr, count).arg(QString::fromStdString(number));
}

} // namespace karvel
