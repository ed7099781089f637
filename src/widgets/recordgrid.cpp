/*
 * Writes the titles into row 0 as given, without the ColumnTitle lookup.
 */
#include "widgets/recordgrid.h"

namespace karvel {

void SetGridTitles(StringGrid* grid, std::initializer_list<std::string_view> titles)
{
    int column = 0;
    for (const auto title : titles)
        grid->setCell(column++, 0, title);
}

} // namespace karvel
