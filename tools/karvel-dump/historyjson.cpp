/*
 * Lays a turn archive out as one JSON object, arranged by key and then by turn instead of report
 * by report. HistoryWriter builds an ArchiveLists over the archive once, and write() then produces
 * the sections from both. Texts are mostly held as TextId and turns as indexes, so they go back
 * through the archive to become output. Position t in a per-turn array stands for entry t of
 * "Turns", which is why a turn without a record still has to write something.
 */
#include "historyjson.h"

#include "core/history/archivelists.h"

#include <cmath>

namespace karvel {

namespace {

/// A sum of ships as a JSON number: a whole one without a fraction, null
/// for one that is not finite.
void writeShips(JsonWriter& json, double sum)
{
    if (!std::isfinite(sum))
        json.null();
    else if (std::trunc(sum) == sum && std::fabs(sum) < 9.2e18)
        json.integer(static_cast<std::int64_t>(sum));
    else
        json.number(sum);
}

// Serves a single write. It keeps references to the writer and the archive, so both must outlive
// it.
class HistoryWriter {
public:
    HistoryWriter(JsonWriter& json, const TurnArchive& archive)
        : m_json(json)
        , m_archive(archive)
        , m_lists(archive)
    {
    }

    void write()
    {
        m_json.beginObject();
        m_json.key("Game");
        m_json.latin1(m_archive.gameName());
        m_json.key("Race");
        m_json.latin1(m_archive.raceName());
        m_json.key("Turns");
        m_json.beginArray();
        for (const ArchiveTurn& turn : m_archive.turns()) {
            m_json.beginObject();
            m_json.key("TurnNumber");
            text(turn.Summary->TurnNumber);
            m_json.key("File");
            // turn.File is an index into the archive's file list, which also holds files that do
            // not stand; it is not the position of the turn.
            m_json.latin1(m_archive.files()[turn.File].Path);
            m_json.endObject();
        }
        m_json.endArray();
        empires();
        systems();
        shipTypes();
        forces();
        m_json.endObject();
    }

private:
    void text(TextId id) { m_json.latin1(m_archive.text(id).view()); }
    void turnNumber(std::size_t turn) { text(m_archive.turns()[turn].Summary->TurnNumber); }

    /// One array of a key's texts per turn, null where it has none.
    template <typename TextOf>
    void perTurn(TextOf textOf)
    {
        m_json.beginArray();
        for (std::size_t t = 0; t < m_lists.turnCount(); ++t) {
            if (const std::optional<TextId> id = textOf(t))
                text(*id);
            else
                m_json.null();
        }
        m_json.endArray();
    }

    void empires()
    {
        m_json.key("Empires");
        m_json.beginArray();
        const std::size_t turns = m_lists.turnCount();
        for (std::size_t key = 0; key < m_lists.empires().size(); ++key) {
            m_json.beginObject();
            m_json.key("Name");
            text(m_lists.empires()[key]);
            m_json.key("Fields");
            m_json.beginObject();
            for (std::size_t field = 0; field < EmpireFieldCount; ++field) {
                m_json.key(EmpireFieldNames()[field]);
                perTurn([&](std::size_t t) -> std::optional<TextId> {
                    const EmpireState* empire = m_lists.empire(key, t);
                    // The optional is spelled out because a TextId and nullopt share no common
                    // type for the conditional.
                    return empire ? std::optional<TextId>(empire->Fields[field]) : std::nullopt;
                });
            }
            m_json.endObject();
            m_json.key("Totals");
            m_json.beginObject();
            m_json.key("Systems");
            m_json.beginArray();
            for (std::size_t t = 0; t < turns; ++t) {
                // Missing totals count as zero, unlike the fields above, which become null for a
                // turn without the empire.
                const OwnerTotals* totals = m_lists.totals(key, t);
                m_json.integer(totals ? totals->Systems : 0);
            }
            m_json.endArray();
            // Population and then industry run through the same loop, so both arrays follow the
            // same rules for missing totals.
            for (const bool population : {true, false}) {
                m_json.key(population ? "Population" : "Industry");
                m_json.beginArray();
                for (std::size_t t = 0; t < turns; ++t) {
                    const OwnerTotals* totals = m_lists.totals(key, t);
                    // These sums are written as strings, so the "0" for missing totals is quoted
                    // too, unlike the integer count of systems. FormatSum gets the sum together
                    // with its decimals; null is written when it gives no text.
                    const std::optional<std::string> sum = !totals ? std::optional<std::string>("0")
                        : population ? FormatSum(totals->Population, totals->PopulationDecimals)
                                     : FormatSum(totals->Industry, totals->IndustryDecimals);
                    if (sum)
                        m_json.latin1(*sum);
                    else
                        m_json.null();
                }
                m_json.endArray();
            }
            m_json.endObject();
            m_json.endObject();
        }
        m_json.endArray();
    }

