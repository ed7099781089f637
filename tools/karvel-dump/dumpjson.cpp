#include "dumpjson.h"

#include "core/model/fields.h"
#include "core/model/lists.h"

namespace karvel {

namespace {

using Json = nlohmann::ordered_json;

/// A record as an object of its fields by name, in declaration order.
template <typename Record>
Json record(const Record& r)
{
    Json object = Json::object();
    for (const auto& field : FieldsOf<Record>())
        object[std::string(field.name)] = Latin1ToUtf8(r.*field.member);
    return object;
}

template <typename Record>
Json list(const std::vector<Record>& records)
{
    Json array = Json::array();
    for (const Record& r : records)
        array.push_back(record(r));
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

nlohmann::ordered_json DumpReport(const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points,
                                  bool withHits)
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
    ForEachList(report, [&j](std::string_view name, const auto& records) { j[std::string(name)] = list(records); });
    j["Map"] = map(report, layout, points, withHits);
    return j;
}

} // namespace karvel
