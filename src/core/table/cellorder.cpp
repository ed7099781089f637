#include "core/table/cellorder.h"

#include "core/reader/numbers.h"

namespace karvel {

CellClass ClassifyCell(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    if (const std::optional<double> number = ParseDecimal(bytes))
        return {CellKind::Number, *number};
    return {CellKind::Text, 0.0};
}

} // namespace karvel
