#pragma once
// A record list of a report in the CSV form, as karvel-dump --csv prints it.

#include "core/model/report.h"

#include <array>
#include <functional>
#include <string_view>

namespace karvel {

/// The names of the seven record lists, in the dump's order: Empires,
/// ShipTypes, Systems, Products, Routes, Groups, Fleets.
const std::array<std::string_view, 7>& RecordListNames();

/// Writes the list of that name in the CSV form (core/table/csv.h): the
/// field names as the dump names them on the title line, then one line per
/// record in list order, each field's text as the viewer shows it. The text
/// goes to write in pieces, never held whole. Returns false, writing
/// nothing, when no list has that name.
bool WriteRecordListCsv(const Report& report, std::string_view list,
                        const std::function<void(std::string_view)>& write);

} // namespace karvel
