#pragma once
// Each record's text fields, listed once: their names (as the dump and the
// CSV form name them) and members, in declaration order. Everything that
// walks a record's fields (the dump, the grids, the detail labels, the
// totals) reads these tables, so a new field is one entry here plus the rule
// that reads it.

#include "core/model/records.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace karvel {

/// One text field of a record: its name and its member.
template <typename Record>
struct Field {
    std::string_view name;
    TextRef Record::*member;
};

/// Whether no name and no member stands twice in the table.
template <typename Record, std::size_t N>
constexpr bool FieldsAreDistinct(const std::array<Field<Record>, N>& fields)
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (fields[i].name == fields[j].name || fields[i].member == fields[j].member)
                return false;
        }
    }
    return true;
}

/// A field table from its entries, as many as are listed. A name or a
/// member listed twice does not compile: the compiler stops at the throw
/// below ("a field is listed twice").
template <typename Record, std::size_t N>
consteval std::array<Field<Record>, N> FieldTable(const Field<Record> (&entries)[N])
{
    const std::array<Field<Record>, N> fields = std::to_array(entries);
    if (!FieldsAreDistinct(fields))
        throw "a field is listed twice";
    return fields;
}

/// The field table of a record class: RecordFields<TSystem>::fields and so on.
template <typename Record>
struct RecordFields;

template <>
struct RecordFields<TEmpire> {
    static constexpr auto fields = FieldTable<TEmpire>({
        {"Name", &TEmpire::Name},
        {"Drive", &TEmpire::Drive},
        {"Weapons", &TEmpire::Weapons},
        {"Shields", &TEmpire::Shields},
        {"Cargo", &TEmpire::Cargo},
        {"Column6", &TEmpire::Column6},
        {"Column7", &TEmpire::Column7},
        {"Column8", &TEmpire::Column8},
        {"Column9", &TEmpire::Column9},
        {"Column10", &TEmpire::Column10},
    });
};

template <>
struct RecordFields<TShipType> {
    static constexpr auto fields = FieldTable<TShipType>({
        {"Name", &TShipType::Name},
        {"Owner", &TShipType::Owner},
        {"DriveMass", &TShipType::DriveMass},
        {"Attacks", &TShipType::Attacks},
        {"WeaponSize", &TShipType::WeaponSize},
        {"ShieldMass", &TShipType::ShieldMass},
        {"CargoMass", &TShipType::CargoMass},
        {"ShipMass", &TShipType::ShipMass},
        {"Speed", &TShipType::Speed},
        {"EffShield", &TShipType::EffShield},
        {"BuiltToDate", &TShipType::BuiltToDate},
        {"Existing", &TShipType::Existing},
    });
};

template <>
struct RecordFields<TSystem> {
    static constexpr auto fields = FieldTable<TSystem>({
        {"Name", &TSystem::Name},
        {"Ident", &TSystem::Ident},
        {"Owner", &TSystem::Owner},
        {"X", &TSystem::X},
        {"Y", &TSystem::Y},
        {"Size", &TSystem::Size},
        {"Population", &TSystem::Population},
        {"Industry", &TSystem::Industry},
        {"Resources", &TSystem::Resources},
        {"Producing", &TSystem::Producing},
        {"Colonists", &TSystem::Colonists},
        {"Capital", &TSystem::Capital},
        {"Material", &TSystem::Material},
    });
};

template <>
struct RecordFields<TProduct> {
    static constexpr auto fields = FieldTable<TProduct>({
        {"Column1", &TProduct::Column1},
        {"Column2", &TProduct::Column2},
        {"Column3", &TProduct::Column3},
        {"Column4", &TProduct::Column4},
        {"Column5", &TProduct::Column5},
        {"Column6", &TProduct::Column6},
        {"Column7", &TProduct::Column7},
        {"Column8", &TProduct::Column8},
        {"Column9", &TProduct::Column9},
    });
};

template <>
struct RecordFields<TRoute> {
    static constexpr auto fields = FieldTable<TRoute>({
        {"System", &TRoute::System},
        {"ColRoute", &TRoute::ColRoute},
        {"CapRoute", &TRoute::CapRoute},
        {"MatRoute", &TRoute::MatRoute},
        {"EmpRoute", &TRoute::EmpRoute},
    });
};

template <>
struct RecordFields<TGroup> {
    static constexpr auto fields = FieldTable<TGroup>({
        {"Ident", &TGroup::Ident},
        {"Fleet", &TGroup::Fleet},
        {"Location", &TGroup::Location},
        {"Owner", &TGroup::Owner},
        {"Ships", &TGroup::Ships},
        {"ShipType", &TGroup::ShipType},
        {"EffDriveMass", &TGroup::EffDriveMass},
        {"Attacks", &TGroup::Attacks},
        {"EffShield", &TGroup::EffShield},
        {"EffCargo", &TGroup::EffCargo},
        {"CargoType", &TGroup::CargoType},
        {"CargoQty", &TGroup::CargoQty},
        {"GroupMass", &TGroup::GroupMass},
        {"Speed", &TGroup::Speed},
        {"UpgradeCost", &TGroup::UpgradeCost},
        {"ToFrom", &TGroup::ToFrom},
        {"Destination", &TGroup::Destination},
        {"DistanceLeft", &TGroup::DistanceLeft},
    });
};

/// A fleet's text fields; IncludedGroups is no text and is never filled.
template <>
struct RecordFields<TFleet> {
    static constexpr auto fields = FieldTable<TFleet>({
        {"Location", &TFleet::Location},
        {"Name", &TFleet::Name},
        {"Speed", &TFleet::Speed},
        {"Mass", &TFleet::Mass},
    });
};

/// The field table of Record.
template <typename Record>
constexpr const auto& FieldsOf()
{
    return RecordFields<Record>::fields;
}

/// The member of Record's field with that name; a name that is no field of
/// Record does not compile.
template <typename Record>
consteval TextRef Record::*FieldNamed(std::string_view name)
{
    for (const Field<Record>& field : FieldsOf<Record>()) {
        if (field.name == name)
            return field.member;
    }
    throw "no field of that name";
}

/// The members of the named fields, in the order given (for a grid's
/// columns or a detail window's labels).
template <typename Record, std::size_t N>
consteval std::array<TextRef Record::*, N> FieldsNamed(const std::string_view (&names)[N])
{
    std::array<TextRef Record::*, N> members{};
    for (std::size_t i = 0; i < N; ++i)
        members[i] = FieldNamed<Record>(names[i]);
    return members;
}

// Every text field is in its table, once (FieldTable rejects a second
// entry): a field added to a record but not here fails to compile.
static_assert(sizeof(TEmpire) == FieldsOf<TEmpire>().size() * sizeof(TextRef));
static_assert(sizeof(TShipType) == FieldsOf<TShipType>().size() * sizeof(TextRef));
static_assert(sizeof(TSystem) == FieldsOf<TSystem>().size() * sizeof(TextRef));
static_assert(sizeof(TProduct) == FieldsOf<TProduct>().size() * sizeof(TextRef));
static_assert(sizeof(TRoute) == FieldsOf<TRoute>().size() * sizeof(TextRef));
static_assert(sizeof(TGroup) == FieldsOf<TGroup>().size() * sizeof(TextRef));
static_assert(sizeof(TFleet) == FieldsOf<TFleet>().size() * sizeof(TextRef) + sizeof(TFleet::IncludedGroups));

} // namespace karvel
