#include "core/map/starmap.h"

#include "core/messages.h"
#include "core/reader/numbers.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>

namespace karvel {

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

bool fitsInt32(std::int64_t value)
{
    return value >= Int32Min && value <= Int32Max;
}

/// Rounds half to even among q and q + 1.
std::int64_t evenOf(std::int64_t q)
{
    return q % 2 == 0 ? q : q + 1;
}

/// The nearest integer to 5 x value, an exact half going to the even
/// neighbour; no value when its magnitude exceeds the 32-bit range.
///
/// 5 x value is formed exactly from the double's mantissa. A coordinate
/// written with a decimal fraction such as 0.3 (5 x 0.3 = 1.5) is a half
/// exactly, though its double lies a little off it; a double that is the
/// nearest one to (2q + 1) / 10 therefore counts as that half.
std::optional<std::int64_t> scaledPixel(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double magnitude = std::fabs(value);
    // Well beyond the 32-bit range after scaling.
    if (magnitude >= 4294967296.0)
        return std::nullopt;
    if (magnitude == 0.0)
        return 0;

    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction x 2^exponent
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    const std::int64_t scaled = 5 * mantissa; // 5 x magnitude = scaled x 2^shift
    const int shift = exponent - 53;          // always negative here

    std::int64_t whole = 0;
    int fracVersusHalf = -1; // the fraction of 5 x magnitude compared with one half
    if (-shift < 60) {
        const int bits = -shift;
        whole = scaled >> bits;
        const std::int64_t remainder = scaled & ((std::int64_t{1} << bits) - 1);
        const std::int64_t half = std::int64_t{1} << (bits - 1);
        fracVersusHalf = remainder < half ? -1 : (remainder == half ? 0 : 1);
    }
    if (fracVersusHalf != 0 && whole < (std::int64_t{1} << 52)) {
        const double decimalHalf = static_cast<double>(2 * whole + 1) / 10.0;
        if (decimalHalf == magnitude)
            fracVersusHalf = 0;
    }

    std::int64_t rounded = whole;
    if (fracVersusHalf > 0)
        rounded = whole + 1;
    else if (fracVersusHalf == 0)
        rounded = evenOf(whole);
    return value < 0 ? -rounded : rounded;
}

/// The map size as the messages name it.
std::string sizeText(double mapSize)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(15) << mapSize;
    return text.str();
}

