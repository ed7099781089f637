// libFuzzer target over the comparison of two reports: the input is cut in
// two at its first form feed (or in the middle without one), each part read
// as a report, and the two compared both ways and each with itself. A
// report compared with itself shows no change; what appeared one way
// vanished the other way; the forces are the same pairs with old and new
// swapped; every difference is a number text.
#include "core/compare/changesummary.h"
#include "core/compare/reportchanges.h"
#include "core/error.h"
#include "core/reader/reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void expect(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::size_t count(const karvel::ChangeList& list, karvel::Change kind)
{
    std::size_t n = 0;
    for (const karvel::ItemChange& item : list)
        n += item.Kind == kind;
    return n;
}

void expectMirrored(const karvel::ChangeList& forward, const karvel::ChangeList& backward)
{
    using karvel::Change;
    expect(count(forward, Change::Appeared) == count(backward, Change::Vanished));
    expect(count(forward, Change::Vanished) == count(backward, Change::Appeared));
    expect(count(forward, Change::Changed) == count(backward, Change::Changed));
    for (const karvel::ItemChange& item : forward) {
        for (const karvel::FieldChange& field : forward.fields(item)) {
            expect(item.Kind != Change::Changed || (field.Old && field.New && *field.Old != *field.New));
            if (field.Delta)
                expect(!field.Delta->empty()
                       && field.Delta->view().find_first_not_of("-0123456789.") == std::string_view::npos);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\f');
    const std::size_t rest = cut == std::string_view::npos ? size / 2 : cut + 1;
    if (cut == std::string_view::npos)
        cut = size / 2;
    karvel::Report older, newer;
    try {
        older = karvel::ReadReportText(std::string(input.substr(0, cut)));
        newer = karvel::ReadReportText(std::string(input.substr(rest)));
    } catch (const karvel::Error&) {
        return 0;
    }
    const karvel::ReportChanges forward = karvel::CompareReports(older, newer);
    const karvel::ReportChanges backward = karvel::CompareReports(newer, older);
    expectMirrored(forward.Systems, backward.Systems);
    expectMirrored(forward.Empires, backward.Empires);
    expectMirrored(forward.ShipTypes, backward.ShipTypes);
    expect(forward.Forces.size() == backward.Forces.size());
    expect(!karvel::SummaryText(karvel::SummarizeChanges(forward, newer, karvel::NameIndex(newer))).empty());
    for (const karvel::Report* report : {&older, &newer}) {
        const karvel::ReportChanges same = karvel::CompareReports(*report, *report);
        expect(same.Systems.empty() && same.Empires.empty() && same.ShipTypes.empty() && same.Forces.empty());
        expect(karvel::SummaryText(karvel::SummarizeChanges(same, *report, karvel::NameIndex(*report)))
               == "No changes");
    }
    return 0;
}
