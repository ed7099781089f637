#pragma once
// Small builders shared by the information windows' layouts, and the forms
// of caption-and-value rows that the windows build, reset and show from one
// table each.

#include "core/model/textref.h"
#include "session/displaytext.h"

#include <QString>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace karvel {

/// A named frame with a title.
QGroupBox* MakeGroupBox(const QString& objectName, const QString& title, QWidget* parent);

/// A named sunken horizontal rule.
QWidget* MakeRule(const QString& objectName, QWidget* parent);

/// One caption-and-value row of a form of Window that shows fields of a
/// Record: the caption label's object name (empty: unnamed) and text, the
/// value label's object name, the window's member that holds it (null: the
/// window keeps none), the field it shows (null: none; the window sets it),
/// and the value's text at start and after a reset. The rows of one grid
/// share a block number: AddFormRows puts each caption at (row, column) and
/// its value right of it (spanning valueColumns, the caption aligned as
/// captionAlignment says, 0 for the default). A row of block Placed is laid
/// out by the window itself (MakeFormCaption, MakeFormValue).
template <typename Window, typename Record>
struct FormRow {
    static constexpr int Placed = -1;

    std::string_view captionName;
    std::string_view caption;
    std::string_view valueName;
    QLabel* Window::*value = nullptr;
    TextRef Record::*field = nullptr;
    std::string_view start;
    int block = Placed;
    int row = 0;
    int column = 0;
    int valueColumns = 1;
    int captionAlignment = 0;
};

namespace formrows {
QString text(std::string_view latin1);
QLabel* caption(std::string_view name, std::string_view text, QWidget* parent);
QLabel* caption(std::string_view name, const QString& text, QWidget* parent);
QLabel* value(std::string_view name, std::string_view start, QWidget* parent);
void place(QGridLayout* grid, QLabel* caption, QLabel* value, int row, int column, int valueColumns,
           int captionAlignment);
void setText(QLabel* label, std::string_view text);
} // namespace formrows

/// The row of a form whose value the window keeps in member; throws
/// std::logic_error for a member no row names.
template <typename Window, typename Record, std::size_t N>
const FormRow<Window, Record>& FormRowOf(const std::array<FormRow<Window, Record>, N>& rows, QLabel* Window::*member)
{
    for (const FormRow<Window, Record>& row : rows) {
        if (row.value == member)
            return row;
    }
    throw std::logic_error("no row of the form keeps that label");
}

/// A row's caption label, named and with its text in the user's language
/// (the window's translation of it).
template <typename Window, typename Record>
QLabel* MakeFormCaption(const FormRow<Window, Record>& row, QWidget* parent)
{
    if (row.caption.empty())
        return formrows::caption(row.captionName, row.caption, parent);
    return formrows::caption(row.captionName, Window::tr(std::string(row.caption).c_str()), parent);
}

/// A row's value label, named, with its text at start, kept in the window's
/// member.
template <typename Window, typename Record>
QLabel* MakeFormValue(Window* window, const FormRow<Window, Record>& row, QWidget* parent)
{
    QLabel* label = formrows::value(row.valueName, row.start, parent);
    if (row.value)
        window->*row.value = label;
    return label;
}

/// Makes and lays out the rows of one block of the form in the grid, in
/// table order; their labels are children of parent.
template <typename Window, typename Record, std::size_t N>
void AddFormRows(Window* window, QGridLayout* grid, const std::array<FormRow<Window, Record>, N>& rows, int block,
                 QWidget* parent)
{
    for (const FormRow<Window, Record>& row : rows) {
        if (row.block != block)
            continue;
        QLabel* caption = MakeFormCaption(row, parent);
        QLabel* value = MakeFormValue(window, row, parent);
        formrows::place(grid, caption, value, row.row, row.column, row.valueColumns, row.captionAlignment);
    }
}

/// Puts every value the window keeps back to its text at start.
template <typename Window, typename Record, std::size_t N>
void ResetFormRows(const Window* window, const std::array<FormRow<Window, Record>, N>& rows)
{
    for (const FormRow<Window, Record>& row : rows) {
        if (row.value)
            formrows::setText(window->*row.value, row.start);
    }
}

/// Shows the record's fields in the values of the rows that name one.
template <typename Window, typename Record, std::size_t N>
void ShowFormRows(const Window* window, const std::array<FormRow<Window, Record>, N>& rows, const Record& record,
                  bool reportIsUtf8)
{
    for (const FormRow<Window, Record>& row : rows) {
        if (row.value && row.field)
            (window->*row.value)->setText(DisplayText(record.*row.field, reportIsUtf8));
    }
}

} // namespace karvel
