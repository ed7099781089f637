#pragma once
// Shared pieces of the information window tests: finding controls, reading
// grids, picking selector entries and double-clicking grid rows as the user
// does, and activating windows.

#include "core/model/report.h"
#include "support/qtprint.h"
#include "support/reportbuilder.h"
#include "widgets/selector.h"
#include "widgets/stringgrid.h"

#include <QApplication>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace karvel::test {

/// The child of the given kind and name; records a failure when there is none.
template <typename Widget>
Widget* Find(const QObject* parent, const char* name)
{
    auto* found = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name << " of the expected kind";
    return found;
}

/// Every cell of one grid row, as stored.
inline std::vector<std::string> Row(const StringGrid* grid, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells.emplace_back(grid->cell(column, row));
    return cells;
}

/// The entries of a selector in their order, as stored.
inline std::vector<std::string> Entries(const Selector* selector)
{
    std::vector<std::string> entries;
    for (int i = 0; i < selector->entryCount(); ++i)
        entries.push_back(selector->entryBytes(i));
    return entries;
}

/// Picks an entry with the keyboard, as a user does (which raises the
/// selector's change event).
inline void Pick(Selector* selector, int index)
{
    ASSERT_GE(selector->entryCount(), 2);
    if (index > 0) {
        selector->setSelectedIndex(index - 1);
        QTest::keyClick(selector, Qt::Key_Down);
    } else {
        selector->setSelectedIndex(1);
        QTest::keyClick(selector, Qt::Key_Up);
    }
    ASSERT_EQ(selector->selectedIndex(), index);
}

/// Picks the first entry with the given stored name.
inline void PickName(Selector* selector, const std::string& name)
{
    const int index = selector->findEntry(name);
    ASSERT_GE(index, 0) << "no entry " << name;
    Pick(selector, index);
}

/// Double-clicks the first shown row whose cell in the column is text, as a
/// user's double click comes: a click, then the second press.
inline void DoubleClickRow(StringGrid* grid, int column, const QString& text)
{
    for (int i = 0; i < grid->shownRowCount(); ++i) {
        if (grid->cellText(column, grid->shownRow(i)) != text)
            continue;
        const QModelIndex index = grid->model()->index(i + 1, column);
        grid->scrollTo(index);
        const QRect cell = grid->visualRect(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    ADD_FAILURE() << "no row " << text.toStdString();
}

/// Shows a window and makes it the active window.
inline bool Activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace karvel::test
