#pragma once
// The JSON form of a read report, as karvel-dump prints it.

#include "core/map/starmap.h"
#include "core/model/report.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel {

/// Each byte becomes the character of that code point (Latin-1), as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

/// A pixel the hit test is asked about.
using MapPoint = std::pair<std::int32_t, std::int32_t>;

/// The report with every record and value, then its map ("Map"); with
/// points, the map also gets the hit test's answer for each ("Hits").
nlohmann::ordered_json DumpReport(const Report& report, const MapLayout& layout, const std::vector<MapPoint>& points,
                                  bool withHits);

} // namespace karvel
