#pragma once
// The plain record classes read from a turn report. Every field holds the exact
// bytes of the report word it came from (or one of the reader's placeholder
// texts); nothing is converted or validated. A new record has every text empty.

#include <string>
#include <vector>

namespace karvel {

/// One player empire from the "Status of Players" table, or one of the two
/// pseudo-empires "Uninhabited" and "Unknown" appended after the rows.
struct TEmpire {
    std::string Name;
    std::string Drive;
    std::string Weapons;
    std::string Shields;
    std::string Cargo;
    std::string Column6;
    std::string Column7;
    std::string Column8;
    std::string Column9;
    std::string Column10;
};

/// One star system, from a "Full Report on System" block or an "Unknown
/// Systems" row.
struct TSystem {
    std::string Name;
    std::string Ident;
    std::string Owner;
    std::string X;
    std::string Y;
    std::string Size;
    std::string Population;
    std::string Industry;
    std::string Resources;
    std::string Producing;
    std::string Colonists;
    std::string Capital;
    std::string Material;
};

/// The cargo routes that start at one system.
struct TRoute {
    std::string System;
    std::string ColRoute;
    std::string CapRoute;
    std::string MatRoute;
    std::string EmpRoute;
};

/// One ship design, the reporting race's own or another race's.
struct TShipType {
    std::string Name;
    std::string Owner;
    std::string DriveMass;
    std::string Attacks;
    std::string WeaponSize;
    std::string ShieldMass;
    std::string CargoMass;
    std::string ShipMass;
    std::string Speed;
    std::string EffShield;
    std::string BuiltToDate;
    std::string Existing;
};

/// One production entry of a system block; its columns are kept, not shown.
struct TProduct {
    std::string Column1;
    std::string Column2;
    std::string Column3;
    std::string Column4;
    std::string Column5;
    std::string Column6;
    std::string Column7;
    std::string Column8;
    std::string Column9;
};

/// One group of ships, from a group table or a fleet's member rows.
struct TGroup {
    std::string Ident;
    std::string Fleet;
    std::string Location;
    std::string Owner;
    std::string Ships;
    std::string ShipType;
    std::string EffDriveMass;
    std::string Attacks;
    std::string EffShield;
    std::string EffCargo;
    std::string CargoType;
    std::string CargoQty;
    std::string GroupMass;
    std::string Speed;
    std::string UpgradeCost;
    std::string ToFrom;
    std::string Destination;
    std::string DistanceLeft;
};

/// One fleet of the reporting race. Its member groups are the TGroup records
/// whose Fleet equals its Name; IncludedGroups is never filled and stays null.
struct TFleet {
    std::string Location;
    std::string Name;
    std::string Speed;
    std::string Mass;
    const std::vector<TGroup>* IncludedGroups = nullptr;
};

} // namespace karvel