/// Why a picture of this side cannot be drawn; none when it can.
std::optional<Error> sideProblem(const std::optional<std::int32_t>& side, double mapSize)
{
    if (!side)
        return Error(messages::MapTooLargeToCount, sizeText(mapSize));
    if (*side < 1)
        return Error(messages::MapWithoutPixels, sizeText(mapSize));
    if (*side > MaxMapSide)
        return Error(messages::MapTooWide(*side, MaxMapSide), sizeText(mapSize));
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> MapSide(double mapSize)
{
    if (!std::isfinite(mapSize))
        return std::nullopt;
    const double whole = std::trunc(mapSize);
    // Beyond this the side cannot fit in any case (and the product stays exact below it).
    if (std::fabs(whole) > 1e12)
        return std::nullopt;
    const auto side = MapScale * static_cast<std::int64_t>(whole) + 25;
    if (!fitsInt32(side))
        return std::nullopt;
    return static_cast<std::int32_t>(side);
}

std::int32_t MapCenterFor(std::int32_t side)
{
    const std::int64_t value = side;
    // Floor of side / 2, also for negative sides.
    const std::int64_t half = value >= 0 ? value / 2 : -((-value + 1) / 2);
    if (value % 2 == 0)
        return static_cast<std::int32_t>(half);
    return static_cast<std::int32_t>(evenOf(half));
}

MapCoordResult MapCoord(std::string_view text, std::int32_t mapCenter)
{
    MapCoordResult result;
    const std::optional<double> value = ParseDecimal(text);
    if (!value) {
        result.problem = messages::NotAFloat;
        return result;
    }
    const std::optional<std::int64_t> scaled = scaledPixel(*value);
    if (!scaled || !fitsInt32(*scaled) || !fitsInt32(*scaled + mapCenter)) {
        result.problem = messages::CoordinateTooFarOut;
        return result;
    }
    result.pixel = static_cast<std::int32_t>(*scaled + mapCenter);
    return result;
}

bool NearCoord(std::string_view text, std::int32_t pixel, std::int32_t mapCenter)
{
    const MapCoordResult coord = MapCoord(text, mapCenter);
    if (!coord.pixel)
        return false;
    const std::int64_t c = *coord.pixel;
    return std::int64_t{pixel} - 5 <= c && c <= std::int64_t{pixel} + 5;
}

MapColour DotColour(const Report& report, const TSystem& system)
{
    if (system.Owner == report.RaceName)
        return OwnColour;
    if (system.Owner == "Unknown")
        return UnknownColour;
    if (system.Owner == "Uninhabited")
        return UninhabitedColour;
    return OtherColour;
}

namespace {

/// The dots of systems [first, end) and the first coordinate that does not
/// convert among them, with why.
struct LaidOutPart {
    std::vector<MapDot> dots;
    std::string_view problem;
    std::string_view problemText;
};

LaidOutPart layOutPart(const Report& report, std::int32_t center, std::size_t first, std::size_t end)
{
    LaidOutPart part;
    part.dots.reserve(end - first);
    auto keepFirst = [&part](const MapCoordResult& coord, std::string_view text) {
        if (part.problem.empty()) {
            part.problem = coord.problem;
            part.problemText = text;
        }
    };
    for (std::size_t i = first; i < end; ++i) {
        const TSystem& system = report.Systems[i];
        const MapCoordResult x = MapCoord(system.X, center);
        if (!x.pixel) {
            keepFirst(x, system.X);
            continue;
        }
        const MapCoordResult y = MapCoord(system.Y, center);
        if (!y.pixel) {
            keepFirst(y, system.Y);
            continue;
        }
        part.dots.push_back(MapDot{static_cast<std::uint32_t>(i), *x.pixel, *y.pixel, DotColour(report, system)});
    }
    return part;
}

/// Systems are laid out in parts of at least this many.
constexpr std::size_t LeastLayoutPart = 4096;

} // namespace

MapLayout LayoutMap(const Report& report)
{
    return LayoutMap(report, 1);
}

MapLayout LayoutMap(const Report& report, unsigned threads)
{
    MapLayout layout;
    layout.side = MapSide(report.MapSize);
    layout.center = layout.side ? MapCenterFor(*layout.side) : 0;
    layout.problem = sideProblem(layout.side, report.MapSize);

    const std::size_t systems = report.Systems.size();
    const std::size_t count = std::clamp<std::size_t>(systems / LeastLayoutPart, 1, std::max(1u, threads));
    std::vector<LaidOutPart> parts(count);
    std::vector<std::future<void>> others;
    const auto layOut = [&](std::size_t k) {
        parts[k] = layOutPart(report, layout.center, systems * k / count, systems * (k + 1) / count);
    };
    for (std::size_t k = 1; k < count; ++k) {
        try {
            others.push_back(std::async(std::launch::async, layOut, k));
        } catch (const std::system_error&) {
            layOut(k); // no thread to be had: here, in its turn
        }
    }
    layOut(0);
    for (std::future<void>& other : others)
        other.get();

    if (count == 1) {
        layout.dots = std::move(parts[0].dots);
    } else {
        std::size_t dots = 0;
        for (const LaidOutPart& part : parts)
            dots += part.dots.size();
        layout.dots.reserve(dots);
        for (const LaidOutPart& part : parts)
            layout.dots.insert(layout.dots.end(), part.dots.begin(), part.dots.end());
    }
    for (const LaidOutPart& part : parts) {
        if (!part.problem.empty()) {
            if (!layout.problem)
                layout.problem.emplace(part.problem, std::string(part.problemText), Error::Subject::ReportText);
            break;
        }
    }
    return layout;
}

std::optional<std::size_t> DotAtPoint(const Report& report, const MapLayout& layout, std::int32_t x, std::int32_t y)
{
    auto near = [](std::int32_t c, std::int32_t pixel) {
        return std::int64_t{pixel} - 5 <= c && std::int64_t{c} <= std::int64_t{pixel} + 5;
    };
    for (std::size_t i = layout.dots.size(); i-- > 0;) {
        const MapDot& dot = layout.dots[i];
        if (near(dot.x, x) && near(dot.y, y) && dot.system < report.Systems.size())
            return i;
    }
    return std::nullopt;
}

std::string SystemAtPoint(const Report& report, const MapLayout& layout, std::int32_t x, std::int32_t y)
{
    const std::optional<std::size_t> dot = DotAtPoint(report, layout, x, y);
    if (!dot)
        return {};
    return std::string(report.Systems[layout.dots[*dot].system].Name);
}

} // namespace karvel
