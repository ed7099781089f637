/*
 * Turns an archive and its lists into plain text tables. TurnMetrics() picks what can be shown,
 * and MetricValues() takes one of those metrics and reads a value per empire and turn through
 * valueOf(). The designs and systems come out as one flat vector, row after row, so a caller must
 * know the number of columns. SystemKey() finds the key that SystemHistoryRows() needs. Turn
 * indices are used for both the archive and the lists, so the lists must have been built from that
 * same archive.
 */
#include "session/historytables.h"

#include "core/compare/reportchanges.h"
#include "core/reader/numbers.h"

#include <string_view>

namespace karvel {

namespace {

constexpr std::string_view Uninhabited = "Uninhabited";
constexpr std::string_view Unknown = "Unknown";

std::string textOf(const TurnArchive& archive, TextId id)
{
    return std::string(archive.text(id).view());
}

std::string turnNumber(const TurnArchive& archive, std::size_t turn)
{
    return textOf(archive, archive.turns()[turn].Summary->TurnNumber);
}

/// The metric's text for an empire in a turn; none where there is none.
std::optional<std::string> valueOf(const TurnArchive& archive, const ArchiveLists& lists, const TurnMetric& metric,
                                   std::size_t empire, std::size_t turn)
{
    // A missing empire record gives no value, unlike missing totals below, which count as zero.
    if (metric.kind == TurnMetric::Kind::Field) {
        const EmpireState* state = lists.empire(empire, turn);
        if (!state)
            return std::nullopt;
        return textOf(archive, state->Fields[metric.field]);
    }
    // An empire without totals in a turn shows "0" rather than a gap, so a change between that
    // turn and its neighbours can still be worked out.
    const OwnerTotals* totals = lists.totals(empire, turn);
    switch (metric.kind) {
    case TurnMetric::Kind::Systems:
        return std::to_string(totals ? totals->Systems : 0);
    case TurnMetric::Kind::Population:
        return totals ? FormatSum(totals->Population, totals->PopulationDecimals) : std::optional<std::string>("0");
    case TurnMetric::Kind::Industry:
        return totals ? FormatSum(totals->Industry, totals->IndustryDecimals) : std::optional<std::string>("0");
    case TurnMetric::Kind::Field:
        break;
    }
    return std::nullopt;
}

} // namespace

std::vector<TurnMetric> TurnMetrics(const TurnArchive& archive, const ArchiveLists& lists)
{
    std::vector<TurnMetric> metrics;
    const auto& names = EmpireFieldNames();
    // The four technologies are offered unchecked and take their captions from the fixed field
    // names.
    for (std::size_t field = 0; field < 4; ++field)
        metrics.push_back({TurnMetric::Kind::Field, field, std::string(names[field])});
    if (!archive.turns().empty()) {
        const TurnSummary& highest = *archive.turns().back().Summary;
        // Field 4 is the first Status column, hence StatusTitles[field - 4]. One number, for one
        // empire in one turn, is enough to offer the column, and both inner loops end as soon as
        // it is found.
        for (std::size_t field = 4; field < EmpireFieldCount; ++field) {
            bool number = false;
            for (std::size_t key = 0; key < lists.empires().size() && !number; ++key) {
                for (std::size_t t = 0; t < lists.turnCount() && !number; ++t) {
                    if (const EmpireState* state = lists.empire(key, t))
                        number = ParseDecimal(archive.text(state->Fields[field]).view()).has_value();
                }
            }
            if (number)
                metrics.push_back({TurnMetric::Kind::Field, field, textOf(archive, highest.StatusTitles[field - 4])});
        }
    }
    metrics.push_back({TurnMetric::Kind::Systems, 0, "Systems"});
    metrics.push_back({TurnMetric::Kind::Population, 0, "Population"});
    metrics.push_back({TurnMetric::Kind::Industry, 0, "Industry"});
    return metrics;
}

MetricTable MetricValues(const TurnArchive& archive, const ArchiveLists& lists, const TurnMetric& metric, bool change)
{
    MetricTable table;
    for (std::size_t t = 0; t < lists.turnCount(); ++t) {
        table.turns.push_back(turnNumber(archive, t));
        // A turn without a value of its own is placed at 0, which keeps turnValues as long as
        // turns.
        table.turnValues.push_back(archive.turns()[t].Summary->TurnValue.value_or(0));
    }
    for (std::size_t key = 0; key < lists.empires().size(); ++key) {
        std::string name = textOf(archive, lists.empires()[key]);
        // Skipped before anything is added, so empires and values keep matching indices.
        if (name == Uninhabited || name == Unknown)
            continue;
        std::vector<std::optional<std::string>> values;
        for (std::size_t t = 0; t < lists.turnCount(); ++t)
            values.push_back(valueOf(archive, lists, metric, key, t));
        if (change) {
            // Each value is compared only with the turn directly before it; gaps are not bridged.
            // For "3", "5", none, "8" only the second place gets a difference, and the other three
            // stay none. The row keeps its length, so columns still match the turns.
            std::vector<std::optional<std::string>> deltas(values.size());
            for (std::size_t t = 1; t < values.size(); ++t) {
                if (values[t - 1] && values[t])
                    deltas[t] = Difference(*values[t - 1], *values[t]);
            }
            values = std::move(deltas);
        }
        table.empires.push_back(std::move(name));
        table.values.push_back(std::move(values));
    }
    return table;
}

std::vector<std::string> DesignRows(const TurnArchive& archive, const ArchiveLists& lists)
{
    std::vector<std::string> rows;
    // Five texts per design. First and Last are turn indices, turned into the TurnNumber texts
    // here, while Turns is a plain count.
    for (const ArchiveLists::ShipTypeSpan& span : lists.shipTypes()) {
        rows.push_back(textOf(archive, span.Key.First));
        rows.push_back(textOf(archive, span.Key.Second));
        rows.push_back(turnNumber(archive, span.First));
        rows.push_back(turnNumber(archive, span.Last));
        rows.push_back(std::to_string(span.Turns));
    }
    return rows;
}

// Four texts per system. A shownTurn at or past turnCount() means that no turn is shown: the owner
// and last sighting are then empty, but the list of owners is still filled. That list covers all
// turns, including those after the shown one.
std::vector<std::string> SystemRows(const TurnArchive& archive, const ArchiveLists& lists, std::size_t shownTurn)
{
    std::vector<std::string> rows;
    for (std::size_t key = 0; key < lists.systems().size(); ++key) {
        rows.push_back(textOf(archive, lists.systems()[key]));
        const SystemState* shown = shownTurn < lists.turnCount() ? lists.system(key, shownTurn) : nullptr;
        rows.push_back(shown ? textOf(archive, shown->Owner) : std::string());
        const std::optional<std::size_t> seen =
            shownTurn < lists.turnCount() ? lists.lastSeen(key, shownTurn) : std::nullopt;
        rows.push_back(seen ? turnNumber(archive, *seen) : std::string());
        std::string owners;
        std::optional<TextId> before;
        for (std::size_t t = 0; t < lists.turnCount(); ++t) {
            const SystemState* state = lists.system(key, t);
            // A skipped turn leaves before untouched, so an owner who returns after an "Unknown"
            // turn is not listed twice. Arbri in 52, Unknown in 53, Arbri in 54 and Uninhabited in
            // 55 give "Arbri (52), Uninhabited (55)".
            if (!state || archive.text(state->Owner).view() == Unknown || before == state->Owner)
                continue;
            before = state->Owner;
            owners +=
                (owners.empty() ? "" : ", ") + textOf(archive, state->Owner) + " (" + turnNumber(archive, t) + ")";
        }
        rows.push_back(std::move(owners));
    }
    return rows;
}

// Compares the exact bytes, case included, and returns the first match. The key is an index into
// these lists, so it should not be kept for lists built later.
std::optional<std::size_t> SystemKey(const TurnArchive& archive, const ArchiveLists& lists, std::string_view name)
{
    for (std::size_t key = 0; key < lists.systems().size(); ++key) {
        if (archive.text(lists.systems()[key]).view() == name)
            return key;
    }
    return std::nullopt;
}

// Six texts per turn. The key is not checked here and must come from the same lists, as
// SystemKey() returns it.
std::vector<std::string> SystemHistoryRows(const TurnArchive& archive, const ArchiveLists& lists, std::size_t key)
{
    std::vector<std::string> rows;
    for (std::size_t t = 0; t < lists.turnCount(); ++t) {
        rows.push_back(turnNumber(archive, t));
        const SystemState* state = lists.system(key, t);
        // The order of these members is the order of the columns. A turn without a record still
        // adds four empty texts, or the rows after it would shift.
        for (const TextId SystemState::*field :
             {&SystemState::Owner, &SystemState::Population, &SystemState::Industry, &SystemState::Resources})
            rows.push_back(state ? textOf(archive, state->*field) : std::string());
        const std::optional<std::size_t> seen = lists.lastSeen(key, t);
        rows.push_back(seen ? turnNumber(archive, *seen) : std::string());
    }
    return rows;
}

} // namespace karvel
