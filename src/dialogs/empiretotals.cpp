#include "dialogs/empiretotals.h"

#include "core/reader/numbers.h"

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
    QString shown = QString::number(m_total, 'f', decimals);
    // A small negative sum rounds to zero; it is shown without its sign.
    if (shown.startsWith(QLatin1Char('-'))
        && shown.count(QLatin1Char('0')) + shown.count(QLatin1Char('.')) == shown.size() - 1)
        shown.remove(0, 1);
    return shown;
}

EmpireTotals SumEmpire(const Report& report, std::string_view empire)
{
    DecimalSum ships, mass;
    for (const TGroup& group : report.Groups) {
        if (group.Owner != empire)
            continue;
        ships.add(group.Ships);
        mass.add(group.GroupMass);
    }
    DecimalSum population, industry, capital, material, colonists;
    for (const TSystem& system : report.Systems) {
        if (system.Owner != empire)
            continue;
        population.add(system.Population);
        industry.add(system.Industry);
        capital.add(system.Capital);
        material.add(system.Material);
        colonists.add(system.Colonists);
    }
    return EmpireTotals{ships.text(0), mass.text(2), population.text(2), industry.text(2),
                        capital.text(2), material.text(2), colonists.text(2)};
}

} // namespace karvel
