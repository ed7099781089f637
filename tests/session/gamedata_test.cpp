// The game's data file: its name, its JSON form, and the relations and notes
// kept over another report of the same game, with damaged and unwritable
// files kept as they are.
#include "session/gamedata.h"

#include "core/model/report.h"
#include "session/reportsession.h"
#include "support/datahome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace karvel {
namespace {

using test::DataHome;

// Gives the session a report with just a game, a race and a turn. The GameData under test is made
// on the session beforehand and takes up the new report by itself; no test tells it to load.
void showReport(ReportSession& session, const std::string& game, const std::string& race, const std::string& turn)
{
    Report report;
    report.GameName = report.keep(game);
    report.RaceName = report.keep(race);
    report.TurnNumber = report.keep(turn);
    session.setReport(std::move(report));
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, as QFile creates only the file. The file is closed on return, so
// the bytes can be read back at once.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(GameDataTest, FileNameIsTheHashOfGameNulRace)
{
    // sha256sum of the bytes "Game", NUL, "Race".
    EXPECT_EQ(GameDataBaseName("Game", "Race"),
              QStringLiteral("d60ab3fc01066365e2fe8b44521ad8f6fdadfc19ab6d2df39a630ebd735ed391"));
    // The NUL keeps the two names apart: simply joined, both pairs would give GameRace and share
    // one file.
    EXPECT_NE(GameDataBaseName("GameR", "ace"), GameDataBaseName("Game", "Race"));

    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/data/home");
    // The variable is looked up at each call, so a change within the process moves the folder.
    // With the variable unset, the folder falls back to .local/share in the home folder.
    EXPECT_EQ(GameDataFolder(), QStringLiteral("/data/home/Karvel/games"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(GameDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/Karvel/games"));
    qputenv("XDG_DATA_HOME", old);
}

TEST(GameDataTest, JsonRoundTripAndWhatIsRefused)
{
    // The names and notes hold an accent, quotes, tags and a line break, which the JSON has to
    // bring back unchanged.
    GameDataContent content{QStringLiteral("G\u00e9"), QStringLiteral("<b>Race</b>"), {}, {}};
    content.relations.insert(QStringLiteral("Foes"), Relation::Enemy);
    content.relations.insert(QStringLiteral("\"Friends\""), Relation::Ally);
    content.notes.insert(QStringLiteral("Sol"),
                         SystemNote{QStringLiteral("<i>line one\nline two</i>"), QStringLiteral("7")});
    // A byte-order mark at the start of a name or a note, and a NUL, stay.
    content.relations.insert(QStringLiteral("\ufeffMark"), Relation::Neutral);
    content.notes.insert(QStringLiteral("\ufeffVega"),
                         SystemNote{QStringLiteral("\ufeffa\u0000b"), QStringLiteral("8")});
    const QByteArray json = GameDataJson(content);
    QString why;
    // The caller says which game and race it expects, and text that names others is refused. The
    // reason comes back through the last argument.
    const std::optional<GameDataContent> back = ParseGameData(json, content.game, content.race, &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(*back, content);

    // Apart from the first three, each entry is well formed and wrong in one point only, so that
    // point must be what refuses it. One unknown relation or one note without text refuses the
    // whole content, not just that entry.
    const struct {
        const char* name;
        QByteArray json;
        const char* why;
    } refused[] = {
        {"not JSON", "{\"version\": 1,", "it holds no data of Karvel's"},
        {"an array", "[1]", "it holds no data of Karvel's"},
        {"no version", "{\"game\": \"G\", \"race\": \"R\"}", "it holds no data of Karvel's"},
        {"a later version", "{\"version\": 2, \"game\": \"G\", \"race\": \"R\"}",
         "it was written by a later version of Karvel"},
        {"another race", "{\"version\": 1, \"game\": \"G\", \"race\": \"S\"}", "it belongs to another game or race"},
        {"an unknown relation",
         "{\"version\": 1, \"game\": \"G\", \"race\": \"R\", \"relations\": {\"E\": \"Friend\"}}",
         "it holds no data of Karvel's"},
        {"a note without text",
         "{\"version\": 1, \"game\": \"G\", \"race\": \"R\", \"notes\": {\"S\": {\"turn\": \"1\"}}}",
         "it holds no data of Karvel's"},
    };
    for (const auto& entry : refused) {
        // Several entries share one reason, so a text left over from the entry before could
        // otherwise pass for this one's.
        why.clear();
        EXPECT_FALSE(ParseGameData(entry.json, QStringLiteral("G"), QStringLiteral("R"), &why)) << entry.name;
        EXPECT_EQ(why, QLatin1String(entry.why)) << entry.name;
    }
}

TEST(GameDataTest, KeptOverAnotherTurnAndARestart)
{
    // Declared first and so destroyed last, after the sessions and data objects that work in its
    // folder.
    DataHome home;
    const QString path =
        home.games() + QStringLiteral("/") + GameDataBaseName("Game", "Race") + QStringLiteral(".json");
    {
        ReportSession session;
        GameData data(&session);
        QSignalSpy problems(&data, &GameData::problem);
        showReport(session, "Game", "Race", "3");
        EXPECT_EQ(data.filePath(), path);
        data.setRelation(QStringLiteral("Foes"), Relation::Enemy);
        data.setNote(QStringLiteral("Sol"), QStringLiteral("attack here"));
        // There is no call to save: the file is there as soon as a change has been made.
        EXPECT_TRUE(QFile::exists(path));
        // Another turn of the same game keeps them; another game has its own.
        showReport(session, "Game", "Race", "4");
        EXPECT_EQ(data.relation(QStringLiteral("Foes")), Relation::Enemy);
        // The same game played as another race is a game of its own, because the race is part of
        // the file's name.
        showReport(session, "Game", "Other race", "4");
        EXPECT_EQ(data.relation(QStringLiteral("Foes")), Relation::None);
        EXPECT_EQ(data.note(QStringLiteral("Sol")), SystemNote{});
        EXPECT_TRUE(problems.isEmpty());
    }
    // A restart reads them from the file.
    ReportSession session;
    GameData data(&session);
    showReport(session, "Game", "Race", "5");
    EXPECT_EQ(data.relation(QStringLiteral("Foes")), Relation::Enemy);
    // The note carries turn 3, the turn shown when it was written, not turn 5, which is shown now.
    EXPECT_EQ(data.note(QStringLiteral("Sol")), (SystemNote{QStringLiteral("attack here"), QStringLiteral("3")}));
    const QByteArray json = readAll(path);
    EXPECT_TRUE(json.contains("\"game\": \"Game\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"race\": \"Race\"")) << json.toStdString();
    // Set back to none, the relation leaves the file.
    data.setRelation(QStringLiteral("Foes"), Relation::None);
    // The entry is removed, not stored as a relation of none.
    EXPECT_FALSE(readAll(path).contains("Foes"));
}

TEST(GameDataTest, DamagedFileIsKeptAndTheNextFreeNumberUsed)
{
    DataHome home;
    const QString base = home.games() + QStringLiteral("/") + GameDataBaseName("Game", "Race");
    const QByteArray damaged = "{\"version\": 1, \"game\": \"Game\", \"ra";
    // Whole and for the right game and race, so only its version stands against it.
    const QByteArray later = "{\"version\": 9, \"game\": \"Game\", \"race\": \"Race\"}";
    writeAll(base + QStringLiteral(".json"), damaged);
    writeAll(base + QStringLiteral(".1.json"), later);
    // The first run starts without a .2.json and writes one. The second has to pass over the same
    // two files again and find the first run's relation there.
    for (int run = 0; run < 2; ++run) {
        ReportSession session;
        GameData data(&session);
        QSignalSpy problems(&data, &GameData::problem);
        showReport(session, "Game", "Race", "1");
        // One problem for each file passed over, in the order of their numbers. The ASSERT keeps
        // the indexing below within the list.
        ASSERT_EQ(problems.size(), 2);
        // One arg() fills both places of %1. The message names .1.json as the next file, although
        // that one is then refused too and the second problem leads on to .2.json.
        EXPECT_EQ(problems[0][0].toString(),
                  QStringLiteral("The game's data file %1.json cannot be read (it holds no data of Karvel's); it is "
                                 "kept as it is, and changes are written to %1.1.json")
                      .arg(base));
        EXPECT_TRUE(problems[1][0].toString().contains(QStringLiteral("later version")));
        EXPECT_EQ(data.filePath(), base + QStringLiteral(".2.json"));
        if (run == 0)
            data.setRelation(QStringLiteral("Foes"), Relation::Ally);
        else
            EXPECT_EQ(data.relation(QStringLiteral("Foes")), Relation::Ally);
        // Said once for the game, not again for its next turn.
        showReport(session, "Game", "Race", "2");
        EXPECT_EQ(problems.size(), 2);
    }
    // Two runs and a change later, both refused files still hold their bytes.
    EXPECT_EQ(readAll(base + QStringLiteral(".json")), damaged);
    EXPECT_EQ(readAll(base + QStringLiteral(".1.json")), later);
}

TEST(GameDataTest, FileThatCannotBeWrittenIsSaidAndTheChangeKept)
{
    DataHome home;
    // The games folder is a file: nothing can be written under it.
    writeAll(home.games(), "not a folder");
    ReportSession session;
    GameData data(&session);
    QSignalSpy problems(&data, &GameData::problem);
    showReport(session, "Game", "Race", "1");
    // Finding nothing to read is no problem in itself; the trouble shows at the first write.
    EXPECT_TRUE(problems.isEmpty());
    data.setRelation(QStringLiteral("Foes"), Relation::Neutral);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0][0].toString().startsWith(QStringLiteral("Cannot write the game's data file ")))
        << problems[0][0].toString().toStdString();
    // The change holds in memory for this session although it never reached the disk.
    EXPECT_EQ(data.relation(QStringLiteral("Foes")), Relation::Neutral);
    // Said once, not at every change that follows.
    data.setNote(QStringLiteral("Sol"), QStringLiteral("still here"));
    EXPECT_EQ(problems.size(), 1);
    EXPECT_EQ(data.note(QStringLiteral("Sol")).text, QStringLiteral("still here"));
    EXPECT_EQ(readAll(home.games()), QByteArray("not a folder"));
}

TEST(GameDataTest, TwoViewersOfOneGameKeepEachOthersChanges)
{
    DataHome home;
    ReportSession first;
    ReportSession second;
    GameData one(&first);
    GameData two(&second);
    // Watches the first viewer only.
    QSignalSpy problems(&one, &GameData::problem);
    // Both read the file before either writes.
    showReport(first, "Game", "Race", "3");
    showReport(second, "Game", "Race", "3");
    // The second viewer has not read the file since before this change, so its next write has to
    // take in what the file holds by then instead of writing only what it knows.
    one.setRelation(QStringLiteral("Foes"), Relation::Enemy);
    one.setNote(QStringLiteral("Sol"), QStringLiteral("first's note"));
    two.setNote(QStringLiteral("Vega"), QStringLiteral("second's note"));
    // The second's write kept the first's changes, and knows them now.
    EXPECT_EQ(two.relation(QStringLiteral("Foes")), Relation::Enemy);
    EXPECT_EQ(two.note(QStringLiteral("Sol")).text, QStringLiteral("first's note"));
    // Where both change a key the later change wins, and a key taken away
    // by one stays away.
    two.setNote(QStringLiteral("Sol"), QStringLiteral("second's word on Sol"));
    one.setRelation(QStringLiteral("Foes"), Relation::None);
    // An empty text takes the note away, so Vega is missing from the expected content.
    one.setNote(QStringLiteral("Vega"), QString());
    // The second viewer still remembers Foes and Vega from its earlier writes. Writing Friends
    // must not bring them back, since the first viewer has removed both from the file.
    two.setRelation(QStringLiteral("Friends"), Relation::Ally);
    // The last write is the first viewer's, which picks up Friends on the way. That is why its
    // content can be compared with the file's below, while the second has not yet seen Others.
    one.setRelation(QStringLiteral("Others"), Relation::Neutral);
    ReportSession later;
    GameData three(&later);
    showReport(later, "Game", "Race", "4");
    GameDataContent expected{QStringLiteral("Game"), QStringLiteral("Race"), {}, {}};
    expected.relations.insert(QStringLiteral("Friends"), Relation::Ally);
    expected.relations.insert(QStringLiteral("Others"), Relation::Neutral);
    expected.notes.insert(QStringLiteral("Sol"),
                          SystemNote{QStringLiteral("second's word on Sol"), QStringLiteral("3")});
    EXPECT_EQ(three.content(), expected);
    EXPECT_EQ(one.content(), expected);
    EXPECT_TRUE(problems.isEmpty());

    // A file the other left damaged is kept, said once, and the next number
    // taken with everything of this one.
    writeAll(one.filePath(), "{ damaged");
    // Only Sol changes here, but the new file has to hold all that the second viewer knows, as
    // nothing can be taken from the damaged one. Friends, checked at the end, shows this.
    two.setNote(QStringLiteral("Sol"), QStringLiteral("after the damage"));
    const QString base = home.games() + QStringLiteral("/") + GameDataBaseName("Game", "Race");
    EXPECT_EQ(two.filePath(), base + QStringLiteral(".1.json"));
    EXPECT_EQ(readAll(base + QStringLiteral(".json")), QByteArray("{ damaged"));
    ReportSession last;
    GameData four(&last);
    QSignalSpy told(&four, &GameData::problem);
    showReport(last, "Game", "Race", "5");
    // Only the damaged file is reported; .1.json is read without complaint.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(four.note(QStringLiteral("Sol")).text, QStringLiteral("after the damage"));
    EXPECT_EQ(four.relation(QStringLiteral("Friends")), Relation::Ally);
}

} // namespace
} // namespace karvel
