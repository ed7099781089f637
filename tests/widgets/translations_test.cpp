// The language chosen from the environment, the table of the core's
// messages, and the English texts (the plural forms, the changes' summary line) (the test runs with LC_ALL=C.UTF-8 and
// an empty LANGUAGE, as every English test does).
#include "core/compare/changesummary.h"
#include "core/history/historymessages.h"
#include "core/map/mapdistance.h"
#include "core/messages.h"
#include "dialogs/tchangesdlg.h"
#include "session/displaytext.h"
#include "widgets/gridfilterrow.h"
#include "widgets/messagetexts.h"
#include "widgets/translations.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace karvel;

namespace {

// Gives RequestedLanguages a lookup over a map in place of the process's environment, so each case
// is independent of the settings the test itself runs with. A name not in the map reads as an
// empty text.
std::vector<std::string> requested(const std::map<std::string, std::string>& environment)
{
    const QStringList languages = RequestedLanguages([&environment](const char* name) {
        const auto it = environment.find(name);
        return it == environment.end() ? QString() : QString::fromStdString(it->second);
    });
    std::vector<std::string> texts;
    for (const QString& language : languages)
        texts.push_back(language.toStdString());
    return texts;
}

QStringList asList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list.append(QString::fromStdString(text));
    return list;
}

/// The names of the messages a core header declares: its texts and the
/// functions that make one from parts.
QStringList declaredMessages(const char* header)
{
    // The header is read from the source tree, so the sources must be present where the test runs.
    // A file that cannot be opened is reported here, but the function goes on and returns an empty
    // list.
    QFile file(QStringLiteral(KARVEL_SOURCE_DIR "/src/core/") + QLatin1String(header));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList names;
    // The first pattern finds text constants anywhere in a line, the second finds functions only
    // where std::string starts the line. A message declared in another form is not found, and its
    // table entry would then count as one too many.
    static const QRegularExpression declaration(
        QStringLiteral(R"(inline constexpr std::string_view (\w+) =|^std::string (\w+)\()"),
        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : declaration.globalMatch(text))
        names.append(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    return names;
}

} // namespace

TEST(Translations, TheEnvironmentAsksForLanguagesAsGettextReadsIt)
{
    // Holds the environment, the list expected from RequestedLanguages and the language expected
    // from ChosenLanguage for that list.
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
        const char* chosen;
    };
    // The first of LC_ALL, LC_MESSAGES and LANG that is set gives the locale, and what follows a
    // dot or an at sign is cut: "de_AT@euro" becomes "de_AT". The entries of LANGUAGE go in front,
    // unless the locale is C, POSIX or not set. C.UTF-8 shortens to "C" but still lets LANGUAGE
    // count. With LANGUAGE "fr:de_CH:en", French has no translation and is passed over, so de_CH
    // gives "de". If nothing fits, English is chosen.
    const Case cases[] = {
        {"nothing set", {}, {}, "en"},
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "de"},
        {"LC_ALL before LC_MESSAGES and LANG",
         {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "de_DE"}},
         {"fr_FR"},
         "en"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "de_AT@euro"}, {"LANG", "en_GB.UTF-8"}}, {"de_AT"}, "de"},
        {"LANGUAGE first", {{"LANGUAGE", "de"}, {"LANG", "en_US.UTF-8"}}, {"de", "en_US"}, "de"},
        {"LANGUAGE is a list; the first with a translation wins",
         {{"LANGUAGE", "fr:de_CH:en"}, {"LANG", "en_US.UTF-8"}},
         {"fr", "de_CH", "en", "en_US"},
         "de"},
        {"English before German in the list",
         {{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}},
         {"en", "de", "de_DE"},
         "en"},
        {"LANGUAGE under the C locale is ignored", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, {"C"}, "en"},
        {"and under POSIX", {{"LANGUAGE", "de"}, {"LANG", "POSIX"}}, {"POSIX"}, "en"},
        {"and with no locale set", {{"LANGUAGE", "de"}}, {}, "en"},
        {"but not under C.UTF-8", {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, {"de", "C"}, "de"},
        {"C.UTF-8 alone is English", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}}, {"C"}, "en"},
        {"an empty LANGUAGE is none", {{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, {"de_DE"}, "de"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requested(c.environment), c.languages) << c.what;
        // Starts from the expected list, not from the result above, so a mistake in reading the
        // environment does not also fail the choice of the language.
        EXPECT_EQ(ChosenLanguage(asList(c.languages)).toStdString(), c.chosen) << c.what;
    }
}