    void systems()
    {
        m_json.key("Systems");
        m_json.beginArray();
        for (std::size_t key = 0; key < m_lists.systems().size(); ++key) {
            m_json.beginObject();
            m_json.key("Name");
            text(m_lists.systems()[key]);
            m_json.key("Fields");
            m_json.beginObject();
            for (const auto& [name, member] : SystemStateFields) {
                m_json.key(name);
                // The init-capture gives the lambda its own copy of member, since some compilers
                // refuse to capture a structured binding through the default &.
                perTurn([&, member = member](std::size_t t) -> std::optional<TextId> {
                    const SystemState* system = m_lists.system(key, t);
                    return system ? std::optional<TextId>(system->*member) : std::nullopt;
                });
            }
            m_json.endObject();
            m_json.key("LastSeen");
            perTurn([&](std::size_t t) -> std::optional<TextId> {
                // lastSeen answers with a turn index, which is turned into that turn's number
                // text. An answer of 0 therefore prints the number of the first entry in "Turns",
                // not 0.
                const std::optional<std::size_t> seen = m_lists.lastSeen(key, t);
                return seen ? std::optional<TextId>(m_archive.turns()[*seen].Summary->TurnNumber) : std::nullopt;
            });
            m_json.endObject();
        }
        m_json.endArray();
    }

    void shipTypes()
    {
        m_json.key("ShipTypes");
        m_json.beginArray();
        // This section has no per-turn arrays. type.First and type.Last are turn indexes and go
        // through turnNumber, whereas type.Key.First and type.Key.Second are texts, the owner and
        // the name.
        for (const ArchiveLists::ShipTypeSpan& type : m_lists.shipTypes()) {
            m_json.beginObject();
            m_json.key("Owner");
            text(type.Key.First);
            m_json.key("Name");
            text(type.Key.Second);
            m_json.key("First");
            turnNumber(type.First);
            m_json.key("Last");
            turnNumber(type.Last);
            m_json.key("Turns");
            m_json.integer(static_cast<std::int64_t>(type.Turns));
            m_json.endObject();
        }
        m_json.endArray();
    }

    void forces()
    {
        m_json.key("Forces");
        m_json.beginArray();
        for (std::size_t key = 0; key < m_lists.forces().size(); ++key) {
            m_json.beginObject();
            m_json.key("Location");
            text(m_lists.forces()[key].First);
            m_json.key("Owner");
            text(m_lists.forces()[key].Second);
            m_json.key("Ships");
            m_json.beginArray();
            for (std::size_t t = 0; t < m_lists.turnCount(); ++t)
                writeShips(m_json, m_lists.ships(key, t));
            m_json.endArray();
            m_json.endObject();
        }
        m_json.endArray();
    }

    JsonWriter& m_json;
    const TurnArchive& m_archive;
    // Built in the constructor and not refreshed, so the archive must not change while the writer
    // is at work.
    const ArchiveLists m_lists;
};

} // namespace

void WriteHistoryJson(JsonWriter& json, const TurnArchive& archive)
{
    HistoryWriter(json, archive).write();
}

std::string HistoryJson(const TurnArchive& archive)
{
    std::string text;
    {
        // The block destroys the output, and so appends its last buffered bytes to text, before
        // the return.
        JsonOutput out(text);
        JsonWriter json(out);
        WriteHistoryJson(json, archive);
    }
    return text;
}

} // namespace karvel
