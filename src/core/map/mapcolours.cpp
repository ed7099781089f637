/*
 * Chooses a colour for each dot of a map layout and gathers the counts and bounds that go with
 * them. ColourDots takes one of two paths: the owner and relation modes pick from the palette by
 * the system's owner, with LastKnownColour paling the colour where an earlier sighting replaces an
 * unknown owner. The other modes first collect a figure for each dot, then send it through
 * ScaleEntry to an entry of the viridis table. That table is computed on first use and kept for
 * later calls. Sightings must ascend by system, as the dots do, because the two lists are walked
 * together.
 */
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
            // k is unsigned, so it is tested before it is lowered: the body sees 6 down to 0 and
            // the loop ends without using a wrapped index.
            for (std::size_t k = ViridisTerms.size(); k-- > 0;)
                value = value * t + ViridisTerms[k][c];
            // The polynomial may stray slightly outside 0 to 1, and the clamp keeps the byte
            // conversion below in range. At t = 0 only the constant terms remain, so entry 0
            // becomes (71, 1, 85).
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

// The view given back points into system. Modes without a text figure get an empty view; LastSeen
// takes its figure from the sightings instead.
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

/// The channel blended toward 255 by share.
std::uint8_t towardWhite(std::uint8_t channel, double share)
{
    // A share of 0 keeps the channel and 1 gives 255; 100 with a share of 0.15 becomes 123.25,
    // rounded to 123.
    return static_cast<std::uint8_t>(std::lround(channel + share * (255 - channel)));
}

} // namespace

MapColour Viridis(int entry)
{
    return viridis()[static_cast<std::size_t>(std::clamp(entry, 0, 255))];
}

