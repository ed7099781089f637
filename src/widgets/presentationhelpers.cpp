#include "widgets/presentationhelpers.h"

#include "widgets/displaytext.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QLabel>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

namespace {

/// Refills the selector with one name per record, once per report. The
/// previously selected name stays selected when the new names hold it.
template <typename Record>
bool refillSelector(Selector* selector, const std::vector<Record>& records, const Report& report)
{
    if (selector->filledGeneration() == report.Generation)
        return false;
    const bool hadSelection = selector->selectedIndex() >= 0;
    const std::string previous = selector->selectedBytes();

    std::vector<std::string_view> names;
    names.reserve(records.size());
    for (const Record& record : records)
        names.emplace_back(record.Name);
    selector->clearEntries();
    selector->addEntries(names, report.TextIsUtf8);
    selector->setFilledGeneration(report.Generation);

    const int kept = hadSelection ? selector->findEntry(previous) : -1;
    selector->setSelectedIndex(kept >= 0 ? kept : 0);
    return true;
}

/// The last record whose name equals the selected entry's bytes, or none.
template <typename Record>
const Record* selectedRecord(const Selector* selector, const std::vector<Record>& records)
{
    const std::string name = selector->selectedBytes();
    const Record* found = nullptr;
    for (const Record& record : records) {
        if (record.Name == name)
            found = &record;
    }
    return found;
}

void show(QLabel* label, const std::string& field, const Report& report)
{
    if (label)
        label->setText(DisplayText(field, report.TextIsUtf8));
}

constexpr std::array<const char*, 18> GroupTitles = {
    "ID", "Fleet", "Location", "Owner", "Ships", "Ship Type", "Effect. Drive Mass", "Attacks",
    "Effect. Shield", "Effect Cargo Capacity", "Cargo Type", "Cargo Qty.", "Group Mass", "Speed",
    "Upgrade Cost", "To From", "Destination", "Distance Left"};

std::array<const std::string*, 18> groupFields(const TGroup& group)
{
    return {&group.Ident,     &group.Fleet,      &group.Location,    &group.Owner,     &group.Ships,
            &group.ShipType,  &group.EffDriveMass, &group.Attacks,   &group.EffShield, &group.EffCargo,
            &group.CargoType, &group.CargoQty,   &group.GroupMass,   &group.Speed,     &group.UpgradeCost,
            &group.ToFrom,    &group.Destination, &group.DistanceLeft};
}

} // namespace

bool FillEmpireSelector(Selector* selector, const Report& report)
{
    return refillSelector(selector, report.Empires, report);
}

bool FillSystemSelector(Selector* selector, const Report& report)
{
    return refillSelector(selector, report.Systems, report);
}

bool FillShipTypeSelector(Selector* selector, const Report& report)
{
    const bool refilled = refillSelector(selector, report.ShipTypes, report);
    selector->setSelectedIndex(0);
    return refilled;
}

void ShowEmpireTechs(const Selector* selector, QLabel* drive, QLabel* weapons, QLabel* shields,
                     QLabel* cargo, const Report& report)
{
    const TEmpire* empire = selectedRecord(selector, report.Empires);
    if (!empire)
        return;
    show(drive, empire->Drive, report);
    show(weapons, empire->Weapons, report);
    show(shields, empire->Shields, report);
    show(cargo, empire->Cargo, report);
}

void ShowSystemDetails(const Selector* selector, QLabel* ident, QLabel* x, QLabel* y, QLabel* size,
                       QLabel* resources, QLabel* population, QLabel* industry, QLabel* producing,
                       QLabel* owner, QLabel* colonists, QLabel* capital, QLabel* material,
                       const Report& report)
{
    const TSystem* system = selectedRecord(selector, report.Systems);
    if (!system)
        return;
    show(ident, system->Ident, report);
    show(x, system->X, report);
    show(y, system->Y, report);
    show(size, system->Size, report);
    show(resources, system->Resources, report);
    show(population, system->Population, report);
    show(industry, system->Industry, report);
    show(producing, system->Producing, report);
    show(owner, system->Owner, report);
    show(colonists, system->Colonists, report);
    show(capital, system->Capital, report);
    show(material, system->Material, report);
}

void ShowShipTypeDetails(const Selector* selector, QLabel* owner, QLabel* driveMass, QLabel* attacks,
                         QLabel* weaponSize, QLabel* shieldMass, QLabel* cargoMass, QLabel* shipMass,
                         QLabel* speed, QLabel* effShield, QLabel* builtToDate, QLabel* existing,
                         const Report& report)
{
    const TShipType* type = selectedRecord(selector, report.ShipTypes);
    if (!type)
        return;
    show(owner, type->Owner, report);
    show(driveMass, type->DriveMass, report);
    show(attacks, type->Attacks, report);
    show(weaponSize, type->WeaponSize, report);
    show(shieldMass, type->ShieldMass, report);
    show(cargoMass, type->CargoMass, report);
    show(shipMass, type->ShipMass, report);
    show(speed, type->Speed, report);
    show(effShield, type->EffShield, report);
    show(builtToDate, type->BuiltToDate, report);
    show(existing, type->Existing, report);
}

void SetGroupGridHeaders(StringGrid* grid)
{
    for (std::size_t column = 0; column < GroupTitles.size(); ++column)
        grid->setCell(static_cast<int>(column), 0, GroupTitles[column]);
}

void FillGroupGrid(StringGrid* grid, const QString& mode, std::string_view key, const Report& report)
{
    const bool byOwner = mode == QLatin1String("Empire");
    std::vector<const TGroup*> matching;
    for (const TGroup& group : report.Groups) {
        if ((byOwner ? group.Owner : group.Location) == key)
            matching.push_back(&group);
    }

    // The rows are made in one block, written once each, and handed to the
    // grid whole; no cell of an earlier fill remains.
    const std::size_t columns = static_cast<std::size_t>(grid->columnCount());
    // The earlier fill's storage is reused; its cells are emptied first.
    std::vector<std::string> cells = grid->takeBodyCells();
    cells.clear();
    cells.reserve(matching.size() * columns);
    for (const TGroup* group : matching) {
        const auto fields = groupFields(*group);
        for (std::size_t column = 0; column < columns; ++column)
            column < fields.size() ? cells.emplace_back(*fields[column]) : cells.emplace_back();
    }
    grid->setTextIsUtf8(report.TextIsUtf8);
    grid->setBodyCells(std::move(cells));
    grid->setFixedRows(matching.empty() ? 0 : 1);
}

} // namespace karvel
