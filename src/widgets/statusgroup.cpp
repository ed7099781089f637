/*
 * Shows five status fields of one empire as pairs of title and value labels. The constructor
 * builds the pairs with placeholder texts; showEmpire fills them from a report, and reset brings
 * the placeholders back. One index links a title, its value label and its entry in StatusFields,
 * so all three must keep the same order.
 */
#include "widgets/statusgroup.h"

#include "core/model/fields.h"
#include "core/model/report.h"
#include "session/displaytext.h"
#include "widgets/label.h"

#include <QGridLayout>

#include <algorithm>

namespace karvel {

namespace {

constexpr std::array<TextRef TEmpire::*, 5> StatusFields =
    FieldsNamed<TEmpire>({"Column6", "Column7", "Column8", "Column9", "Column10"});

QString columnName(std::size_t i)
{
    return QStringLiteral("Column%1").arg(FirstStatusColumn + static_cast<int>(i));
}

} // namespace

StatusGroup::StatusGroup(QWidget* parent, int columns)
    : QGroupBox(QStringLiteral("Status"), parent)
{
    setObjectName(QStringLiteral("StatusGroup"));
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        const QString number = QString::number(FirstStatusColumn + static_cast<int>(i));
        m_titles[i] = MakeLabel(QStringLiteral("StatusTitle") + number, columnName(i), this);
        m_values[i] = MakeLabel(QStringLiteral("Status") + number, QStringLiteral("-"), this);
        // Each pair takes two grid columns. With columns = 2, pair 3 lands in row 1, its title in
        // column 2 and its value in column 3. A count below 1 is treated as 1, which also avoids
        // dividing by zero.
        const int row = static_cast<int>(i) / std::max(columns, 1);
        const int column = 2 * (static_cast<int>(i) % std::max(columns, 1));
        grid->addWidget(m_titles[i], row, column);
        grid->addWidget(m_values[i], row, column + 1);
    }
    // Only the value columns stretch, so spare width goes to them.
    for (int column = 0; column < std::max(columns, 1); ++column)
        grid->setColumnStretch(2 * column + 1, 1);
}

void StatusGroup::showEmpire(const Report& report, const TEmpire* empire)
{
    const std::array<std::string_view, 5> titles = StatusColumnTitles(report);
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        m_titles[i]->setText(DisplayText(titles[i], report.TextIsUtf8));
        // Without an empire the values show a dash, but the titles still come from the report.
        m_values[i]->setText(empire ? DisplayText(empire->*StatusFields[i], report.TextIsUtf8) : QStringLiteral("-"));
        // A screen reader reads the title with the value.
        m_values[i]->setAccessibleDescription(m_titles[i]->text());
    }
}

void StatusGroup::reset()
{
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        m_titles[i]->setText(columnName(i));
        m_values[i]->setText(QStringLiteral("-"));
        m_values[i]->setAccessibleDescription(m_titles[i]->text());
    }
}

} // namespace karvel
