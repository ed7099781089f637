#pragma once
// The "Status" group: the last five columns of an empire's row of the
// players table, each under the title the table gives it.

#include <QGroupBox>

#include <array>

class QLabel;

namespace karvel {

struct Report;
struct TEmpire;

/// A group box "Status" (StatusGroup) with five rows: a caption
/// (StatusTitle6 to StatusTitle10) beside a value (Status6 to Status10).
/// The captions are the words 6 to 10 of the players table's title row, or
/// "Column6" to "Column10" where it has none; the values are the empire's
/// Column6 to Column10. All plain text.
class StatusGroup : public QGroupBox {
    Q_OBJECT
public:
    /// The rows stand in one column, or side by side in pairs.
    explicit StatusGroup(QWidget* parent = nullptr, int columns = 1);

    /// Shows the report's titles and the empire's columns; without an
    /// empire, the values are "-".
    void showEmpire(const Report& report, const TEmpire* empire);
    /// Back as at the start: the columns' own names and "-".
    void reset();

private:
    std::array<QLabel*, 5> m_titles{};
    std::array<QLabel*, 5> m_values{};
};

} // namespace karvel
