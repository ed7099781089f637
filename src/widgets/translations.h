#pragma once
// The user's language: which one the environment asks for, the translators
// of Karvel's texts and of Qt's own, and the few texts that are put
// together from parts.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

class QCoreApplication;

namespace karvel {

/// The languages the environment asks for, most wanted first, read as
/// gettext reads them: LANGUAGE (a list split at ':'), then the first set
/// of LC_ALL, LC_MESSAGES and LANG; LANGUAGE counts only when that locale
/// is set and not exactly "C" or "POSIX" (C.UTF-8 lets it count). Each
/// entry without its codeset and modifier ("de_AT.UTF-8@euro" is "de_AT",
/// "C.UTF-8" is "C").
/// variable reads one environment variable.
QStringList RequestedLanguages(const std::function<QString(const char*)>& variable);
QStringList RequestedLanguages();

/// The language Karvel is shown in for these requests: the first that
/// Karvel has a translation for ("de_AT" is served by "de"), or English
/// when an English, "C" or "POSIX" entry or none comes first. Returns the
/// language's code ("de"), "en" for English.
QString ChosenLanguage(const QStringList& requested);

/// Installs into app the translators for the language the environment
/// asks for: the English plural forms always, and for another language
/// Karvel's texts (built into the program) and Qt's own (standard buttons,
/// the file dialog; from Qt's translations folder); and makes the core's
/// messages shown in that language. Returns the language chosen. A second
/// call replaces the first one's translators.
QString InstallTranslations(QCoreApplication* app);

/// The title of a grid column, marked in the context "Columns".
QString ColumnTitle(std::string_view title);

/// The whole turns a ship needs, as the map's measure shows them ("1 turn",
/// "12 turns"; none: "cannot move").
QString TurnsShown(const std::optional<double>& turns);

} // namespace karvel
