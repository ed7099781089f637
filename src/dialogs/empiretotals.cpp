/*
 * Adds up the number texts of one empire's groups and systems and turns the sums into display
 * texts. SumEmpire finds the records through the name index, feeds each field to a DecimalSum of
 * its own and formats the totals at the end, so rounding happens once per sum.
 */
#include "dialogs/empiretotals.h"

#include "core/model/fields.h"
#include "core/reader/numbers.h"

#include <array>
#include <cstdint>

namespace karvel {

void DecimalSum::add(std::string_view text)
{
    if (const auto value = ParseDecimal(text)) {
        m_total += *value;
        m_any = true;
    }
}

QString DecimalSum::text(int decimals) const
{
    if (!m_any)
        return QStringLiteral("0");
    // With two decimals -0.004 gives "-0.00": three zeros and a point make up the rest after the
    // sign, so "0.00" is left, while "-0.01" keeps its sign.
    QString shown = QString::number(m_total, 'f', decimals);
    // A small negative sum rounds to zero; it is shown without its sign.
    if (shown.startsWith(QLatin1Char('-'))
        && shown.count(QLatin1Char('0')) + shown.count(QLatin1Char('.')) == shown.size() - 1)
        shown.remove(0, 1);
    return shown;
}

EmpireTotals SumEmpire(const Report& report, const NameIndex& names, std::string_view empire)
{
    // Ships and Mass over the empire's groups; the economy and stockpiles
    // over the systems it owns.
    constexpr auto GroupSums = FieldsNamed<TGroup>({"Ships", "GroupMass"});
    constexpr auto SystemSums = FieldsNamed<TSystem>({"Population", "Industry", "Capital", "Material", "Colonists"});
    std::array<DecimalSum, GroupSums.size()> groups;
    for (const std::uint32_t group : names.groupsByOwner().records(empire)) {
        for (std::size_t i = 0; i < GroupSums.size(); ++i)
            groups[i].add(report.Groups[group].*GroupSums[i]);
    }
    std::array<DecimalSum, SystemSums.size()> systems;
    for (const std::uint32_t system : names.systemsByOwner().records(empire)) {
        for (std::size_t i = 0; i < SystemSums.size(); ++i)
            systems[i].add(report.Systems[system].*SystemSums[i]);
    }
    // The positions follow the field lists above and the member order of EmpireTotals; reordering
    // one alone mislabels figures.
    return EmpireTotals{groups[0].text(0),  groups[1].text(2),  systems[0].text(2), systems[1].text(2),
                        systems[2].text(2), systems[3].text(2), systems[4].text(2)};
}

} // namespace karvel
