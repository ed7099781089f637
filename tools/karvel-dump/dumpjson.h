#pragma once
// The JSON form of a read report, as karvel-dump prints it.

#include "core/map/starmap.h"
#include "core/model/report.h"
#include "jsonwriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

/// A pixel the hit test is asked about.
using MapPoint = std::pair<std::int32_t, std::int32_t>;

/// Writes the report with every record and value, then its map ("Map");
/// with points, the map also gets the hit test's answer for each ("Hits").
/// Texts are written byte for byte as Latin-1 characters. The JSON is
/// written as the model is walked; nothing of it is held whole.
void WriteReportJson(JsonWriter& json, const Report& report, const MapLayout& layout,
                     const std::vector<MapPoint>& points, bool withHits);

/// The same JSON as one string.
std::string ReportJson(const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points,
                       bool withHits);

/// Each byte becomes the character of that code point (Latin-1), as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

} // namespace karvel