int ScaleEntry(double value, double lowest, double highest)
{
    // Written as a negated comparison so that a NaN bound also ends here, along with equal bounds,
    // which would otherwise divide by zero below.
    if (!(highest > lowest))
        return 128;
    // On a scale from 0 to 100, the value 25 has place 0.25, which gives 63.75 and so entry 64.
    // Values outside the bounds are clamped to the end entries.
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
    // Applied after the dark colours so that it replaces their four owner colours; the background,
    // text and relation colours stay as the dark or plain look set them.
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

MapColour LastKnownColour(MapColour owner, double age, const MapPalette& palette)
{
    // Age 1 gives a share of 0.15 and age 3 gives 0.45. From age 5 on the cap of 0.7 holds, so
    // some of the owner's colour remains however old the sighting is.
    const double share = std::min(0.7, 0.15 * std::max(1.0, age));
    MapColour colour{towardWhite(owner.red, share), towardWhite(owner.green, share), towardWhite(owner.blue, share)};
    // The plain map's constants are listed beside the palette's colours because the palette may
    // have replaced them, and the result must differ from both sets.
    const std::array<MapColour, 13> taken{MapColour{255, 255, 255},
                                          OwnColour,
                                          OtherColour,
                                          UninhabitedColour,
                                          UnknownColour,
                                          palette.own,
                                          palette.other,
                                          palette.uninhabited,
                                          palette.unknown,
                                          palette.ally,
                                          palette.neutral,
                                          palette.enemy,
                                          palette.none};
    // A colour taken (white, or one the map gives systems seen this turn;
    // only an owner colour with equal channels or one already that pale can
    // give it) moves a step toward grey until free.
    for (bool moved = true; moved;) {
        // A step can land on a colour checked earlier in the list, so the whole list is gone
        // through again until a pass moves nothing. Only red changes: white first becomes (254,
        // 255, 255).
        moved = false;
        for (const MapColour& other : taken) {
            if (colour == other) {
                colour.red = static_cast<std::uint8_t>(colour.red > 128 ? colour.red - 1 : colour.red + 1);
                moved = true;
            }
        }
    }
    return colour;
}

DotColouring ColourDots(const Report& report, const MapLayout& layout, ColourMode mode, const MapPalette& palette,
                        const RelationOf& relationOf, const LastSightings* sightings)
{
    DotColouring out;
    out.mode = mode;
    out.palette = palette;
    out.dots.reserve(layout.dots.size());
    const std::string_view race = report.RaceName;
    // A group's enum value is its index in groups, so the order of DotGroup and the size of the
    // array must stay in step.
    auto count = [&out](DotGroup group) { ++out.groups[static_cast<std::size_t>(group)]; };

    // The sighting of a dot's system, if any; the dots are in list order,
    // as the sightings are.
    std::size_t nextSighting = 0;
    auto sightingOf = [&](std::uint32_t system) -> const LastSighting* {
        if (!sightings)
            return nullptr;
        // The position only moves forward, which keeps the whole walk linear but needs calls in
        // ascending order of system. With sightings for 2 and 5, asking for 3 moves on to 5 and
        // finds nothing; asking for 5 then finds it, and asking for 2 no longer would.
        while (nextSighting < sightings->size() && (*sightings)[nextSighting].system < system)
            ++nextSighting;
        return nextSighting < sightings->size() && (*sightings)[nextSighting].system == system
            ? &(*sightings)[nextSighting]
            : nullptr;
    };

    if (mode == ColourMode::Owner || mode == ColourMode::Relation) {
        out.lastKnown = sightings != nullptr;
        // Each owner's relation is asked once.
        std::unordered_map<std::string_view, Relation> relations;
        // Gives back the colour and sets group to match. Callers check that relationOf is set
        // first, since calling an empty std::function throws. The map's keys are views of owner
        // texts in the report or the sightings, which outlast it.
        auto relationColour = [&](std::string_view owner, DotGroup& group) {
            auto found = relations.find(owner);
            if (found == relations.end())
                found = relations.emplace(owner, relationOf(owner)).first;
            switch (found->second) {
            case Relation::Ally:
                group = DotGroup::Ally;
                return palette.ally;
            case Relation::Neutral:
                group = DotGroup::Neutral;
                return palette.neutral;
            case Relation::Enemy:
                group = DotGroup::Enemy;
                return palette.enemy;
            case Relation::None:
                break;
            }
            group = DotGroup::Other;
            return palette.none;
        };
        for (const MapDot& dot : layout.dots) {
            // An index beyond the report's systems is read as an empty owner, so the dot still
            // gets a colour and dots stays parallel to the layout.
            const std::string_view owner =
                dot.system < report.Systems.size() ? std::string_view(report.Systems[dot.system].Owner) : "";
            // Sightings are consulted only for "Unknown" owners; those of other systems are
            // skipped when a later call moves forward.
            const LastSighting* seen = owner == "Unknown" ? sightingOf(dot.system) : nullptr;
            if (seen) {
                // The colour follows the earlier owner, with the same choices as for systems seen
                // this turn, but the dot is counted once, as LastKnown.
                const std::string_view was = seen->owner;
                // Counted as last known, whatever its relation.
                DotGroup relationGroup = DotGroup::Other;
                if (was == "Uninhabited")
                    out.dots.push_back(LastUninhabitedColour);
                else if (was == race)
                    out.dots.push_back(LastKnownColour(palette.own, seen->age, palette));
                else if (mode == ColourMode::Owner || !relationOf)
                    out.dots.push_back(
                        LastKnownColour(mode == ColourMode::Owner ? palette.other : palette.none, seen->age, palette));
                else
                    out.dots.push_back(LastKnownColour(relationColour(was, relationGroup), seen->age, palette));
                count(DotGroup::LastKnown);
            } else if (owner == race) {
                out.dots.push_back(palette.own);
                count(DotGroup::Own);
            } else if (owner == "Unknown") {
                out.dots.push_back(palette.unknown);
                count(DotGroup::Unknown);
            } else if (owner == "Uninhabited") {
                out.dots.push_back(palette.uninhabited);
                // The relation mode without a relationOf function also ends here, and draws other
                // empires' systems in the palette's none colour.
                count(DotGroup::Uninhabited);
            } else if (mode == ColourMode::Owner || !relationOf) {
                out.dots.push_back(mode == ColourMode::Owner ? palette.other : palette.none);
                count(DotGroup::Other);
            } else {
                DotGroup group = DotGroup::Other;
                out.dots.push_back(relationColour(owner, group));
                count(group);
            }
        }
        return out;
    }

    // Two passes are needed: no figure can be placed on the scale until the lowest and highest of
    // all dots are known.
    std::vector<std::optional<double>> figures;
    figures.reserve(layout.dots.size());
    for (const MapDot& dot : layout.dots) {
        std::optional<double> figure;
        if (dot.system < report.Systems.size()) {
            const TSystem& system = report.Systems[dot.system];
            // In the LastSeen mode a system with a known owner counts as age 0, an unknown one
            // takes its sighting's age, and one without a sighting keeps no figure.
            if (mode != ColourMode::LastSeen)
                figure = ParseDecimal(figureOf(system, mode));
            else if (std::string_view(system.Owner) != "Unknown")
                figure = 0.0;
            else if (const LastSighting* seen = sightingOf(dot.system))
                figure = seen->age;
        }
        // An infinite or NaN figure would spoil the bounds for the other dots, so it is dropped
        // and its dot treated as having no number.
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
            // A figure here means the first pass set both bounds, so reading them is valid. Ages
            // 0, 2 and 4 give entries 0, 128 and 255; if all figures are equal, each gets 128.
            out.dots.push_back(Viridis(ScaleEntry(*figure, *out.lowest, *out.highest)));
        } else {
            out.dots.push_back(NoNumberColour);
            ++out.withoutNumber;
        }
    }
    return out;
}

} // namespace karvel
