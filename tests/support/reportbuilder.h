#pragma once
// Reports whose lists are filled by hand, for tests of what reads a model:
// each record is drafted with its field values by name, and the builder
// makes the report that holds them.

#include "core/model/fields.h"
#include "core/model/lists.h"
#include "core/model/report.h"
#include "support/texts.h"

#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel::test {

/// The report, shared with a grid that shows it while the test keeps it
/// (the grid takes no ownership).
inline std::shared_ptr<const Report> Borrowed(const Report& report)
{
    return {std::shared_ptr<const Report>(), &report};
}

/// The eighteen titles of every group grid, as the windows show them.
inline const std::vector<std::string> GroupTitles{
    // clang-format off
    "ID", "Fleet", "Location", "Owner", "Ships", "Ship Type", "Effect. Drive Mass", "Attacks", "Effect. Shield",
    "Effect Cargo Capacity", "Cargo Type", "Cargo Qty.", "Group Mass", "Speed", "Upgrade Cost", "To From",
    "Destination", "Distance Left",
    // clang-format on
};

/// A record drafted by hand: a text for each of its fields, named as the
/// record's field table names them; fields not set stay empty.
template <typename Record>
class Draft {
public:
    static constexpr std::size_t Size = std::tuple_size_v<std::decay_t<decltype(FieldsOf<Record>())>>;

    Draft() = default;
    Draft(std::initializer_list<std::pair<std::string_view, std::string>> values)
    {
        for (const auto& [field, value] : values)
            (*this)[field] = value;
    }

    /// The value of the named field; a name that is no field throws.
    std::string& operator[](std::string_view field)
    {
        const auto& fields = FieldsOf<Record>();
        for (std::size_t i = 0; i < Size; ++i) {
            if (fields[i].name == field)
                return m_values[i];
        }
        throw std::invalid_argument("no field " + std::string(field));
    }

    const std::array<std::string, Size>& values() const { return m_values; }

private:
    std::array<std::string, Size> m_values;
};

/// Appends the drafted record to its list of the report, which keeps its
/// texts; returns the record.
template <typename Record>
Record& Append(Report& report, const Draft<Record>& draft)
{
    Record& record = RecordsOf<Record>(report).emplace_back();
    const auto& fields = FieldsOf<Record>();
    for (std::size_t i = 0; i < Draft<Record>::Size; ++i)
        record.*fields[i].member = report.keep(draft.values()[i]);
    return record;
}

/// Replaces the report's list of such records by the drafted ones.
template <typename Record>
void SetRecords(Report& report, std::initializer_list<Draft<Record>> drafts)
{
    RecordsOf<Record>(report).clear();
    for (const Draft<Record>& draft : drafts)
        Append(report, draft);
}

/// Builds a report from drafted records, list by list in the order given.
class ReportBuilder {
public:
    ReportBuilder& race(std::string name)
    {
        m_report.RaceName = m_report.keep(name);
        return *this;
    }
    template <typename Record>
    ReportBuilder& add(const Draft<Record>& draft)
    {
        Append(m_report, draft);
        return *this;
    }
    ReportBuilder& empire(const Draft<TEmpire>& draft) { return add(draft); }
    ReportBuilder& empire(std::string name, std::string drive, std::string weapons, std::string shields,
                          std::string cargo)
    {
        return empire({{"Name", std::move(name)},
                       {"Drive", std::move(drive)},
                       {"Weapons", std::move(weapons)},
                       {"Shields", std::move(shields)},
                       {"Cargo", std::move(cargo)}});
    }
    /// The two pseudo-empires the reader appends after the players.
    ReportBuilder& pseudoEmpires()
    {
        empire("Uninhabited", "0", "0", "0", "0");
        return empire("Unknown", "0", "0", "0", "0");
    }
    ReportBuilder& system(const Draft<TSystem>& draft) { return add(draft); }
    ReportBuilder& shipType(const Draft<TShipType>& draft) { return add(draft); }
    ReportBuilder& product(const Draft<TProduct>& draft) { return add(draft); }
    ReportBuilder& route(const Draft<TRoute>& draft) { return add(draft); }
    ReportBuilder& group(const Draft<TGroup>& draft) { return add(draft); }
    ReportBuilder& fleet(const Draft<TFleet>& draft) { return add(draft); }
    ReportBuilder& fleet(std::string location, std::string name, std::string speed, std::string mass)
    {
        return fleet({{"Location", std::move(location)},
                      {"Name", std::move(name)},
                      {"Speed", std::move(speed)},
                      {"Mass", std::move(mass)}});
    }

