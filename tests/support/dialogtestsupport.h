#pragma once
// Shared pieces of the information window tests: finding controls, reading
// grids, picking selector entries as the user does, and activating windows.

#include "core/model/report.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace karvel::test {

/// The child of the given kind and name; records a failure when there is none.
template <typename Widget>
Widget* Find(const QObject* parent, const char* name)
{
    auto* found = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name << " of the expected kind";
    return found;
}

/// Every cell of one grid row, as stored.
inline std::vector<std::string> Row(const StringGrid* grid, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells.push_back(grid->cell(column, row));
    return cells;
}

/// The entries of a selector in their order, as stored.
inline std::vector<std::string> Entries(const Selector* selector)
{
    std::vector<std::string> entries;
    for (int i = 0; i < selector->entryCount(); ++i)
        entries.push_back(selector->entryBytes(i));
    return entries;
}

/// Picks an entry with the keyboard, as a user does (which raises the
/// selector's change event).
inline void Pick(Selector* selector, int index)
{
    ASSERT_GE(selector->entryCount(), 2);
    if (index > 0) {
        selector->setSelectedIndex(index - 1);
        QTest::keyClick(selector, Qt::Key_Down);
    } else {
        selector->setSelectedIndex(1);
        QTest::keyClick(selector, Qt::Key_Up);
    }
    ASSERT_EQ(selector->selectedIndex(), index);
}

/// Picks the first entry with the given stored name.
inline void PickName(Selector* selector, const std::string& name)
{
    const int index = selector->findEntry(name);
    ASSERT_GE(index, 0) << "no entry " << name;
    Pick(selector, index);
}

/// Shows a window and makes it the active window.
inline bool Activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

/// A report whose lists are filled by hand; Generation 0 until a session
/// takes it.
struct ReportBuilder {
    Report report;

    ReportBuilder& empire(std::string name, std::string drive, std::string weapons, std::string shields,
                          std::string cargo)
    {
        TEmpire e;
        e.Name = std::move(name);
        e.Drive = std::move(drive);
        e.Weapons = std::move(weapons);
        e.Shields = std::move(shields);
        e.Cargo = std::move(cargo);
        report.Empires.push_back(std::move(e));
        return *this;
    }
    /// The two pseudo-empires the reader appends after the players.
    ReportBuilder& pseudoEmpires()
    {
        empire("Uninhabited", "0", "0", "0", "0");
        return empire("Unknown", "0", "0", "0", "0");
    }
    ReportBuilder& system(TSystem s)
    {
        report.Systems.push_back(std::move(s));
        return *this;
    }
    ReportBuilder& shipType(TShipType t)
    {
        report.ShipTypes.push_back(std::move(t));
        return *this;
    }
    ReportBuilder& route(TRoute r)
    {
        report.Routes.push_back(std::move(r));
        return *this;
    }
    ReportBuilder& group(TGroup g)
    {
        report.Groups.push_back(std::move(g));
        return *this;
    }
    ReportBuilder& fleet(std::string location, std::string name, std::string speed, std::string mass)
    {
        TFleet f;
        f.Location = std::move(location);
        f.Name = std::move(name);
        f.Speed = std::move(speed);
        f.Mass = std::move(mass);
        report.Fleets.push_back(std::move(f));
        return *this;
    }
    Report build() { return std::move(report); }
};

/// A system with the fields the grids show; coordinates and identifier given
/// for the system window.
inline TSystem MakeSystem(std::string name, std::string owner, std::string size = {}, std::string population = {},
                          std::string industry = {}, std::string resources = {}, std::string producing = {},
                          std::string colonists = {}, std::string capital = {}, std::string material = {})
{
    TSystem s;
    s.Name = std::move(name);
    s.Ident = "#" + s.Name;
    s.Owner = std::move(owner);
    s.X = "1.5";
    s.Y = "2.5";
    s.Size = std::move(size);
    s.Population = std::move(population);
    s.Industry = std::move(industry);
    s.Resources = std::move(resources);
    s.Producing = std::move(producing);
    s.Colonists = std::move(colonists);
    s.Capital = std::move(capital);
    s.Material = std::move(material);
    return s;
}

/// A group of 18 fields named after the group ident, with the given owner,
/// location, ships and mass.
inline TGroup MakeGroup(std::string ident, std::string owner, std::string location, std::string ships = "1",
                        std::string mass = "1.00")
{
    TGroup g;
    g.Ident = ident;
    g.Fleet = "---";
    g.Location = std::move(location);
    g.Owner = std::move(owner);
    g.Ships = std::move(ships);
    g.ShipType = ident + "-type";
    g.EffDriveMass = ident + "-drive";
    g.Attacks = ident + "-attacks";
    g.EffShield = ident + "-shield";
    g.EffCargo = ident + "-cargo";
    g.CargoType = ident + "-cargotype";
    g.CargoQty = ident + "-qty";
    g.GroupMass = std::move(mass);
    g.Speed = ident + "-speed";
    g.UpgradeCost = ident + "-upgrade";
    g.ToFrom = ident + "-tofrom";
    g.Destination = ident + "-dest";
    g.DistanceLeft = ident + "-left";
    return g;
}

/// A ship type; an empty shipMass leaves the five figures a foreign table
/// does not give empty.
inline TShipType MakeShipType(std::string name, std::string owner, std::string drive, std::string attacks,
                              std::string weapon, std::string shield, std::string cargo, std::string shipMass = {},
                              std::string speed = {}, std::string effShield = {}, std::string built = {},
                              std::string existing = {})
{
    TShipType t;
    t.Name = std::move(name);
    t.Owner = std::move(owner);
    t.DriveMass = std::move(drive);
    t.Attacks = std::move(attacks);
    t.WeaponSize = std::move(weapon);
    t.ShieldMass = std::move(shield);
    t.CargoMass = std::move(cargo);
    t.ShipMass = std::move(shipMass);
    t.Speed = std::move(speed);
    t.EffShield = std::move(effShield);
    t.BuiltToDate = std::move(built);
    t.Existing = std::move(existing);
    return t;
}

} // namespace karvel::test
