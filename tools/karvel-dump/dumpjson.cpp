/*
 * Walks a report and its map layout and streams both to a JsonWriter: header values, options, the
 * record lists and last the map. The record lists are written generically from the model's field
 * tables, so no record field is named in writeRecords. Their member prefixes are prepared once per
 * list and the values written in between, which saves the writer's work per key. The layout must
 * belong to the same report, since its dots refer to systems by index.
 */
#include "dumpjson.h"

#include "core/model/fields.h"
#include "core/model/lists.h"

#include <array>

namespace karvel {

namespace {

/// The records of a list, each an object of its fields by name, in
/// declaration order.
template <typename Record>
void writeRecords(JsonWriter& json, const std::vector<Record>& records)
{
    constexpr const auto& fields = FieldsOf<Record>();
    std::vector<std::string_view> names;
    for (const auto& field : fields)
        names.push_back(field.name);
    std::vector<std::string> prefixes; // made at the records' depth, once
    std::array<std::string_view, fields.size()> texts;
    json.beginArray();
    for (const Record& record : records) {
        json.beginObject();
        // memberPrefixes indents by the writer's current depth, so it has to be called inside an
        // open record object. Later records sit at the same depth and reuse the result; an empty
        // list does not get here and prints as [].
        if (prefixes.empty())
            prefixes = json.memberPrefixes(names);
        // The texts are views, not copies, and follow the order of names, because textMembers
        // pairs them with the prefixes by position.
        for (std::size_t i = 0; i < fields.size(); ++i)
            texts[i] = record.*fields[i].member;
        json.textMembers(prefixes, texts.data());
        json.endObject();
    }
    json.endArray();
}

std::string colourText(const MapColour& c)
{
    static const char* const hex = "0123456789abcdef";
    std::string text = "#";
    // A channel gives two lowercase digits, high half first: 255, 128, 0 becomes "#ff8000".
    for (std::uint8_t v : {c.red, c.green, c.blue}) {
        text.push_back(hex[v >> 4]);
        text.push_back(hex[v & 15]);
    }
    return text;
}

void sideValue(JsonWriter& json, const MapLayout& layout, std::int64_t value)
{
    if (layout.side)
        json.integer(value);
    else
        json.null();
}

void writeMap(JsonWriter& json, const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points,
              bool withHits)
{
    json.beginObject();
    json.key("Width");
    // Width and height come from the same value, so the map is square. The 0 from value_or does
    // not reach the output, as sideValue writes null when there is no side.
    sideValue(json, layout, layout.side.value_or(0));
    json.key("Height");
    sideValue(json, layout, layout.side.value_or(0));
    json.key("MapCenter");
    sideValue(json, layout, layout.center);
    json.key("Dots");
    json.beginArray();
    if (layout.side) {
        for (const MapDot& dot : layout.dots) {
            json.beginObject();
            json.key("System");
            json.latin1(report.Systems[dot.system].Name);
            json.key("X");
            json.integer(dot.x);
            json.key("Y");
            json.integer(dot.y);
            json.key("Colour");
            json.utf8(colourText(dot.colour));
            json.endObject();
        }
    }
    json.endArray();
    if (withHits) {
        json.key("Hits");
        json.beginArray();
        for (const auto& [x, y] : points) {
            json.beginObject();
            json.key("X");
            json.integer(x);
            json.key("Y");
            json.integer(y);
            json.key("System");
            // Without a side the hit test is not run, but the point still gets its entry, with an
            // empty system name; Hits thus keeps one entry per point, in the order given.
            json.latin1(layout.side ? SystemAtPoint(report, layout, x, y) : std::string());
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
}

} // namespace

void WriteReportJson(JsonWriter& json, const Report& report, const MapLayout& layout,
                     const std::vector<MapPoint>& points, bool withHits)
{
    json.beginObject();
    json.key("GameName");
    json.latin1(report.GameName);
    json.key("RaceName");
    json.latin1(report.RaceName);
    json.key("TurnNumber");
    json.latin1(report.TurnNumber);
    json.key("MapSize");
    json.number(report.MapSize);
    const std::pair<const char*, std::int32_t> lines[] = {
        {"FirstLine", report.FirstLine},
        {"LineCount", report.LineCount},
        {"HeaderEnd", report.HeaderEnd},
        {"PlayersStart", report.PlayersStart},
        {"YourSystemsStart", report.YourSystemsStart},
        {"UnknownSystemsStart", report.UnknownSystemsStart},
        {"YourShipTypesStart", report.YourShipTypesStart},
    };
    for (const auto& [name, value] : lines) {
        json.key(name);
        json.integer(value);
    }
    json.key("ReportOptions");
    json.beginObject();
    for (std::size_t flag = 0; flag < OptionFlagCount; ++flag) {
        json.key(OptionTable[flag].name);
        json.boolean(report.ReportOptions[flag]);
    }
    json.endObject();
    // The lambda is generic because the record type differs from list to list, and writeRecords is
    // instantiated for the type it is handed.
    ForEachList(report, [&json](std::string_view name, const auto& records) {
        json.key(name);
        writeRecords(json, records);
    });
    json.key("Map");
    writeMap(json, report, layout, points, withHits);
    json.endObject();
}

std::string ReportJson(const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points,
                       bool withHits)
{
    std::string text;
    {
        JsonOutput out(text);
        JsonWriter json(out);
        WriteReportJson(json, report, layout, points, withHits);
    }
    return text;
}

std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // char may be signed, so the byte is made unsigned before it is compared and shifted. 0xE9
        // then becomes 0xC3 0xA9: 0xC0 | 3, followed by 0x80 | 0x29.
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

} // namespace karvel
