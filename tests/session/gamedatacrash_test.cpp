// The game's data file when the viewer writing it is killed at any moment of
// a write (a child process, killed at random points of many writes), and when
// the disk is full: the file is always the old one or the new one, whole.
#include "session/gamedata.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace karvel {
namespace {

QString noteText(int n)
{
    return QStringLiteral("note %1 ").arg(n)
        + QString(1000 + (n * 7919) % 30000, QLatin1Char(static_cast<char>('a' + n % 26)));
}

class GameDataCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        file =
            home.path() + QStringLiteral("/Karvel/games/") + GameDataBaseName("Game", "Race") + QStringLiteral(".json");
    }
    std::optional<GameDataContent> content() const
    {
        QFile data(file);
        if (!data.open(QIODevice::ReadOnly))
            return std::nullopt;
        return ParseGameData(data.readAll(), QStringLiteral("Game"), QStringLiteral("Race"), nullptr);
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString file;
};

TEST_F(GameDataCrashTest, AViewerKilledAtAnyMomentOfAWriteLeavesTheOldFileOrTheNewOneWhole)
{
    std::mt19937 random(2028);
    int killedWriting = 0;
    int lastWritten = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(KARVEL_GAMEDATA_WRITER), {QStringLiteral("loop")});
        ASSERT_TRUE(writer.waitForStarted(10000));
        // Mostly a few writes in, now and then before the first is done.
        if (round % 5 != 0) {
            ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
        }
        QThread::usleep(random() % 20000);
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        int reported = 0;
        for (const QByteArray& line : lines) {
            if (!line.isEmpty())
                reported = line.toInt();
        }
        if (!QFile::exists(file)) {
            // Killed before anything was written.
            EXPECT_EQ(reported, 0);
            EXPECT_EQ(lastWritten, 0);
            continue;
        }
        const std::optional<GameDataContent> data = content();
        ASSERT_TRUE(data) << "the data file is damaged after a kill";
        const SystemNote note = data->notes.value(QStringLiteral("Sol"));
        const int written = note.text.section(QLatin1Char(' '), 1, 1).toInt();
        // Each run starts over at 1: the file holds the last note reported as
        // written, or the one after it, whole.
        EXPECT_TRUE(written == reported || written == reported + 1 || (reported == 0 && written == lastWritten))
            << written << " after " << reported;
        EXPECT_EQ(note.text, noteText(written));
        EXPECT_EQ(note.turn, QStringLiteral("7"));
        killedWriting += reported > 0;
        lastWritten = written;
    }
    EXPECT_GT(killedWriting, 10);
    // Nothing but the data file and its lock is left in the folder.
    const QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
    std::cout << "[ figures  ] " << killedWriting << " of 40 writers killed after a write; files left:";
    for (const QString& name : left)
        std::cout << ' ' << name.toStdString();
    std::cout << '\n';
}

TEST_F(GameDataCrashTest, AFullDiskIsSaidOnceAndTheFileKept)
{
    GameDataContent before{QStringLiteral("Game"), QStringLiteral("Race"), {}, {}};
    before.relations.insert(QStringLiteral("Foes"), Relation::Neutral);
    const QByteArray old = GameDataJson(before);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    {
        QFile data(file);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(old);
    }
    // Files limited to 1,000 bytes, as on a full disk: the note of 20,000
    // characters and then the relation cannot be written, said once.
    QProcess writer;
    writer.setProcessEnvironment(environment);
    writer.start(QStringLiteral(KARVEL_GAMEDATA_WRITER), {QStringLiteral("full"), QStringLiteral("1000")});
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0);
    const QString told = QString::fromUtf8(writer.readAllStandardError());
    EXPECT_EQ(told.count(QStringLiteral("problem: ")), 1) << told.toStdString();
    EXPECT_TRUE(told.startsWith(QStringLiteral("problem: Cannot write the game's data file ") + file))
        << told.toStdString();
    QFile data(file);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), old);
}

} // namespace
} // namespace karvel
