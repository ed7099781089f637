#pragma once
// The plain record classes read from a turn report. Every field refers to the
// exact bytes of the report word it came from (or to one of the reader's
// placeholder texts); nothing is converted or validated. A new record has
// every text empty. The fields refer into their report's text: a record is
// valid as long as its report lives.

#include "core/model/textref.h"

#include <vector>

namespace karvel {

/// One player empire from the "Status of Players" table, or one of the two
/// pseudo-empires "Uninhabited" and "Unknown" appended after the rows.
struct TEmpire {
    TextRef Name;
    TextRef Drive;
    TextRef Weapons;
    TextRef Shields;
    TextRef Cargo;
    TextRef Column6;
    TextRef Column7;
    TextRef Column8;
    TextRef Column9;
    TextRef Column10;
};

/// One star system, from a "Full Report on System" block or an "Unknown
/// Systems" row.
struct TSystem {
    TextRef Name;
    TextRef Ident;
    TextRef Owner;
    TextRef X;
    TextRef Y;
    TextRef Size;
    TextRef Population;
    TextRef Industry;
    TextRef Resources;
    TextRef Producing;
    TextRef Colonists;
    TextRef Capital;
    TextRef Material;
};

/// The cargo routes that start at one system.
struct TRoute {
    TextRef System;
    TextRef ColRoute;
    TextRef CapRoute;
    TextRef MatRoute;
    TextRef EmpRoute;
};

/// One ship design, the reporting race's own or another race's.
struct TShipType {
    TextRef Name;
    TextRef Owner;
    TextRef DriveMass;
    TextRef Attacks;
    TextRef WeaponSize;
    TextRef ShieldMass;
    TextRef CargoMass;
    TextRef ShipMass;
    TextRef Speed;
    TextRef EffShield;
    TextRef BuiltToDate;
    TextRef Existing;
};

/// One production entry of a system block; its columns are kept, not shown.
struct TProduct {
    TextRef Column1;
    TextRef Column2;
    TextRef Column3;
    TextRef Column4;
    TextRef Column5;
    TextRef Column6;
    TextRef Column7;
    TextRef Column8;
    TextRef Column9;
};

/// One group of ships, from a group table or a fleet's member rows.
struct TGroup {
    TextRef Ident;
    TextRef Fleet;
    TextRef Location;
    TextRef Owner;
    TextRef Ships;
    TextRef ShipType;
    TextRef EffDriveMass;
    TextRef Attacks;
    TextRef EffShield;
    TextRef EffCargo;
    TextRef CargoType;
    TextRef CargoQty;
    TextRef GroupMass;
    TextRef Speed;
    TextRef UpgradeCost;
    TextRef ToFrom;
    TextRef Destination;
    TextRef DistanceLeft;
};

/// One fleet of the reporting race. Its member groups are the TGroup records
/// whose Fleet equals its Name; IncludedGroups is never filled and stays null.
struct TFleet {
    TextRef Location;
    TextRef Name;
    TextRef Speed;
    TextRef Mass;
    const std::vector<TGroup>* IncludedGroups = nullptr;
};

} // namespace karvel
