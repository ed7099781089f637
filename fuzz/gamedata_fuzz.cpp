// libFuzzer target over the reader of a game's data file (the player's
// relations and notes): any bytes are read without a crash; what is read,
// written again as the file's JSON and read back, is the same content.
#include "session/gamedata.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

void check(bool condition, int line)
{
    if (!condition) {
        std::fprintf(stderr, "gamedata_fuzz.cpp:%d: a check failed\n", line);
        __builtin_trap();
    }
}
#define expect(condition) check(condition, __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The file's own game and race, so that more inputs get past that check,
    // and a game and race of another file.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QString game = root.value(QStringLiteral("game")).toString();
    const QString race = root.value(QStringLiteral("race")).toString();
    QString why;
    const std::optional<karvel::GameDataContent> read = karvel::ParseGameData(json, game, race, &why);
    expect(read.has_value() == why.isEmpty());
    if (!read)
        return 0;
    expect(read->game == game && read->race == race);
    expect(!karvel::ParseGameData(json, game + QStringLiteral("x"), race, nullptr));
    for (const karvel::Relation relation : read->relations)
        expect(relation != karvel::Relation::None);
    for (const karvel::SystemNote& note : read->notes)
        expect(!note.text.isEmpty());
    const QByteArray written = karvel::GameDataJson(*read);
    const std::optional<karvel::GameDataContent> back = karvel::ParseGameData(written, game, race, nullptr);
    expect(back && *back == *read);
    expect(karvel::GameDataJson(*back) == written);
    return 0;
}
