#pragma once
// A read report with what the windows show of it made ready.

#include "core/map/mapindex.h"
#include "core/map/starmap.h"
#include "core/model/nameindex.h"
#include "core/model/report.h"
#include "session/selectorentries.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace karvel {

/// A read report with what the windows show of it made ready: the map's
/// layout (report.MapCenter set), picture and index of its dots, the sorted entries of the
/// selectors of its empires, systems and ship types, and the index of its
/// records by name (which refers to the report and moves with it). Its
/// text keeps no index of its lines (see ReportText::releaseLines).
struct PreparedReport {
    Report report;
    QString path; ///< the file it was read from; empty for one made otherwise
    MapLayout layout;
    QImage picture;
    /// The layout's dots sorted into cells of the picture, and the dot of
    /// each system (an index into layout.dots; -1 for a system without one).
    MapIndex index;
    std::vector<std::int32_t> dotOfSystem;
    SelectorEntries empires;
    SelectorEntries systems;
    SelectorEntries shipTypes;
    NameIndex names;
};

/// Prepares a read report for the windows. Touches no widget, so it may run
/// off the user-interface thread; the parts that take long run side by side.
PreparedReport PrepareReport(Report report);

} // namespace karvel
