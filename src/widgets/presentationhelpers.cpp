/*
 * Puts a report's records into selectors, labels and grids, and finds the record that a selected
 * entry stands for. The selectors are all filled by refillSelector, from entries the session
 * prepared or from ones made on the spot. Lookups go through the name index, whose results are
 * used directly as positions in the report's lists, so index, report and selector entries must
 * belong together. Labels and fields are paired by their place in two arrays of equal length.
 */
#include "widgets/presentationhelpers.h"

#include "core/model/fields.h"
#include "session/displaytext.h"
#include "session/reportsession.h"
#include "widgets/csvexport.h"
#include "widgets/recordgrid.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QFileInfo>
#include <QLabel>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

namespace {

/// Refills the selector with one name per record. The previously selected
/// name stays selected when the new names hold it. The entries come
/// prepared, or are made here when prepared is null.
template <typename Record>
void refillSelector(Selector* selector, const std::vector<Record>& records, const Report& report,
                    const SelectorEntries* prepared)
{
    // Both values are read before setEntries replaces the list. The flag tells a selected entry
    // with an empty name from no selection at all, which the name alone could not.
    const bool hadSelection = selector->selectedIndex() >= 0;
    const std::string previous = selector->selectedBytes();

    if (prepared && *prepared) {
        selector->setEntries(*prepared);
    } else {
        std::vector<std::string_view> names;
        names.reserve(records.size());
        for (const Record& record : records)
            names.emplace_back(record.Name);
        selector->setEntries(SortedSelectorEntries(names, report.TextIsUtf8));
    }
    // Without an earlier selection, or when its name is gone, kept is -1 and the first entry is
    // selected.
    const int kept = hadSelection ? selector->findEntry(previous) : -1;
    selector->setSelectedIndex(kept >= 0 ? kept : 0);
}

/// The last record whose name equals the selected entry's bytes, or none.
template <typename Record>
const Record* selectedRecord(const Selector* selector, const std::vector<Record>& records, const RecordKeys<1>& byName)
{
    const std::optional<std::size_t> found = byName.last(selector->selectedBytes());
    return found ? &records[*found] : nullptr;
}

/// The record the selected entry stands for when entries of one name may
/// stand for different records: the n-th entry of a name (equal entries
/// keep the list's order) is the n-th record of that name.
template <typename Record>
const Record* selectedOccurrence(const Selector* selector, const std::vector<Record>& records,
                                 const RecordKeys<1>& byName)
{
    const int selected = selector->selectedIndex();
    if (selected < 0)
        return nullptr;
    const std::string name = selector->entryBytes(selected);
    // Entries made from this list name their record; it is the n-th of its
    // name, as equal entries keep the list's order.
    if (const std::optional<std::size_t> record = selector->entryRecord(selected);
        record && *record < records.size() && std::string_view(records[*record].Name) == name)
        return &records[*record];
    // Reached when the entry names no record, or one that is outside this list or has another
    // name. Equal names stand together in the sorted list, so counting those directly above gives
    // the position among them. With Ace, Bolt, Bolt, Cog and index 2 selected, index 1 matches and
    // index 0 does not: the count is 1, which asks for the second Bolt, as counting starts at 0.
    std::size_t occurrence = 0;
    for (int i = selected - 1; i >= 0 && selector->entryBytes(i) == name; --i)
        ++occurrence;
    const std::optional<std::size_t> found = byName.nth(occurrence, name);
    return found ? &records[*found] : nullptr;
}

/// Shows each field of the record in its label (a null label is skipped).
template <typename Record, std::size_t N>
void showFields(const Record& record, const std::array<QLabel*, N>& labels,
                const std::array<TextRef Record::*, N>& fields, const Report& report)
{
    // A skipped label still uses up its index, so the labels after it keep their own fields.
    for (std::size_t i = 0; i < N; ++i) {
        if (labels[i])
            labels[i]->setText(DisplayText(record.*fields[i], report.TextIsUtf8));
    }
}

// The order in these three lists must be that of the label arrays built in the Show functions
// below. A differing count does not compile, because both arrays share N, but two fields swapped
// would compile and show each value in the other's label.
constexpr auto EmpireTechFields = FieldsNamed<TEmpire>({"Drive", "Weapons", "Shields", "Cargo"});
constexpr auto SystemDetailFields =
    FieldsNamed<TSystem>({"Ident", "X", "Y", "Size", "Resources", "Population", "Industry", "Producing", "Owner",
                          "Colonists", "Capital", "Material"});
constexpr auto ShipTypeDetailFields =
    FieldsNamed<TShipType>({"Owner", "DriveMass", "Attacks", "WeaponSize", "ShieldMass", "CargoMass", "ShipMass",
                            "Speed", "EffShield", "BuiltToDate", "Existing"});

} // namespace

