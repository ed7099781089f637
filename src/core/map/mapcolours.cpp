#include "core/map/mapcolours.h"

#include "core/reader/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace karvel {

namespace {

// Viridis as a polynomial of the place t (0 to 1) on the scale, channel by
// channel (a least-squares fit of sixth degree to the scale's published
// colours, within a few 1/255 of each entry).
constexpr std::array<std::array<double, 3>, 7> ViridisTerms{{
    {0.2777273272234177, 0.005407344544966578, 0.3340998053353061},
    {0.1050930431085774, 1.404613529898575, 1.384590162594685},
    {-0.3308618287255563, 0.214847559468213, 0.09509516302823659},
    {-4.634230498983486, -5.799100973351585, -19.33244095627987},
    {6.228269936347081, 14.17993336680509, 56.69055260068105},
    {4.776384997670288, -13.74514537774601, -65.35303263337234},
    {-5.435455855934631, 4.645852612178535, 26.3124352495832},
}};

std::array<MapColour, 256> viridisTable()
{
    std::array<MapColour, 256> table{};
    for (int entry = 0; entry < 256; ++entry) {
        const double t = entry / 255.0;
        std::array<double, 3> channel{};
        for (std::size_t c = 0; c < 3; ++c) {
            // Horner's rule from the highest term down.
            double value = 0;
            for (std::size_t k = ViridisTerms.size(); k-- > 0;)
                value = value * t + ViridisTerms[k][c];
            channel[c] = std::clamp(value, 0.0, 1.0);
        }
        auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
        table[static_cast<std::size_t>(entry)] = MapColour{byte(channel[0]), byte(channel[1]), byte(channel[2])};
    }
    return table;
}

const std::array<MapColour, 256>& viridis()
{
    static const std::array<MapColour, 256> table = viridisTable();
    return table;
}

std::string_view figureOf(const TSystem& system, ColourMode mode)
{
    switch (mode) {
    case ColourMode::Population:
        return system.Population;
    case ColourMode::Industry:
        return system.Industry;
    case ColourMode::Resources:
        return system.Resources;
    default:
        return {};
    }
}

} // namespace

MapColour Viridis(int entry)
{
    return viridis()[static_cast<std::size_t>(std::clamp(entry, 0, 255))];
}

int ScaleEntry(double value, double lowest, double highest)
{
    if (!(highest > lowest))
        return 128;
    const double place = (value - lowest) / (highest - lowest);
    return std::clamp(static_cast<int>(std::lround(place * 255)), 0, 255);
}

MapPalette PaletteFor(bool dark, bool safe)
{
    MapPalette palette;
    if (dark) {
        palette.background = {24, 26, 34};
        palette.text = {225, 225, 225};
        palette.own = {70, 200, 90};
        palette.other = {255, 90, 90};
        palette.uninhabited = {90, 150, 255};
        palette.unknown = {170, 170, 170};
        palette.ally = {255, 215, 0};
        palette.neutral = {200, 140, 255};
        palette.enemy = {255, 60, 60};
        palette.none = {215, 150, 95};
    }
    if (safe) {
        // Apart from each other under the protan, deutan and tritan
        // simulations, and bright enough for the dark map.
        palette.own = {51, 221, 0};
        palette.other = {204, 51, 85};
        palette.uninhabited = {170, 102, 238};
        palette.unknown = {200, 200, 200};
    }
    return palette;
}

DotColouring ColourDots(const Report& report, const MapLayout& layout, ColourMode mode, const MapPalette& palette,
                        const RelationOf& relationOf)
{
    DotColouring out;
    out.mode = mode;
    out.palette = palette;
    out.dots.reserve(layout.dots.size());
    const std::string_view race = report.RaceName;
    auto count = [&out](DotGroup group) { ++out.groups[static_cast<std::size_t>(group)]; };

    if (mode == ColourMode::Owner || mode == ColourMode::Relation) {
        // Each owner's relation is asked once.
        std::unordered_map<std::string_view, Relation> relations;
        for (const MapDot& dot : layout.dots) {
            const std::string_view owner =
                dot.system < report.Systems.size() ? std::string_view(report.Systems[dot.system].Owner) : "";
            if (owner == race) {
                out.dots.push_back(palette.own);
                count(DotGroup::Own);
            } else if (owner == "Unknown") {
                out.dots.push_back(palette.unknown);
                count(DotGroup::Unknown);
            } else if (owner == "Uninhabited") {
                out.dots.push_back(palette.uninhabited);
                count(DotGroup::Uninhabited);
            } else if (mode == ColourMode::Owner || !relationOf) {
                out.dots.push_back(mode == ColourMode::Owner ? palette.other : palette.none);
                count(DotGroup::Other);
            } else {
                auto found = relations.find(owner);
                if (found == relations.end())
                    found = relations.emplace(owner, relationOf(owner)).first;
                switch (found->second) {
                case Relation::Ally:
                    out.dots.push_back(palette.ally);
                    count(DotGroup::Ally);
                    break;
                case Relation::Neutral:
                    out.dots.push_back(palette.neutral);
                    count(DotGroup::Neutral);
                    break;
                case Relation::Enemy:
                    out.dots.push_back(palette.enemy);
                    count(DotGroup::Enemy);
                    break;
                case Relation::None:
                    out.dots.push_back(palette.none);
                    count(DotGroup::Other);
                    break;
                }
            }
        }
        return out;
    }

    std::vector<std::optional<double>> figures;
    figures.reserve(layout.dots.size());
    for (const MapDot& dot : layout.dots) {
        std::optional<double> figure;
        if (dot.system < report.Systems.size())
            figure = ParseDecimal(figureOf(report.Systems[dot.system], mode));
        if (figure && std::isfinite(*figure)) {
            out.lowest = out.lowest ? std::min(*out.lowest, *figure) : *figure;
            out.highest = out.highest ? std::max(*out.highest, *figure) : *figure;
        } else {
            figure.reset();
        }
        figures.push_back(figure);
    }
    for (const std::optional<double>& figure : figures) {
        if (figure) {
            out.dots.push_back(Viridis(ScaleEntry(*figure, *out.lowest, *out.highest)));
        } else {
            out.dots.push_back(NoNumberColour);
            ++out.withoutNumber;
        }
    }
    return out;
}

} // namespace karvel
