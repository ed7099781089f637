#include "session/preparedreport.h"

#include "session/mappicture.h"

#include <future>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

namespace {

template <typename Record>
SelectorEntries entriesOf(const std::vector<Record>& records, bool reportIsUtf8)
{
    std::vector<std::string_view> names;
    names.reserve(records.size());
    for (const Record& record : records)
        names.push_back(record.Name);
    return SortedSelectorEntries(names, reportIsUtf8);
}

/// The side of the map picture of a report without a map.
constexpr int EmptySide = 25;

/// The map of a long list of systems is laid out on up to this many threads.
constexpr unsigned LayoutThreads = 4;

} // namespace

PreparedReport PrepareReport(Report report)
{
    PreparedReport prepared;
    const bool utf8 = report.TextIsUtf8;
    // The order of the system names, the index of the records by name and
    // the map (its layout, then its picture) are the long parts: they run
    // side by side. Each only reads the report.
    auto systems = std::async(std::launch::async, [&report, utf8] { return entriesOf(report.Systems, utf8); });
    auto names = std::async(std::launch::async, [&report] { return NameIndex(report); });
    prepared.layout = LayoutMap(report, LayoutThreads);
    // The index of the dots that the hover and the zoomed paints read, beside the picture.
    auto index = std::async(std::launch::async, [&prepared, systems = report.Systems.size()] {
        const MapLayout& layout = prepared.layout;
        prepared.index = MapIndex(layout, layout.side.value_or(EmptySide));
        prepared.dotOfSystem.assign(systems, -1);
        for (std::size_t i = 0; i < layout.dots.size(); ++i) {
            if (layout.dots[i].system < systems)
                prepared.dotOfSystem[layout.dots[i].system] = static_cast<std::int32_t>(i);
        }
    });
    prepared.picture = PaintMap(prepared.layout);
    prepared.empires = entriesOf(report.Empires, utf8);
    prepared.shipTypes = entriesOf(report.ShipTypes, utf8);
    prepared.systems = systems.get();
    prepared.names = names.get();
    index.get();
    report.MapCenter = prepared.layout.center;
    // The windows read the records, never the lines again.
    report.Text.releaseLines();
    prepared.report = std::move(report);
    return prepared;
}

} // namespace karvel
