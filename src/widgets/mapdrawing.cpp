/*
 * One pass from report to layout to displayed picture.
 */
#include "widgets/mapdrawing.h"

#include "session/mappicture.h"
#include "widgets/maparea.h"

namespace karvel {

MapLayout DrawMap(MapArea* image, Report& report)
{
    MapLayout layout = LayoutMap(report);
    report.MapCenter = layout.center;
    // Painted from the layout returned below, so hit tests match the picture.
    image->setPicture(PaintMap(layout));
    return layout;
}

} // namespace karvel
