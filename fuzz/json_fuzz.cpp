// libFuzzer target over the streaming JSON writer: the report read from the
// input is written as the dump's JSON, parsed back, and every value must
// give back the model's own bytes.
#include "core/error.h"
#include "core/map/starmap.h"
#include "core/model/fields.h"
#include "core/model/lists.h"
#include "core/reader/reader.h"
#include "dumpjson.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The bytes a JSON text stands for, each character one byte (Latin-1);
/// none when a character lies beyond U+00FF or the UTF-8 is broken.
std::optional<std::string> latin1Bytes(const std::string& utf8)
{
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
        } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()
                   && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            bytes += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

void expectText(const nlohmann::json& value, std::string_view bytes)
{
    if (!value.is_string() || latin1Bytes(value.get_ref<const std::string&>()) != std::string(bytes))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    karvel::Report report;
    try {
        report = karvel::ReadReportText(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const karvel::Error&) {
        return 0;
    }
    const karvel::MapLayout layout = karvel::LayoutMap(report);
    const std::string text = karvel::ReportJson(report, layout, {}, false);
    // Parsing throws on anything that is not JSON: a fault of the writer.
    const nlohmann::json json = nlohmann::json::parse(text);
    expectText(json.at("GameName"), report.GameName.view());
    expectText(json.at("RaceName"), report.RaceName.view());
    expectText(json.at("TurnNumber"), report.TurnNumber.view());
    karvel::ForEachList(report, [&json]<typename Record>(std::string_view name, const std::vector<Record>& list) {
        const nlohmann::json& records = json.at(std::string(name));
        if (!records.is_array() || records.size() != list.size())
            __builtin_trap();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& fields = karvel::FieldsOf<Record>();
            if (records[i].size() != fields.size())
                __builtin_trap();
            for (const auto& field : fields)
                expectText(records[i].at(std::string(field.name)), (list[i].*field.member).view());
        }
    });
    // A map too large to draw is written without its dots.
    const nlohmann::json& dots = json.at("Map").at("Dots");
    const std::size_t written = layout.side ? layout.dots.size() : 0;
    if (!dots.is_array() || dots.size() != written)
        __builtin_trap();
    for (std::size_t i = 0; i < written; ++i) {
        const karvel::MapDot& dot = layout.dots[i];
        expectText(dots[i].at("System"), report.Systems[dot.system].Name.view());
        if (dots[i].at("X") != dot.x || dots[i].at("Y") != dot.y)
            __builtin_trap();
    }
    return 0;
}
