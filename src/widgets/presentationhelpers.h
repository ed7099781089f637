#pragma once
// The small routines that put record data into selectors, labels and group
// grids, shared by the main window and the information windows. Each reads
// the report passed to it at the moment it is called and keeps no state.

#include "core/model/nameindex.h"
#include "core/model/report.h"
#include "widgets/recordgrid.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLabel;

namespace karvel {

class ReportSession;
class Selector;
class StringGrid;

/// Fills the selector with the empire names of the report (its entries
/// replaced), selecting the entry with the previously selected name if the
/// report has one, else the first. The windows fill their selectors once
/// for each report they show.
void FillEmpireSelector(Selector* selector, const Report& report);
/// As FillEmpireSelector, with the system names.
void FillSystemSelector(Selector* selector, const Report& report);
/// Fills the selector with the ship type names and selects the first entry.
void FillShipTypeSelector(Selector* selector, const Report& report);

/// The same three, with the entries the session prepared for its report
/// (the same entries as made from the report, made once).
void FillEmpireSelector(Selector* selector, const ReportSession& session);
void FillSystemSelector(Selector* selector, const ReportSession& session);
void FillShipTypeSelector(Selector* selector, const ReportSession& session);

// The routines below find the records of a name through the report's
// name index (names, made from report).

/// The empire the selector's entry names: the last record of that name, as
/// the technology labels show it; none without a selection.
const TEmpire* SelectedEmpire(const Selector* selector, const Report& report, const NameIndex& names);

/// Shows drive, weapons, shields and cargo of the last empire whose name
/// equals the selected name; no match leaves the labels as they are.
void ShowEmpireTechs(const Selector* selector, QLabel* drive, QLabel* weapons, QLabel* shields, QLabel* cargo,
                     const Report& report, const NameIndex& names);
/// Shows the fields of the last system whose name equals the selected name.
void ShowSystemDetails(const Selector* selector, QLabel* ident, QLabel* x, QLabel* y, QLabel* size, QLabel* resources,
                       QLabel* population, QLabel* industry, QLabel* producing, QLabel* owner, QLabel* colonists,
                       QLabel* capital, QLabel* material, const Report& report, const NameIndex& names);
/// Shows the figures of the ship type the selected entry stands for: the
/// n-th entry of a name shows the n-th record of that name.
void ShowShipTypeDetails(const Selector* selector, QLabel* owner, QLabel* driveMass, QLabel* attacks,
                         QLabel* weaponSize, QLabel* shieldMass, QLabel* cargoMass, QLabel* shipMass, QLabel* speed,
                         QLabel* effShield, QLabel* builtToDate, QLabel* existing, const Report& report,
                         const NameIndex& names);

/// The group grid's columns: every TGroup field, in field order, under its
/// title.
inline constexpr auto GroupColumns = GridColumns<TGroup>({
    {QT_TRANSLATE_NOOP("Columns", "ID"), "Ident"},
    {QT_TRANSLATE_NOOP("Columns", "Fleet"), "Fleet"},
    {QT_TRANSLATE_NOOP("Columns", "Location"), "Location"},
    {QT_TRANSLATE_NOOP("Columns", "Owner"), "Owner"},
    {QT_TRANSLATE_NOOP("Columns", "Ships"), "Ships"},
    {QT_TRANSLATE_NOOP("Columns", "Ship Type"), "ShipType"},
    {QT_TRANSLATE_NOOP("Columns", "Effect. Drive Mass"), "EffDriveMass"},
    {QT_TRANSLATE_NOOP("Columns", "Attacks"), "Attacks"},
    {QT_TRANSLATE_NOOP("Columns", "Effect. Shield"), "EffShield"},
    {QT_TRANSLATE_NOOP("Columns", "Effect Cargo Capacity"), "EffCargo"},
    {QT_TRANSLATE_NOOP("Columns", "Cargo Type"), "CargoType"},
    {QT_TRANSLATE_NOOP("Columns", "Cargo Qty."), "CargoQty"},
    {QT_TRANSLATE_NOOP("Columns", "Group Mass"), "GroupMass"},
    {QT_TRANSLATE_NOOP("Columns", "Speed"), "Speed"},
    {QT_TRANSLATE_NOOP("Columns", "Upgrade Cost"), "UpgradeCost"},
    {QT_TRANSLATE_NOOP("Columns", "To From"), "ToFrom"},
    {QT_TRANSLATE_NOOP("Columns", "Destination"), "Destination"},
    {QT_TRANSLATE_NOOP("Columns", "Distance Left"), "DistanceLeft"},
});
// A field added to TGroup needs its column here: every group grid shows it.
static_assert(GroupColumns.size() == FieldsOf<TGroup>().size(), "a group field has no column");

/// The report the session holds, shared: a grid filled from it keeps it
/// alive while it shows its records.
std::shared_ptr<const Report> SharedReport(const ReportSession& session);

/// Sets what a grid's export suggests for the session's report: the file
/// name of ExportFileName (what the grid holds, the report's turn) and the
/// report's folder.
void SuggestExport(StringGrid* grid, const ReportSession& session, const QStringList& what);

/// Writes the group titles into row 0.
void SetGroupGridHeaders(StringGrid* grid);
/// One row per group whose Owner (mode "Empire") or Location (any other
/// mode) equals key, below the title row; row 0 fixed only when a row matched.
void FillGroupGrid(StringGrid* grid, const QString& mode, std::string_view key,
                   const std::shared_ptr<const Report>& report, const NameIndex& names);

} // namespace karvel
