#pragma once
// What the player keeps about one game beside its reports: the relation to
// each empire and a note per system, in a data file that every turn of the
// game and race shares.

#include "core/map/mapcolours.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>
#include <string_view>

namespace karvel {

class ReportSession;

/// The relation's text, as the relations window shows it: "None", "Ally",
/// "Neutral", "Enemy".
QString RelationText(Relation relation);
/// The relation a text names (as RelationText writes it); none for another text.
std::optional<Relation> RelationFromText(const QString& text);

/// A note on a system: plain text, and the turn it was written in.
struct SystemNote {
    QString text;
    QString turn;
    friend bool operator==(const SystemNote&, const SystemNote&) = default;
};

/// What the data file of a game holds.
struct GameDataContent {
    /// The version of the file written; a file of a later one is not read.
    static constexpr int Version = 1;

    QString game, race;
    QMap<QString, Relation> relations; ///< by empire name, none left out
    QMap<QString, SystemNote> notes;   ///< by system name, empty notes left out
    friend bool operator==(const GameDataContent&, const GameDataContent&) = default;
};

/// The JSON text of the content (UTF-8), with its version.
QByteArray GameDataJson(const GameDataContent& content);
/// Reads the JSON text; none when it is no such text, is of a later version
/// or names another game or race than those given, and then why in `why`.
std::optional<GameDataContent> ParseGameData(const QByteArray& json, const QString& game, const QString& race,
                                             QString* why);

/// The folder of the games' data files: $XDG_DATA_HOME/Karvel/games, with
/// ~/.local/share when XDG_DATA_HOME is unset or not an absolute path.
QString GameDataFolder();
/// The base name of a game's data file: the SHA-256, in lower-case hex, of
/// the game's name, a NUL byte and the race's name, as the report holds them.
QString GameDataBaseName(std::string_view game, std::string_view race);

/// The data of the current report's game and race, read from its file when
/// another game or race becomes current, and written whole (to a temporary
/// file renamed over it) at every change. A file that cannot be read
/// (damaged, or of a later version) is never written over: it is said once
/// (`problem`), and the data goes to <name>.1.json, or the next free number,
/// which is read in its place from then on. A change that cannot be written
/// is said once (until a write succeeds again) and stays in memory.
///
/// Two viewers of the same game share its file: before each write the file
/// is read again, under a lock file beside it, and what the other wrote since
/// is merged in, key by key (an empire's relation, a system's note): the
/// keys changed here since the last read or write take this change, the
/// others what the file holds now.
class GameData : public QObject {
    Q_OBJECT
public:
    explicit GameData(const ReportSession* session, QObject* parent = nullptr);

    /// Whether a report is current (and so a game to keep data for).
    bool hasGame() const { return !m_path.isEmpty(); }
    /// The file the data is read from and written to; empty without a report.
    const QString& filePath() const { return m_path; }
    const GameDataContent& content() const { return m_content; }

    /// The relation to an empire (by its name as shown).
    Relation relation(const QString& empire) const;
    void setRelation(const QString& empire, Relation relation);
    /// The note on a system (by its name as shown); empty for none.
    SystemNote note(const QString& system) const;
    /// Sets a system's note, written in the current turn; an empty text
    /// takes the note away.
    void setNote(const QString& system, const QString& text);

signals:
    /// The relations or notes changed (or another game's were read).
    void changed();
    /// A file could not be read or written: what happened, to tell the user.
    void problem(const QString& message);

private:
    void readFor(const QString& game, const QString& race, const QString& baseName);
    void write();
    /// The path of the first data file from number on that is readable or
    /// absent, each one on the way said as kept; its content in `read`.
    QString firstUsable(int number, std::optional<GameDataContent>* read);

    bool m_unwritableTold = false;
    /// The content as the file held it when last read or written.
    GameDataContent m_synced;
    const ReportSession* m_session = nullptr;
    QString m_baseName;
    QString m_path;
    GameDataContent m_content;
};

} // namespace karvel
