// libFuzzer target over the whole reader path: bytes in, model filled, the
// dump's JSON written, the map laid out and hit-tested, and the report
// compared with itself (no change) and with an empty report.
#include "comparejson.h"
#include "core/compare/reportchanges.h"
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/reader/reader.h"
#include "dumpjson.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        karvel::Report report = karvel::ReadReportText(std::move(bytes));
        const karvel::MapLayout layout = karvel::LayoutMap(report);
        std::vector<karvel::MapPoint> points;
        if (layout.side) {
            const std::int32_t side = *layout.side;
            points = {{0, 0}, {layout.center, layout.center}, {side - 1, side - 1}, {-5, side + 5}};
            for (std::size_t i = 0; i < layout.dots.size() && i < 4; ++i)
                points.emplace_back(layout.dots[i].x, layout.dots[i].y);
        }
        for (const auto& [x, y] : points)
            (void)karvel::SystemAtPoint(report, layout, x, y);
        const std::string json = karvel::ReportJson(report, layout, points, true);
        if (json.empty())
            __builtin_trap();
        const karvel::ReportChanges same = karvel::CompareReports(report, report);
        if (!same.Systems.empty() || !same.Empires.empty() || !same.ShipTypes.empty() || !same.Forces.empty())
            __builtin_trap();
        if (karvel::ChangesJson(karvel::CompareReports(karvel::Report{}, report)).empty())
            __builtin_trap();
    } catch (const karvel::Error&) {
        // A report that cannot be read is an answer, not a fault.
    }
    return 0;
}
