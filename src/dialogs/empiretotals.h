#pragma once
// The figures of the empire window's "Military", "Economy" and "Stockpiles"
// frames: sums over the groups and systems of one empire.

#include "core/model/nameindex.h"
#include "core/model/report.h"

#include <QString>

#include <string_view>

namespace karvel {

/// Adds up report texts that are numbers in the report's decimal notation;
/// any other text is left out.
class DecimalSum {
public:
    void add(std::string_view text);
    /// "0" when no text was a number; else the sum with the given decimals.
    QString text(int decimals) const;

private:
    double m_total = 0.0;
    bool m_any = false;
};

/// The seven frame figures of one empire, as shown.
struct EmpireTotals {
    QString Ships;      ///< Ships over its groups, a whole number
    QString Mass;       ///< GroupMass over its groups
    QString Population; ///< over the systems it owns
    QString Industry;
    QString Capital;
    QString Material;
    QString Colonists;
};

/// Sums over the groups whose Owner is empire and the systems whose Owner is
/// empire (exact comparison), as the report's name index finds them.
EmpireTotals SumEmpire(const Report& report, const NameIndex& names, std::string_view empire);

} // namespace karvel
