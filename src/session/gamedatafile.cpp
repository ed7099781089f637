// The game's data file as text: its JSON form, read and written, its folder
// and its name. Qt Core only, so that the fuzz target of the reader can
// build it alone.
#include "core/messages.h"
#include "session/displaytext.h"
#include "session/gamedata.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace karvel {

namespace {

// Ties a relation to its word. Both lookups scan the same table, so a word that is written can
// also be read back.
struct RelationName {
    Relation relation;
    const char* text;
};
// The texts are the file's words and, translated in the "Relations" context,
// the words the windows show.
constexpr std::array<RelationName, 4> RelationNames{{{Relation::None, QT_TRANSLATE_NOOP("Relations", "None")},
                                                     {Relation::Ally, QT_TRANSLATE_NOOP("Relations", "Ally")},
                                                     {Relation::Neutral, QT_TRANSLATE_NOOP("Relations", "Neutral")},
                                                     {Relation::Enemy, QT_TRANSLATE_NOOP("Relations", "Enemy")}}};

} // namespace

QString RelationText(Relation relation)
{
    for (const RelationName& name : RelationNames) {
        if (name.relation == relation)
            return QString::fromLatin1(name.text);
    }
    // Reached only for a value that has no row in the table.
    return {};
}

std::optional<Relation> RelationFromText(const QString& text)
{
    for (const RelationName& name : RelationNames) {
        // The match is exact, case included: "ally" names no relation, and ParseGameData then
        // refuses the whole file.
        if (text == QLatin1String(name.text))
            return name.relation;
    }
    return std::nullopt;
}

QByteArray GameDataJson(const GameDataContent& content)
{
    QJsonObject relations;
    for (auto it = content.relations.begin(); it != content.relations.end(); ++it) {
        // None is the same as no entry, since GameData::relation falls back to it for a missing
        // key.
        if (it.value() != Relation::None)
            relations.insert(it.key(), RelationText(it.value()));
    }
    QJsonObject notes;
    for (auto it = content.notes.begin(); it != content.notes.end(); ++it) {
        if (!it.value().text.isEmpty())
            notes.insert(
                it.key(),
                QJsonObject{{QStringLiteral("text"), it.value().text}, {QStringLiteral("turn"), it.value().turn}});
    }
    const QJsonObject root{{QStringLiteral("version"), GameDataContent::Version},
                           {QStringLiteral("game"), content.game},
                           {QStringLiteral("race"), content.race},
                           {QStringLiteral("relations"), relations},
                           {QStringLiteral("notes"), notes}};
    // Qt's reader drops a U+FEFF (a byte-order mark) at the start of a key
    // or text as it reads it back: written as an escape, it stays. Its bytes
    // stand only inside the texts of the JSON written.
    return QJsonDocument(root).toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

// The checks go from the outside in: JSON form, version, field types, names, then the entries. One
// bad entry refuses the whole file, so a caller gets complete content or none.
std::optional<GameDataContent> ParseGameData(const QByteArray& json, const QString& game, const QString& race,
                                             QString* why)
{
    // The reason is optional: GameData::write passes null when it reads the file again before
    // writing.
    auto fail = [why](std::string_view reason) {
        if (why)
            *why = MessageText(reason);
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return fail(messages::GameDataNotJson);
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // JSON numbers are doubles, and toInt gives 0 for one that is not whole or does not fit an
    // int. So 1.5 is compared with 0 and refused, while 1.0 passes as 1.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != version.toInt())
        return fail(messages::GameDataNotJson);
    // Tested before the other fields, so that a later version with a different layout is reported
    // as later and not as malformed.
    if (version.toInt() > GameDataContent::Version)
        return fail(messages::GameDataLaterVersion);
    const QJsonValue relations = root.value(QStringLiteral("relations"));
    const QJsonValue notes = root.value(QStringLiteral("notes"));
    // The two maps may be missing, and toObject then gives an empty object below; a null or an
    // array in their place is refused.
    if (!root.value(QStringLiteral("game")).isString() || !root.value(QStringLiteral("race")).isString()
        || !(relations.isObject() || relations.isUndefined()) || !(notes.isObject() || notes.isUndefined()))
        return fail(messages::GameDataNotJson);
    GameDataContent content;
    content.game = root.value(QStringLiteral("game")).toString();
    content.race = root.value(QStringLiteral("race")).toString();
    // These are display texts, compared with the display texts the caller holds, whereas the
    // file's name is hashed from the raw bytes.
    if (content.game != game || content.race != race)
        return fail(messages::GameDataOtherGame);
    const QJsonObject relationObject = relations.toObject();
    for (auto it = relationObject.begin(); it != relationObject.end(); ++it) {
        const std::optional<Relation> relation = RelationFromText(it.value().toString());
        if (!it.value().isString() || !relation)
            return fail(messages::GameDataNotJson);
        if (*relation != Relation::None)
            content.relations.insert(it.key(), *relation);
    }
    const QJsonObject noteObject = notes.toObject();
    for (auto it = noteObject.begin(); it != noteObject.end(); ++it) {
        const QJsonObject note = it.value().toObject();
        // The turn may be missing and then reads as empty; the text is required.
        if (!it.value().isObject() || !note.value(QStringLiteral("text")).isString()
            || !(note.value(QStringLiteral("turn")).isString() || note.value(QStringLiteral("turn")).isUndefined()))
            return fail(messages::GameDataNotJson);
        SystemNote read{note.value(QStringLiteral("text")).toString(), note.value(QStringLiteral("turn")).toString()};
        // An empty text means no note, as in GameData::setNote, so the entry is dropped without
        // refusing the file.
        if (!read.text.isEmpty())
            content.notes.insert(it.key(), std::move(read));
    }
    return content;
}

QString GameDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative path would make the folder depend on the directory the program was started in.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // The folder may not exist yet; GameData::write creates it before the first file goes in.
    return base + QStringLiteral("/Karvel/games");
}

QString GameDataBaseName(std::string_view game, std::string_view race)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(game.data(), static_cast<qsizetype>(game.size())));
    // The NUL keeps the names apart: without it, "ab" with "c" and "a" with "bc" would give the
    // same hash. The explicit length is needed because a view of the bare literal would end before
    // the NUL.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArrayView(race.data(), static_cast<qsizetype>(race.size())));
    // The 64 hex digits contain no dot. GameData::write depends on that when it takes a file's
    // number from after the first dot, such as 2 from <hash>.2.json.
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace karvel