    /// The report being built, for the values that are no record.
    Report& report() { return m_report; }
    /// The report; the builder is left empty.
    Report build() { return std::move(m_report); }

private:
    Report m_report;
};

/// A system with the fields the grids show; coordinates and identifier given
/// for the system window.
inline Draft<TSystem> MakeSystem(std::string name, std::string owner, std::string size = {},
                                 std::string population = {}, std::string industry = {}, std::string resources = {},
                                 std::string producing = {}, std::string colonists = {}, std::string capital = {},
                                 std::string material = {})
{
    Draft<TSystem> s{{"Name", name},
                     {"Ident", "#" + name},
                     {"Owner", std::move(owner)},
                     {"X", "1.5"},
                     {"Y", "2.5"},
                     {"Size", std::move(size)},
                     {"Population", std::move(population)},
                     {"Industry", std::move(industry)},
                     {"Resources", std::move(resources)},
                     {"Producing", std::move(producing)},
                     {"Colonists", std::move(colonists)},
                     {"Capital", std::move(capital)},
                     {"Material", std::move(material)}};
    return s;
}

/// A system with only a name, an owner and coordinates, for the map.
inline Draft<TSystem> MapSystem(std::string name, std::string owner, std::string x, std::string y)
{
    return {{"Name", std::move(name)}, {"Owner", std::move(owner)}, {"X", std::move(x)}, {"Y", std::move(y)}};
}

/// A group of 18 fields named after the group ident, with the given owner,
/// location, ships and mass.
inline Draft<TGroup> MakeGroup(const std::string& ident, std::string owner, std::string location,
                               std::string ships = "1", std::string mass = "1.00")
{
    return {{"Ident", ident},
            {"Fleet", "---"},
            {"Location", std::move(location)},
            {"Owner", std::move(owner)},
            {"Ships", std::move(ships)},
            {"ShipType", ident + "-type"},
            {"EffDriveMass", ident + "-drive"},
            {"Attacks", ident + "-attacks"},
            {"EffShield", ident + "-shield"},
            {"EffCargo", ident + "-cargo"},
            {"CargoType", ident + "-cargotype"},
            {"CargoQty", ident + "-qty"},
            {"GroupMass", std::move(mass)},
            {"Speed", ident + "-speed"},
            {"UpgradeCost", ident + "-upgrade"},
            {"ToFrom", ident + "-tofrom"},
            {"Destination", ident + "-dest"},
            {"DistanceLeft", ident + "-left"}};
}

/// A ship type; an empty shipMass leaves the five figures a foreign table
/// does not give empty.
inline Draft<TShipType> MakeShipType(std::string name, std::string owner, std::string drive, std::string attacks,
                                     std::string weapon, std::string shield, std::string cargo,
                                     std::string shipMass = {}, std::string speed = {}, std::string effShield = {},
                                     std::string built = {}, std::string existing = {})
{
    return {{"Name", std::move(name)},           {"Owner", std::move(owner)},       {"DriveMass", std::move(drive)},
            {"Attacks", std::move(attacks)},     {"WeaponSize", std::move(weapon)}, {"ShieldMass", std::move(shield)},
            {"CargoMass", std::move(cargo)},     {"ShipMass", std::move(shipMass)}, {"Speed", std::move(speed)},
            {"EffShield", std::move(effShield)}, {"BuiltToDate", std::move(built)}, {"Existing", std::move(existing)}};
}

/// The routes of one system.
inline Draft<TRoute> MakeRoute(std::string system, std::string colonists, std::string capital, std::string material,
                               std::string empty)
{
    return {{"System", std::move(system)},
            {"ColRoute", std::move(colonists)},
            {"CapRoute", std::move(capital)},
            {"MatRoute", std::move(material)},
            {"EmpRoute", std::move(empty)}};
}

} // namespace karvel::test
