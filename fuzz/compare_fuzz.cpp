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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

bool sameText(const std::optional<karvel::TextRef>& a, const std::optional<karvel::TextRef>& b)
{
    return a.has_value() == b.has_value() && (!a || a->view() == b->view());
}

/// Whether two results hold the same changes with the same texts.
void expectSame(const karvel::ReportChanges& a, const karvel::ReportChanges& b)
{
    for (const auto list :
         {&karvel::ReportChanges::Systems, &karvel::ReportChanges::Empires, &karvel::ReportChanges::ShipTypes}) {
        const karvel::ChangeList& x = a.*list;
        const karvel::ChangeList& y = b.*list;
        expect(x.size() == y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            expect(x[i].Owner.view() == y[i].Owner.view() && x[i].Name.view() == y[i].Name.view()
                   && x[i].Kind == y[i].Kind && x[i].Listed == y[i].Listed);
            const std::vector<karvel::FieldChange> f = x.fields(x[i]);
            const std::vector<karvel::FieldChange> g = y.fields(y[i]);
            expect(f.size() == g.size());
            for (std::size_t j = 0; j < f.size(); ++j)
                expect(f[j].Field.view() == g[j].Field.view() && sameText(f[j].Old, g[j].Old)
                       && sameText(f[j].New, g[j].New) && sameText(f[j].Delta, g[j].Delta));
        }
    }
    expect(a.Forces.size() == b.Forces.size());
    for (std::size_t i = 0; i < a.Forces.size(); ++i)
        expect(a.Forces[i].Location.view() == b.Forces[i].Location.view()
               && a.Forces[i].Owner.view() == b.Forces[i].Owner.view() && a.Forces[i].Old == b.Forces[i].Old
               && a.Forces[i].New == b.Forces[i].New);
    for (const auto header : {&karvel::ReportChanges::Old, &karvel::ReportChanges::New})
        expect((a.*header).GameName.view() == (b.*header).GameName.view()
               && (a.*header).RaceName.view() == (b.*header).RaceName.view()
               && (a.*header).TurnNumber.view() == (b.*header).TurnNumber.view());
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
    // Either report's texts copied and that report gone, the changes read
    // the same (read again, so that the copied report is a report of its own).
    for (const karvel::CopiedTexts copied : {karvel::CopiedTexts::Old, karvel::CopiedTexts::New}) {
        std::optional<karvel::ReportChanges> copy;
        {
            const bool old = copied == karvel::CopiedTexts::Old;
            const karvel::Report again =
                karvel::ReadReportText(std::string(old ? input.substr(0, cut) : input.substr(rest)));
            copy.emplace(karvel::CompareReports(old ? again : older, old ? newer : again, copied));
        }
        expectSame(forward, *copy);
    }
    for (const karvel::Report* report : {&older, &newer}) {
        const karvel::ReportChanges same = karvel::CompareReports(*report, *report);
        expect(same.Systems.empty() && same.Empires.empty() && same.ShipTypes.empty() && same.Forces.empty());
        expect(karvel::SummaryText(karvel::SummarizeChanges(same, *report, karvel::NameIndex(*report)))
               == "No changes");
    }
    return 0;
}