TEST(Translations, TheTableHoldsEveryCoreMessageOnceAsTheCoreWritesIt)
{
    QStringList declared = declaredMessages("messages.h") + declaredMessages("history/historymessages.h");
    // Stops the test if the headers could not be read or the pattern no longer fits them;
    // comparing the table with a nearly empty list would only hide the cause.
    ASSERT_GT(declared.size(), 40) << "the headers were read";
    QStringList table;
    for (const MessageTranslation& entry : MessageTranslations()) {
        // The length is passed along because the name is handled as data with a size, not as text
        // ended by a zero.
        const QString name = QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        EXPECT_FALSE(table.contains(name)) << name.toStdString() << " stands twice";
        table.append(name);
        // An entry may have no message text and then has nothing to compare here; messages made
        // from parts are tried with real values in the next test.
        if (!entry.message.empty()) {
            // Shown in English as the core writes it.
            EXPECT_EQ(ShownMessage(entry.message).toStdString(), std::string(entry.message));
            EXPECT_EQ(MessageText(entry.message).toStdString(), std::string(entry.message));
        }
    }
    // The headers and the table may list the messages in different orders, so both are sorted and
    // only the names count.
    declared.sort();
    table.sort();
    EXPECT_EQ(table, declared) << "every core message, and nothing else, has its entry";
}

TEST(Translations, EnglishTextsAreTheCoresAndTodaysOnes)
{
    // Messages made from parts.
    for (const std::string& message : {messages::MapTooWide(40000, 32768), messages::MapTooWide(5, 1),
                                       messages::CannotWriteFileBecause("Permission denied")})
        EXPECT_EQ(ShownMessage(message).toStdString(), message);
    // A text that is not in the table comes back unchanged, so a message without a translation is
    // still shown.
    EXPECT_EQ(ShownMessage("not a message of Karvel's"), QStringLiteral("not a message of Karvel's"));

    // The plural forms.
    EXPECT_EQ(ShownRowsText(1, 1), QStringLiteral("1 of 1 row"));
    // The plural follows the total and not the number shown: 0 of 1 is "row", while 0 of 0 is
    // "rows".
    EXPECT_EQ(ShownRowsText(0, 1), QStringLiteral("0 of 1 row"));
    EXPECT_EQ(ShownRowsText(12, 340), QStringLiteral("12 of 340 rows"));
    EXPECT_EQ(ShownRowsText(0, 0), QStringLiteral("0 of 0 rows"));
    // Covers no value at all, zero, the singular, plurals and 3e12, which is more than a 32-bit
    // int can hold. The expected text comes from the core's TurnsText.
    for (const std::optional<double>& turns :
         {std::optional<double>(), std::optional<double>(0), std::optional<double>(1), std::optional<double>(2),
          std::optional<double>(12), std::optional<double>(3e12)})
        EXPECT_EQ(TurnsShown(turns).toStdString(), TurnsText(turns));
}

TEST(Translations, TheChangesSummaryLineIsTheCoresInEnglish)
{
    ChangeSummary all;
    all.Differs = true;
    ChangeSummary one = all;
    // Counts of one bring out the singular forms of these parts.
    one.OwnerChanges = one.ToYou = one.AppearedEmpires = one.NewShipTypes = one.EnemyShipsAtYourSystems = 1;
    // Sets twelve counts together, for a line in which all of these parts have to be joined in the
    // right order.
    ChangeSummary many = all;
    many.OwnerChanges = 3;
    many.ToYou = 2;
    many.FromYou = 1;
    many.AppearedSystems = 5;
    many.VanishedSystems = 2;
    many.OtherwiseChangedSystems = 7;
    many.AppearedEmpires = 1;
    many.VanishedEmpires = 1;
    many.TechnologyChanges = 4;
    many.NewShipTypes = 12;
    many.VanishedShipTypes = 3;
    many.EnemyShipsAtYourSystems = 2;
    ChangeSummary later = all; // each group's first part left out
    later.FromYou = 1;
    later.VanishedSystems = 1;
    later.OtherwiseChangedSystems = 2;
    later.TechnologyChanges = 1;
    later.VanishedShipTypes = 2;
    ChangeSummary whose = all;
    // An owner change with only FromYou set is the counterpart of the summary above that has only
    // ToYou.
    whose.OwnerChanges = 1;
    whose.FromYou = 1;
    // The expected line comes from the core's SummaryText, so a change of wording there has to be
    // made in the English display text too. The first two summaries have no counts and differ only
    // in Differs.
    for (const ChangeSummary& summary : {ChangeSummary{}, all, one, many, later, whose})
        EXPECT_EQ(ChangeSummaryText(summary).toStdString(), SummaryText(summary));
}
