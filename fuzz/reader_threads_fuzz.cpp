// libFuzzer target over a reading shared out among threads: each input is
// read on one thread in one piece, then on several threads in pieces whose
// places the input's last bytes choose (anywhere: inside a line, between a
// CR and its LF, inside a table or a block heading), and once more in many
// small pieces, the runs of lines the cut looks at made small as well. The models must be the same, record by record
// and field by field, or both readings refused with the same message.
#include "core/error.h"
#include "core/model/fields.h"
#include "core/model/lists.h"
#include "core/reader/sharing.h"
#include "core/reader/taskteam.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using karvel::reader::Sharing;

void expect(bool condition)
{
    if (!condition)
        __builtin_trap();
}

/// The model read, or the message of the refusal.
struct Reading {
    std::optional<karvel::Report> report;
    std::string message;
};

Reading read(const std::string& text, const Sharing& sharing)
{
    // A team for each number of threads, its threads started once.
    static std::array<std::unique_ptr<karvel::reader::TaskTeam>, 5> teams;
    auto& team = teams.at(sharing.threads);
    if (!team)
        team = std::make_unique<karvel::reader::TaskTeam>(sharing.threads, nullptr);
    Reading reading;
    try {
        reading.report.emplace(karvel::reader::ReadText(text, {}, sharing, *team));
    } catch (const karvel::Error& error) {
        reading.message = error.what();
    }
    return reading;
}

template <typename Record>
void expectSameRecords(const std::vector<Record>& a, const std::vector<Record>& b)
{
    expect(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const auto& field : karvel::FieldsOf<Record>())
            expect((a[i].*field.member).view() == (b[i].*field.member).view());
    }
}

void expectSame(const Reading& one, const Reading& shared)
{
    expect(one.report.has_value() == shared.report.has_value());
    expect(one.message == shared.message);
    if (!one.report)
        return;
    const karvel::Report& a = *one.report;
    const karvel::Report& b = *shared.report;
    expect(a.Text.bytes() == b.Text.bytes());
    expect(a.Text.lineCount() == b.Text.lineCount());
    for (std::int32_t line = 0; line < a.Text.lineCount(); ++line)
        expect(a.Text.lineStart(line) == b.Text.lineStart(line) && a.Text.lineLength(line) == b.Text.lineLength(line));
    expect(a.TextIsUtf8 == b.TextIsUtf8);
    expect(a.GameName == b.GameName && a.RaceName == b.RaceName && a.TurnNumber == b.TurnNumber);
    expect(a.MapSize == b.MapSize || (a.MapSize != a.MapSize && b.MapSize != b.MapSize));
    expect(a.FirstLine == b.FirstLine && a.LineCount == b.LineCount && a.HeaderEnd == b.HeaderEnd);
    expect(a.PlayersStart == b.PlayersStart && a.YourSystemsStart == b.YourSystemsStart
           && a.UnknownSystemsStart == b.UnknownSystemsStart && a.YourShipTypesStart == b.YourShipTypesStart);
    expect(a.ReportOptions == b.ReportOptions);
    for (std::size_t i = 0; i < a.StatusTitles.size(); ++i)
        expect(a.StatusTitles[i] == b.StatusTitles[i]);
    expectSameRecords(a.Empires, b.Empires);
    expectSameRecords(a.ShipTypes, b.ShipTypes);
    expectSameRecords(a.Systems, b.Systems);
    expectSameRecords(a.Products, b.Products);
    expectSameRecords(a.Routes, b.Routes);
    expectSameRecords(a.Groups, b.Groups);
    expectSameRecords(a.Fleets, b.Fleets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The last bytes choose the threads and the pieces; the rest is the text.
    FuzzedDataProvider input(data, size);
    const unsigned threads = input.ConsumeIntegralInRange<unsigned>(1, 4);
    const std::size_t cutCount = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    std::vector<std::size_t> cuts;
    for (std::size_t k = 0; k < cutCount; ++k)
        cuts.push_back(input.ConsumeIntegral<std::uint16_t>());
    const std::size_t stride = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::size_t runBytes = input.ConsumeIntegralInRange<std::size_t>(1, 512);
    const bool widest = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    Sharing whole;
    whole.minimumPiece = std::numeric_limits<std::size_t>::max();
    const Reading one = read(text, whole);

    Sharing chosen;
    chosen.threads = threads;
    chosen.minimumPiece = 1;
    chosen.runBytes = runBytes;
    chosen.widest = widest;
    for (std::size_t& cut : cuts)
        cut %= text.size() + 1;
    std::sort(cuts.begin(), cuts.end());
    chosen.cuts = cuts;
    expectSame(one, read(text, chosen));

    // A piece every few bytes, at most a few hundred of them.
    Sharing small = chosen;
    small.cuts.clear();
    const std::size_t step = std::max(stride, text.size() / 256 + 1);
    for (std::size_t at = step; at < text.size(); at += step)
        small.cuts.push_back(at);
    expectSame(one, read(text, small));
    return 0;
}
