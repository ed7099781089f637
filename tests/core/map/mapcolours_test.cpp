// The map's colour modes: viridis, the scale of a figure, the owner and
// relation colours, and the safe owner colours under simulated colour-vision
// deficiencies.
#include "core/map/mapcolours.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace karvel {
namespace {

using test::MakeSystem;
using test::MapSystem;
using test::ReportBuilder;

// Checks shape as well as colour: ten sampled entries must lie near the published values, and
// brightness must climb over all 256 entries, so a table that is right at the samples but dips
// between them still fails.
TEST(Viridis, FollowsThePublishedColours)
{
    // The scale's colours at ten even places, as the published scale gives
    // them (#440154, #482878, ... #FDE725).
    const std::array<std::uint32_t, 10> published{0x440154, 0x482878, 0x3E4A89, 0x31688E, 0x26828E,
                                                  0x1F9E89, 0x35B779, 0x6DCD59, 0xB4DE2C, 0xFDE725};
    for (std::size_t i = 0; i < published.size(); ++i) {
        // Ten places over entries 0 to 255 are 28.33 apart, so i = 1 reads entry 28 and i = 9
        // reads entry 255. Rounding to a whole entry is one reason the channels below may differ
        // by up to 6.
        const MapColour colour = Viridis(static_cast<int>(std::lround(i * 255.0 / 9)));
        SCOPED_TRACE(i);
        // Both sides are widened to int before subtracting, so a channel below the published one
        // gives a negative difference for abs instead of wrapping round as unsigned.
        EXPECT_LE(std::abs(int(colour.red) - int(published[i] >> 16)), 6);
        EXPECT_LE(std::abs(int(colour.green) - int((published[i] >> 8) & 0xff)), 6);
        EXPECT_LE(std::abs(int(colour.blue) - int(published[i] & 0xff)), 6);
    }
    // Lightness rises along the scale (within a byte's rounding from one
    // entry to the next); entries outside are clamped.
    auto light = [](MapColour c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; };
    for (int entry = 1; entry < 256; ++entry) {
        // A neighbour may be darker by less than 0.5, because each channel is a whole byte. Over
        // eight entries the rise must outweigh that rounding, so the check below allows no slack.
        EXPECT_GT(light(Viridis(entry)), light(Viridis(entry - 1)) - 0.5) << entry;
        if (entry >= 8) {
            EXPECT_GT(light(Viridis(entry)), light(Viridis(entry - 8))) << entry;
        }
    }
    EXPECT_EQ(Viridis(-3), Viridis(0));
    EXPECT_EQ(Viridis(300), Viridis(255));
}

TEST(ScaleEntry, LinearFromLowestToHighest)
{
    // The entry is the value's share of the range times 255, rounded: 5 of 0 to 10 gives 127.5, so
    // 128, and 2.5 gives 63.75, so 64. In the last row lowest equals highest, where the share
    // would be 0 / 0; the middle entry 128 is expected instead.
    static const struct {
        double value, lowest, highest;
        int entry;
    } cases[] = {
        {0, 0, 10, 0}, {10, 0, 10, 255}, {5, 0, 10, 128}, {2.5, 0, 10, 64}, {-4, -4, 4, 0}, {7, 7, 7, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleEntry(c.value, c.lowest, c.highest), c.entry) << c.value << " " << c.lowest << " " << c.highest;
}

// One system for each kind of dot: the report's own race, three foreign owners, an uninhabited one
// and an unknown one. The tests below compare dots by position, so changing the order or the
// figures here changes their expected lists.
Report mixedReport()
{
    return ReportBuilder()
        .race("Zorgs")
        .system(MakeSystem("Home", "Zorgs", "100", "500.00", "400.00", "9.5"))
        .system(MakeSystem("Vega", "Klingons", "50", "100.00", "50.00", "2"))
        .system(MakeSystem("Deneb", "Romulans", "20", "300.00", "-", "1"))
        .system(MakeSystem("Rigel", "Uninhabited", "40", "0.00", "0.00", "0.8"))
        .system(MapSystem("Far", "Unknown", "3", "4"))
        .system(MakeSystem("Tau", "Vulcans", "20", "250.00", "10.00", "1"))
        .build();
}

TEST(ColourDots, OwnerModeIsThePlainMap)
{
    const Report report = mixedReport();
    const MapLayout layout = LayoutMap(report);
    // No relation lookup is passed, since the owner mode has to work without one.
    const DotColouring colouring = ColourDots(report, layout, ColourMode::Owner, PaletteFor(false, false), {});
    ASSERT_EQ(colouring.dots.size(), layout.dots.size());
    for (std::size_t i = 0; i < layout.dots.size(); ++i)
        EXPECT_EQ(colouring.dots[i], layout.dots[i].colour) << i;
    // The three foreign owners share the fifth group, and the ally, neutral and enemy groups stay
    // at zero because relations play no part in this mode.
    EXPECT_EQ(colouring.groups, (std::array<std::size_t, DotGroups>{1, 0, 0, 0, 3, 1, 1}));
}

TEST(ColourDots, RelationModeColoursOthersByRelation)
{
    const Report report = mixedReport();
    const MapLayout layout = LayoutMap(report);
    const MapPalette palette = PaletteFor(false, false);
    // Counts the lookups, to show that the mode asks about foreign owners only.
    int asked = 0;
    const DotColouring colouring =
        ColourDots(report, layout, ColourMode::Relation, palette, [&asked](std::string_view owner) {
            ++asked;
            return owner == "Klingons" ? Relation::Enemy : owner == "Romulans" ? Relation::Ally : Relation::None;
        });
    EXPECT_EQ(colouring.dots,
              (std::vector<MapColour>{palette.own, palette.enemy, palette.ally, palette.uninhabited, palette.unknown,
                                      palette.none}));
    EXPECT_EQ(colouring.groups, (std::array<std::size_t, DotGroups>{1, 1, 0, 1, 1, 1, 1}));
    // Klingons, Romulans and Vulcans are asked about; the own race, Uninhabited and Unknown are
    // settled without a lookup.
    EXPECT_EQ(asked, 3);
    // Five distinct colours, the plain map's blue and silver among the rest.
    const std::array<MapColour, 7> all{palette.own,  palette.ally,        palette.neutral, palette.enemy,
                                       palette.none, palette.uninhabited, palette.unknown};
    // Starting j after i compares each pair once and never a colour with itself.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << i << " " << j;
    EXPECT_EQ(palette.uninhabited, UninhabitedColour);
    EXPECT_EQ(palette.unknown, UnknownColour);
}

TEST(ColourDots, FigureModesOnViridis)
{
    const Report report = mixedReport();
    const MapLayout layout = LayoutMap(report);
    // Populations run from 0 to 500, so 100 lands on entry 51, 300 on 153, and 250 on 127.5,
    // rounded to 128. The unknown system has no figure: it takes the colour for no number and
    // stays out of the range.
    const DotColouring population = ColourDots(report, layout, ColourMode::Population, PaletteFor(false, false), {});
    EXPECT_EQ(population.lowest, std::optional<double>(0));
    EXPECT_EQ(population.highest, std::optional<double>(500));
    EXPECT_EQ(population.withoutNumber, 1u);
    EXPECT_EQ(
        population.dots,
        (std::vector<MapColour>{Viridis(255), Viridis(51), Viridis(153), Viridis(0), NoNumberColour, Viridis(128)}));
    // "-" is no number.
    const DotColouring industry = ColourDots(report, layout, ColourMode::Industry, PaletteFor(true, false), {});
    // Deneb's "-" joins the unknown system here, while Rigel's "0.00" is a real figure and is not
    // counted.
    EXPECT_EQ(industry.withoutNumber, 2u);
    EXPECT_EQ(industry.dots[2], NoNumberColour);
    EXPECT_EQ(industry.palette.background, PaletteFor(true, false).background);

    // One figure for all gives the middle entry.
    const Report one = ReportBuilder().race("Zorgs").system(MakeSystem("A", "Zorgs", "1", "5", "5", "3")).build();
    const DotColouring single = ColourDots(one, LayoutMap(one), ColourMode::Resources, PaletteFor(false, false), {});
    EXPECT_EQ(single.dots, std::vector<MapColour>{Viridis(128)});
}

// ---- Colour vision ------------------------------------------------------------------------

using Rgb = std::array<double, 3>;

// Undoes the sRGB curve, taking a channel of 0 to 255 to a light intensity of 0 to 1. It takes a
// double because simulated colours are passed on without rounding to bytes.
double linear(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of linear, back to 0 to 255. The clamp is needed because the simulation matrices can
// leave the displayable range: pure green under the first one gives a red of 1.052583 and a blue
// of -0.048116, which become 1 and 0.
double gamma(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
// In order: protan, deutan and tritan vision. Each row sums to 1 within rounding, so greys and
// white come through unchanged; a mistyped coefficient would break that.
const std::array<Matrix, 3> Simulations{{
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

// The matrices hold for linear light, so the channels are linearised first and encoded again
// afterwards. Applying them to the bytes directly would give other colours.
Rgb simulate(const MapColour& colour, const Matrix& m)
{
    const Rgb lin{linear(colour.red), linear(colour.green), linear(colour.blue)};
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = gamma(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// Goes from sRGB through XYZ to CIELAB. The divisors 0.95047 and 1.08883 are the sums of their
// rows, so white comes out at x = y = z = 1, which is L 100 with a and b at about 0.
Rgb lab(const Rgb& rgb)
{
    const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The cube root is replaced by a straight line near black, where it would be too steep. The
    // two meet at 216/24389, where both give 24/116.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double radians)
{
    return radians * 180 / M_PI;
}
double radians(double degrees)
{
    return degrees * M_PI / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal, 2005).
double ciede2000(const Rgb& lab1, const Rgb& lab2)
{
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis for dull colours: g is 0.5 for two greys and falls towards 0 as chroma
    // grows. The added 25^7 also keeps the divisor above zero when both chromas are 0.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double c1p = std::hypot(a1, lab1[2]), c2p = std::hypot(a2, lab2[2]);
    // atan2 answers from -180 to 180, so negative angles are moved up: -90 becomes 270. A grey has
    // no hue and is given 0, which the mean hue below relies on.
    auto hue = [](double b, double a) {
        const double h = degrees(std::atan2(b, a));
        return a == 0 && b == 0 ? 0 : (h < 0 ? h + 360 : h);
    };
    const double h1 = hue(lab1[2], a1), h2 = hue(lab2[2], a2);
    double dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the plain difference is -340,
    // corrected to 20. With a grey on either side the difference stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = lab2[0] - lab1[0], dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMean = (lab1[0] + lab2[0]) / 2, cMean = (c1p + c2p) / 2;
    // If one colour is grey its hue is 0, so the sum is simply the other's hue and must not be
    // halved. Otherwise the mean lies on the shorter arc: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (c1p * c2p != 0)
        hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // A bell around hue 275, in the blues. Through rt it ties the chroma and hue differences
    // together there, and it fades to almost nothing for other hues.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// Relative luminance from 0 to 1, on linear light as the contrast ratio requires, unlike the
// weighted bytes in the Viridis test.
double luminance(const MapColour& c)
{
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

TEST(SafeColours, ApartUnderEachDeficiencyAndReadableOnTheDarkMap)
{
    // Sharma's reference pairs check the distance itself.
    EXPECT_NEAR(ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(ciede2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644, 1e-4);

    // Six pairs of owner colours under three simulations and on two backgrounds make 36 distances,
    // each at least 20.
    for (const bool dark : {false, true}) {
        const MapPalette palette = PaletteFor(dark, true);
        const std::array<MapColour, 4> owners{palette.own, palette.other, palette.uninhabited, palette.unknown};
        for (const Matrix& simulation : Simulations) {
            for (std::size_t i = 0; i < owners.size(); ++i)
                for (std::size_t j = i + 1; j < owners.size(); ++j)
                    EXPECT_GE(ciede2000(lab(simulate(owners[i], simulation)), lab(simulate(owners[j], simulation))), 20)
                        << i << " " << j;
        }
        // The contrast ratio puts the dot on top, as the lighter of the two. On a pure black
        // background, 3.0 would need a luminance of at least 0.1: 0.15 / 0.05.
        if (dark) {
            const double background = luminance(palette.background);
            for (const MapColour& colour : owners)
                EXPECT_GE((luminance(colour) + 0.05) / (background + 0.05), 3.0);
        }
    }
}

TEST(LastKnownColour, PalerWithAgeUpToSevenTenthsAndNeverAColourTaken)
{
    const MapPalette plain = PaletteFor(false, false);
    // Each turn blends in 15 percent of white: after 2 turns green and blue are 0.30 x 255 = 76.5,
    // so 77. Five turns would make 0.75, but the cap of 0.7 gives 178.5, so 179.
    const struct {
        double age;
        MapColour colour; // red blended toward white
    } ages[] = {
        {0.5, {255, 38, 38}}, // counted as one turn
        {1, {255, 38, 38}},   {2, {255, 77, 77}},    {4, {255, 153, 153}},
        {5, {255, 179, 179}}, {40, {255, 179, 179}}, // at most 0.7
    };
    for (const auto& row : ages)
        EXPECT_EQ(LastKnownColour(OtherColour, row.age, plain), row.colour) << row.age;
    // A base that would blend into white or into a colour of the map moves.
    for (const double age : {1.0, 8.0})
        EXPECT_FALSE(LastKnownColour({255, 255, 255}, age, plain) == (MapColour{255, 255, 255})) << age;
    // 181 + 0.15 x 74 is 192.1: silver, taken.
    EXPECT_FALSE(LastKnownColour({181, 181, 181}, 1, plain) == UnknownColour);
    const MapPalette safe = PaletteFor(true, true);
    // The result must avoid the plain map's fixed colours too, not just those of the palette
    // passed in.
    for (const MapColour& base : {safe.own, safe.other, safe.ally, safe.enemy, safe.neutral, safe.none}) {
        const MapColour colour = LastKnownColour(base, 3, safe);
        for (const MapColour& taken : {OwnColour, OtherColour, UninhabitedColour, UnknownColour, safe.own, safe.other,
                                       safe.uninhabited, safe.unknown, MapColour{255, 255, 255}})
            EXPECT_FALSE(colour == taken);
    }
}

TEST(ColourDots, SightingsInTheOwnerAndRelationModesAndTheirAgesInTheLastSeenMode)
{
    Report report = ReportBuilder()
                        .race("Zorgs")
                        .system(MapSystem("Gone", "Unknown", "1", "1"))
                        .system(MapSystem("Empty", "Unknown", "2", "2"))
                        .system(MapSystem("Home", "Zorgs", "3", "3"))
                        .system(MapSystem("Never", "Unknown", "4", "4"))
                        .system(MapSystem("Known", "Klingons", "5", "5"))
                        .build();
    const MapLayout layout = LayoutMap(report);
    // A sighting of a system the report sees is not used.
    const LastSightings sightings{
        {0, "50", "Klingons", "3.00", 2}, {1, "51", "Uninhabited", "0.00", 1}, {4, "52", "Romulans", "1.00", 1}};
    const MapPalette plain = PaletteFor(false, false);
    const DotColouring owner = ColourDots(report, layout, ColourMode::Owner, plain, {}, &sightings);
    EXPECT_TRUE(owner.lastKnown);
    EXPECT_EQ(owner.dots,
              (std::vector<MapColour>{{255, 77, 77}, LastUninhabitedColour, OwnColour, UnknownColour, OtherColour}));
    // Gone and Empty are counted as last known, which leaves Never as the one unknown dot.
    EXPECT_EQ(owner.groups[static_cast<std::size_t>(DotGroup::LastKnown)], 2u);
    EXPECT_EQ(owner.groups[static_cast<std::size_t>(DotGroup::Unknown)], 1u);
    const DotColouring relation = ColourDots(
        report, layout, ColourMode::Relation, plain,
        [](std::string_view name) { return name == "Klingons" ? Relation::Ally : Relation::None; }, &sightings);
    EXPECT_EQ(relation.dots[0], LastKnownColour(plain.ally, 2, plain));
    // The one ally counted is Known, which the report sees now. Gone takes a paler ally colour but
    // is not added to this group.
    EXPECT_EQ(relation.groups[static_cast<std::size_t>(DotGroup::Ally)], 1u);
    EXPECT_FALSE(ColourDots(report, layout, ColourMode::Owner, plain, {}).lastKnown);

    // Systems the report sees have age 0 and so set the lowest end. Gone at 2 turns is the
    // highest, Empty at 1 falls on 127.5, rounded to 128, and Never has no age at all.
    const DotColouring ages = ColourDots(report, layout, ColourMode::LastSeen, plain, {}, &sightings);
    EXPECT_EQ(ages.lowest, 0.0);
    EXPECT_EQ(ages.highest, 2.0);
    EXPECT_EQ(ages.withoutNumber, 1u);
    EXPECT_EQ(ages.dots, (std::vector<MapColour>{Viridis(255), Viridis(128), Viridis(0), NoNumberColour, Viridis(0)}));
}

} // namespace
} // namespace karvel
