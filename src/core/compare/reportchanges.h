#pragma once
// What changed from one turn report to another: the systems, empires and ship
// types whose compared fields differ, and where each owner's number of ships
// differs. The comparison refers to the two reports' own texts; only the
// differences of numbers are new texts.

#include "core/model/report.h"
#include "core/model/textref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// How an item differs from the older report to the newer.
enum class Change : std::uint8_t {
    Appeared, ///< its key is only in the newer report
    Vanished, ///< its key is only in the older report
    Changed,  ///< in both, and some compared field's text differs
};

/// The change's name: "Appeared", "Vanished" or "Changed".
TextRef ChangeName(Change change);

/// The difference of two field texts. When both read as numbers (ParseDecimal),
/// new minus old with as many decimals as the two texts have at most after
/// their point (the digits up to an exponent; 0 when neither has a point;
/// never more than 6), written as C's "%.*f" writes it in the C locale, and
/// a zero without its minus ("-0.00" is "0.00"). None when either text is no
/// number, and none when the difference is too large for a double.
std::optional<std::string> Difference(std::string_view oldText, std::string_view newText);

/// One listed field of a changed item.
struct FieldChange {
    TextRef Field;                ///< the field's name, as the record's field table names it
    std::optional<TextRef> Old;   ///< its text in the older report; none for an appeared item
    std::optional<TextRef> New;   ///< its text in the newer report; none for a vanished item
    std::optional<TextRef> Delta; ///< Difference(Old, New), where that gives one
};

/// A system, empire or ship type that differs, named by its key: a system's
/// or empire's Name, a ship type's Owner and Name.
struct ItemChange {
    TextRef Owner; ///< a ship type's owner; empty for systems and empires
    TextRef Name;
    Change Kind = Change::Changed;
    /// Which compared fields are listed (bit i for compared field i): those
    /// that differ for a changed item, all of them for one that appeared or
    /// vanished.
    std::uint16_t Listed = 0;
    std::uint32_t FirstText = 0; ///< where the listed fields' texts start in the list
};

/// The items of one list that differ, in order: the keys of the newer report
/// in the order they first occur there, then the vanished keys in the order
/// they first occur in the older report. Unchanged items are left out.
class ChangeList {
public:
    const std::vector<ItemChange>& items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const ItemChange& operator[](std::size_t i) const { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// The names of the compared fields, in field order.
    const std::vector<TextRef>& fieldNames() const { return m_fieldNames; }
    /// The item's listed fields, in field order: for a changed item those
    /// whose texts differ, for an appeared or vanished one every compared
    /// field (with no old or no new text).
    std::vector<FieldChange> fields(const ItemChange& item) const;
    /// The item's listed field of that place among its listed fields (from
    /// 0, in field order; below the number of bits set in item.Listed).
    FieldChange field(const ItemChange& item, std::size_t listed) const;

private:
    friend struct ChangeListBuilder;
    /// The old text, new text and difference of one listed field (an empty
    /// difference for none: a difference is never an empty text).
    struct Texts {
        TextRef Old, New, Delta;
    };
    /// The change of the field named name, from its texts, as the item's
    /// kind shows it.
    static FieldChange fieldOf(const ItemChange& item, TextRef name, const Texts& t);
    std::vector<TextRef> m_fieldNames;
    std::vector<ItemChange> m_items;
    std::vector<Texts> m_texts;
};

/// The ships one owner has at one place, where the two reports differ: the
/// sums of the Ships of the groups with that Location and Owner, read as
/// numbers (a text that is no number counts 0; no such group gives 0).
struct ForceChange {
    TextRef Location;
    TextRef Owner;
    double Old = 0;
    double New = 0;
};

/// The header values that name a compared report.
struct ComparedReport {
    TextRef GameName;
    TextRef RaceName;
    TextRef TurnNumber;
};

/// Which report's texts a comparison copies into its own store rather than
/// keeping that report's text alive: none, the older's or the newer's.
enum class CopiedTexts : std::uint8_t { None, Old, New };

/// What changed from an older report to a newer one. Every text it holds
/// stays valid as long as the result, or whatever holds owner(), lives,
/// whatever becomes of the two reports.
struct ReportChanges {
    ComparedReport Old, New;
    /// Keyed by Name (the last record of a name counts); compared: Ident,
    /// Owner, X, Y, Size, Population, Industry, Resources, Producing,
    /// Colonists, Capital, Material.
    ChangeList Systems;
    /// Keyed by Name (the last record of a name counts); compared: Drive,
    /// Weapons, Shields, Cargo, Column6 to Column10.
    ChangeList Empires;
    /// Keyed by Owner and Name (the last record of the pair counts);
    /// compared: every other field, in record order.
    ChangeList ShipTypes;
    /// Every (Location, Owner) pair of the groups whose sums differ, in the
    /// order of the other lists.
    std::vector<ForceChange> Forces;

    /// A share of every text above: the two reports' texts and the
    /// differences'.
    std::shared_ptr<const void> owner() const { return m_texts; }

private:
    friend ReportChanges CompareReports(const Report& oldReport, const Report& newReport, CopiedTexts copied);
    std::shared_ptr<const void> m_texts;
};

/// Compares the older report with the newer one. Neither is changed, and
/// neither needs to outlive the result. It only reads the reports, so it may
/// run on any thread while nothing changes them; it sums the forces on a
/// second thread of its own. The texts it holds refer to the reports' own
/// texts (and keep them alive), but for those of the report named by
/// copied, which are copied: that report's memory is then given back in
/// whole once it goes. Throws std::bad_alloc when memory runs out.
ReportChanges CompareReports(const Report& oldReport, const Report& newReport, CopiedTexts copied = CopiedTexts::None);

} // namespace karvel
