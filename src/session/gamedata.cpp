#include "session/gamedata.h"

#include "core/messages.h"
#include "session/displaytext.h"
#include "session/reportsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <array>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace karvel {

namespace {

/// A message template with each %s replaced, in order, by the next text.
QString Message(std::string_view text, std::initializer_list<QString> values)
{
    QString message = MessageText(text);
    for (const QString& value : values) {
        const qsizetype at = message.indexOf(QStringLiteral("%s"));
        if (at < 0)
            break;
        message.replace(at, 2, value);
    }
    return message;
}

} // namespace

GameData::GameData(const ReportSession* session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
    connect(session, &ReportSession::reportChanged, this, [this] {
        const Report& report = m_session->report();
        const QString baseName = GameDataBaseName(report.GameName, report.RaceName);
        // Another turn of the same game keeps what is in memory: it is what
        // the file holds, or what could not be written to it.
        if (baseName == m_baseName)
            return;
        readFor(DisplayText(report.GameName, report.TextIsUtf8), DisplayText(report.RaceName, report.TextIsUtf8),
                baseName);
    });
}

void GameData::readFor(const QString& game, const QString& race, const QString& baseName)
{
    m_baseName = baseName;
    m_unwritableTold = false;
    m_content = GameDataContent{game, race, {}, {}};
    std::optional<GameDataContent> read;
    m_path = firstUsable(0, &read);
    if (read)
        m_content = std::move(*read);
    m_synced = m_content;
    emit changed();
}

QString GameData::firstUsable(int number, std::optional<GameDataContent>* read)
{
    const QDir folder(GameDataFolder());
    // The first file that is readable or absent is the game's; each that
    // cannot be read is kept as it is and said.
    for (;; ++number) {
        const QString name = number == 0 ? m_baseName + QStringLiteral(".json")
                                         : QStringLiteral("%1.%2.json").arg(m_baseName).arg(number);
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!QFileInfo::exists(path))
            return path;
        QString why;
        if (file.open(QIODevice::ReadOnly))
            *read = ParseGameData(file.readAll(), m_content.game, m_content.race, &why);
        else
            why = file.errorString();
        if (*read)
            return path;
        const QString next = folder.filePath(QStringLiteral("%1.%2.json").arg(m_baseName).arg(number + 1));
        emit problem(Message(messages::GameDataUnreadable,
                             {QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(next)}));
    }
}

Relation GameData::relation(const QString& empire) const
{
    return m_content.relations.value(empire, Relation::None);
}

void GameData::setRelation(const QString& empire, Relation relation)
{
    if (!hasGame() || this->relation(empire) == relation)
        return;
    if (relation == Relation::None)
        m_content.relations.remove(empire);
    else
        m_content.relations.insert(empire, relation);
    write();
    emit changed();
}

SystemNote GameData::note(const QString& system) const
{
    return m_content.notes.value(system);
}

void GameData::setNote(const QString& system, const QString& text)
{
    if (!hasGame() || note(system).text == text)
        return;
    if (text.isEmpty())
        m_content.notes.remove(system);
    else
        m_content.notes.insert(
            system, SystemNote{text, DisplayText(m_session->report().TurnNumber, m_session->report().TextIsUtf8)});
    write();
    emit changed();
}

namespace {

/// An exclusive lock on a file (flock), waited for at most 5 s; without it
/// the write goes on, as a change kept is better than one lost.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        for (int tries = 0; m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && tries < 500; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    void unlock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

/// The keys changed from `base` to `mine` take mine's value, the others
/// `theirs`: what another viewer wrote since is kept, and this one's
/// changes win where both changed a key.
template <typename Value>
QMap<QString, Value> Merged(const QMap<QString, Value>& base, const QMap<QString, Value>& mine,
                            const QMap<QString, Value>& theirs)
{
    QMap<QString, Value> merged = theirs;
    QStringList keys = base.keys() + mine.keys();
    for (const QString& key : keys) {
        if (base.contains(key) == mine.contains(key) && (!base.contains(key) || base.value(key) == mine.value(key)))
            continue;
        if (mine.contains(key))
            merged.insert(key, mine.value(key));
        else
            merged.remove(key);
    }
    return merged;
}

} // namespace

void GameData::write()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    QString why;
    if (!QDir().mkpath(folder)) {
        why = Message(messages::GameDataNoFolder, {QDir::toNativeSeparators(folder)});
    } else {
        // One viewer at a time reads the file again and writes it: a lock on
        // a file beside it, which the system lets go when a viewer ends.
        FileLock lock(m_path + QStringLiteral(".lock"));
        // Another viewer of the game may have written since: its changes are
        // merged in. A file it left that cannot be read is kept as it is, and
        // the next free number taken.
        if (QFileInfo::exists(m_path)) {
            std::optional<GameDataContent> theirs;
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly))
                theirs = ParseGameData(file.readAll(), m_content.game, m_content.race, nullptr);
            file.close();
            if (!theirs) {
                lock.unlock();
                const int number = m_path.endsWith(m_baseName + QStringLiteral(".json"))
                    ? 0
                    : QFileInfo(m_path).completeBaseName().section(QLatin1Char('.'), 1, 1).toInt();
                m_path = firstUsable(number, &theirs);
                // What that file holds is kept beside every key of this one.
                m_synced = GameDataContent{m_content.game, m_content.race, {}, {}};
                write();
                return;
            }
            if (!(*theirs == m_synced)) {
                m_content.relations = Merged(m_synced.relations, m_content.relations, theirs->relations);
                m_content.notes = Merged(m_synced.notes, m_content.notes, theirs->notes);
                m_synced = std::move(*theirs);
            }
        }
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly)) {
            const QByteArray json = GameDataJson(m_content);
            if (file.write(json) == json.size() && file.commit()) {
                m_synced = m_content;
                m_unwritableTold = false;
                return;
            }
        }
        why = file.errorString();
    }
    if (!m_unwritableTold)
        emit problem(Message(messages::GameDataUnwritable, {QDir::toNativeSeparators(m_path), why}));
    m_unwritableTold = true;
}

} // namespace karvel