void FillEmpireSelector(Selector* selector, const Report& report)
{
    refillSelector(selector, report.Empires, report, nullptr);
}

void FillSystemSelector(Selector* selector, const Report& report)
{
    refillSelector(selector, report.Systems, report, nullptr);
}

void FillShipTypeSelector(Selector* selector, const Report& report)
{
    refillSelector(selector, report.ShipTypes, report, nullptr);
    // Overrides the selection that refillSelector has just kept by name, so ship types start at
    // the first entry after each filling.
    selector->setSelectedIndex(0);
}

void FillEmpireSelector(Selector* selector, const ReportSession& session)
{
    refillSelector(selector, session.report().Empires, session.report(), &session.empireEntries());
}

void FillSystemSelector(Selector* selector, const ReportSession& session)
{
    refillSelector(selector, session.report().Systems, session.report(), &session.systemEntries());
}

void FillShipTypeSelector(Selector* selector, const ReportSession& session)
{
    refillSelector(selector, session.report().ShipTypes, session.report(), &session.shipTypeEntries());
    selector->setSelectedIndex(0);
}

// The pointer leads into report.Empires, so it is good only while that report lives and its list
// is unchanged.
const TEmpire* SelectedEmpire(const Selector* selector, const Report& report, const NameIndex& names)
{
    return selectedRecord(selector, report.Empires, names.empires());
}

void ShowEmpireTechs(const Selector* selector, QLabel* drive, QLabel* weapons, QLabel* shields, QLabel* cargo,
                     const Report& report, const NameIndex& names)
{
    if (const TEmpire* empire = selectedRecord(selector, report.Empires, names.empires()))
        showFields(*empire, std::array{drive, weapons, shields, cargo}, EmpireTechFields, report);
}

void ShowSystemDetails(const Selector* selector, QLabel* ident, QLabel* x, QLabel* y, QLabel* size, QLabel* resources,
                       QLabel* population, QLabel* industry, QLabel* producing, QLabel* owner, QLabel* colonists,
                       QLabel* capital, QLabel* material, const Report& report, const NameIndex& names)
{
    if (const TSystem* system = selectedRecord(selector, report.Systems, names.systems()))
        showFields(*system,
                   std::array{ident, x, y, size, resources, population, industry, producing, owner, colonists, capital,
                              material},
                   SystemDetailFields, report);
}

void ShowShipTypeDetails(const Selector* selector, QLabel* owner, QLabel* driveMass, QLabel* attacks,
                         QLabel* weaponSize, QLabel* shieldMass, QLabel* cargoMass, QLabel* shipMass, QLabel* speed,
                         QLabel* effShield, QLabel* builtToDate, QLabel* existing, const Report& report,
                         const NameIndex& names)
{
    // Two races may own designs of one name: each entry shows its own.
    if (const TShipType* type = selectedOccurrence(selector, report.ShipTypes, names.shipTypes()))
        showFields(*type,
                   std::array{owner, driveMass, attacks, weaponSize, shieldMass, cargoMass, shipMass, speed, effShield,
                              builtToDate, existing},
                   ShipTypeDetailFields, report);
}

void SuggestExport(StringGrid* grid, const ReportSession& session, const QStringList& what)
{
    const Report& report = session.report();
    // A session without a report path suggests no folder.
    const QString folder = session.reportPath().isEmpty() ? QString() : QFileInfo(session.reportPath()).absolutePath();
    grid->setExportSuggestion(ExportFileName(what, DisplayText(report.TurnNumber, report.TextIsUtf8)), folder);
}

// The result points at the report inside the PreparedReport but shares ownership of the whole, so
// holding it keeps everything prepared alive, even after the session moves on to another report.
// The session must hold a report when this is called, as current is used without a test for null.
std::shared_ptr<const Report> SharedReport(const ReportSession& session)
{
    const std::shared_ptr<const PreparedReport> current = session.current();
    return {current, &current->report};
}

void SetGroupGridHeaders(StringGrid* grid)
{
    SetGridTitles(grid, GroupColumns);
}

// The index supplies just the records of this key, so the groups are not searched here. The names
// must have been made from this same report. The shared pointer is passed on whole, which lets the
// grid keep the report for the rows it shows.
void FillGroupGrid(StringGrid* grid, const QString& mode, std::string_view key,
                   const std::shared_ptr<const Report>& report, const NameIndex& names)
{
    // The comparison is exact, including case: "empire" would look the key up among the locations.
    const bool byOwner = mode == QLatin1String("Empire");
    FillRecordRows(grid, report, report->Groups, GroupColumns,
                   (byOwner ? names.groupsByOwner() : names.groupsByLocation()).records(key));
}

} // namespace karvel
