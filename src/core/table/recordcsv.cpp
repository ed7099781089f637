/*
 * Writes one named list of a report as CSV, a header line of field names and then a line a record,
 * handing the text to the caller's write function in pieces. A name that matches no list writes
 * nothing and returns false.
 */
#include "core/table/recordcsv.h"

#include "core/model/fields.h"
#include "core/model/lists.h"
#include "core/table/csv.h"

#include <string>
#include <vector>

namespace karvel {

namespace {

constexpr std::size_t PieceSize = 1 << 16;

template <typename Record>
void writeList(const Report& report, const std::vector<Record>& records,
               const std::function<void(std::string_view)>& write)
{
    const auto& fields = FieldsOf<Record>();
    std::string out;
    // Room beyond the flush mark, so the record that crosses it seldom makes the buffer grow.
    out.reserve(2 * PieceSize);
    AppendCsvLine(
        out, fields.size(), [&](std::size_t i) { return fields[i].name; }, CsvFile);
    // One scratch string serves all fields: each view into it is appended before the next field is
    // converted.
    std::string text;
    for (const Record& record : records) {
        AppendCsvLine(
            out, fields.size(),
            [&](std::size_t i) { return DisplayUtf8(record.*fields[i].member, report.TextIsUtf8, text); }, CsvFile);
        if (out.size() >= PieceSize) {
            write(out);
            out.clear();
        }
    }
    // Sends the remainder, which is the header alone for a list without records.
    write(out);
}

} // namespace

const std::array<std::string_view, 7>& RecordListNames()
{
    static constexpr std::array<std::string_view, 7> names{"Empires", "ShipTypes", "Systems", "Products",
                                                           "Routes",  "Groups",    "Fleets"};
    return names;
}

bool WriteRecordListCsv(const Report& report, std::string_view list, const std::function<void(std::string_view)>& write)
{
    bool found = false;
    ForEachList(report, [&](std::string_view name, const auto& records) {
        if (name != list || found)
            return;
        found = true;
        writeList(report, records, write);
    });
    return found;
}

} // namespace karvel
