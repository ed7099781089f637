#include "dumpjson.h"

namespace karvel {

namespace {

using Json = nlohmann::ordered_json;

/// Adds one text field under its name.
struct Fields {
    Json object = Json::object();
    Fields& add(const char* name, const std::string& value)
    {
        object[name] = Latin1ToUtf8(value);
        return *this;
    }
};

Json empire(const TEmpire& e)
{
    return Fields{}
        .add("Name", e.Name).add("Drive", e.Drive).add("Weapons", e.Weapons).add("Shields", e.Shields)
        .add("Cargo", e.Cargo).add("Column6", e.Column6).add("Column7", e.Column7).add("Column8", e.Column8)
        .add("Column9", e.Column9).add("Column10", e.Column10).object;
}

Json shipType(const TShipType& t)
{
    return Fields{}
        .add("Name", t.Name).add("Owner", t.Owner).add("DriveMass", t.DriveMass).add("Attacks", t.Attacks)
        .add("WeaponSize", t.WeaponSize).add("ShieldMass", t.ShieldMass).add("CargoMass", t.CargoMass)
        .add("ShipMass", t.ShipMass).add("Speed", t.Speed).add("EffShield", t.EffShield)
        .add("BuiltToDate", t.BuiltToDate).add("Existing", t.Existing).object;
}

Json system(const TSystem& s)
{
    return Fields{}
        .add("Name", s.Name).add("Ident", s.Ident).add("Owner", s.Owner).add("X", s.X).add("Y", s.Y)
        .add("Size", s.Size).add("Population", s.Population).add("Industry", s.Industry)
        .add("Resources", s.Resources).add("Producing", s.Producing).add("Colonists", s.Colonists)
        .add("Capital", s.Capital).add("Material", s.Material).object;
}

Json product(const TProduct& p)
{
    return Fields{}
        .add("Column1", p.Column1).add("Column2", p.Column2).add("Column3", p.Column3).add("Column4", p.Column4)
        .add("Column5", p.Column5).add("Column6", p.Column6).add("Column7", p.Column7).add("Column8", p.Column8)
        .add("Column9", p.Column9).object;
}

Json route(const TRoute& r)
{
    return Fields{}
        .add("System", r.System).add("ColRoute", r.ColRoute).add("CapRoute", r.CapRoute)
        .add("MatRoute", r.MatRoute).add("EmpRoute", r.EmpRoute).object;
}

Json group(const TGroup& g)
{
    return Fields{}
        .add("Ident", g.Ident).add("Fleet", g.Fleet).add("Location", g.Location).add("Owner", g.Owner)
        .add("Ships", g.Ships).add("ShipType", g.ShipType).add("EffDriveMass", g.EffDriveMass)
        .add("Attacks", g.Attacks).add("EffShield", g.EffShield).add("EffCargo", g.EffCargo)
        .add("CargoType", g.CargoType).add("CargoQty", g.CargoQty).add("GroupMass", g.GroupMass)
        .add("Speed", g.Speed).add("UpgradeCost", g.UpgradeCost).add("ToFrom", g.ToFrom)
        .add("Destination", g.Destination).add("DistanceLeft", g.DistanceLeft).object;
}

Json fleet(const TFleet& f)
{
    return Fields{}.add("Location", f.Location).add("Name", f.Name).add("Speed", f.Speed).add("Mass", f.Mass).object;
}

template <typename Record, typename Convert>
Json list(const std::vector<Record>& records, Convert convert)
{
    Json array = Json::array();
    for (const Record& record : records)
        array.push_back(convert(record));
    return array;
}

std::string colourText(const MapColour& c)
{
    static const char* const hex = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t v : {c.red, c.green, c.blue}) {
        text.push_back(hex[v >> 4]);
        text.push_back(hex[v & 15]);
    }
    return text;
}

Json map(const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points, bool withHits)
{
    Json m = Json::object();
    if (layout.side) {
        m["Width"] = *layout.side;
        m["Height"] = *layout.side;
        m["MapCenter"] = layout.center;
    } else {
        m["Width"] = nullptr;
        m["Height"] = nullptr;
        m["MapCenter"] = nullptr;
    }
    Json dots = Json::array();
    if (layout.side) {
        for (const MapDot& dot : layout.dots) {
            Json d = Json::object();
            d["System"] = Latin1ToUtf8(report.Systems[dot.system].Name);
            d["X"] = dot.x;
            d["Y"] = dot.y;
            d["Colour"] = colourText(dot.colour);
            dots.push_back(std::move(d));
        }
    }
    m["Dots"] = std::move(dots);
    if (withHits) {
        Json hits = Json::array();
        for (const auto& [x, y] : points) {
            Json h = Json::object();
            h["X"] = x;
            h["Y"] = y;
            h["System"] = layout.side ? Latin1ToUtf8(SystemAtPoint(report, layout, x, y)) : std::string();
            hits.push_back(std::move(h));
        }
        m["Hits"] = std::move(hits);
    }
    return m;
}

} // namespace

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

nlohmann::ordered_json DumpReport(const Report& report, const MapLayout& layout,
                                  const std::vector<MapPoint>& points, bool withHits)
{
    Json j = Json::object();
    j["GameName"] = Latin1ToUtf8(report.GameName);
    j["RaceName"] = Latin1ToUtf8(report.RaceName);
    j["TurnNumber"] = Latin1ToUtf8(report.TurnNumber);
    j["MapSize"] = report.MapSize;
    j["FirstLine"] = report.FirstLine;
    j["LineCount"] = report.LineCount;
    j["HeaderEnd"] = report.HeaderEnd;
    j["PlayersStart"] = report.PlayersStart;
    j["YourSystemsStart"] = report.YourSystemsStart;
    j["UnknownSystemsStart"] = report.UnknownSystemsStart;
    j["YourShipTypesStart"] = report.YourShipTypesStart;
    Json options = Json::object();
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag)
        options[std::string(OptionTable[flag].name)] = report.ReportOptions[flag];
    j["ReportOptions"] = std::move(options);
    j["Empires"] = list(report.Empires, empire);
    j["ShipTypes"] = list(report.ShipTypes, shipType);
    j["Systems"] = list(report.Systems, system);
    j["Products"] = list(report.Products, product);
    j["Routes"] = list(report.Routes, route);
    j["Groups"] = list(report.Groups, group);
    j["Fleets"] = list(report.Fleets, fleet);
    j["Map"] = map(report, layout, points, withHits);
    return j;
}

} // namespace karvel
