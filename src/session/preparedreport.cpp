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
    prepared.layout = LayoutMap(report);
    prepared.picture = PaintMap(prepared.layout);
    prepared.empires = entriesOf(report.Empires, utf8);
    prepared.shipTypes = entriesOf(report.ShipTypes, utf8);
    prepared.systems = systems.get();
    prepared.names = names.get();
    report.MapCenter = prepared.layout.center;
    // The windows read the records, never the lines again.
    report.Text.releaseLines();
    prepared.report = std::move(report);
    return prepared;
}

} // namespace karvel
