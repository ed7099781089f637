#pragma once
// What the main window's map shows, read back by the map layers' tests: a
// system's dot, its colour on screen and the legend's texts.

#include "core/map/mapview.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "widgets/maparea.h"
#include "widgets/maplegend.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace karvel::test {

inline MapArea* ShownMap()
{
    return MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
}
inline MapLegend* ShownLegend()
{
    return MainDlg->findChild<MapLegend*>(QStringLiteral("MapLegend"));
}

/// The dot of the system of that name in the shown report.
inline const MapDot& DotOf(const ReportSession& session, std::string_view name)
{
    for (const MapDot& dot : session.layout().dots) {
        if (session.report().Systems[dot.system].Name == name)
            return dot;
    }
    ADD_FAILURE() << "no dot of " << name;
    return session.layout().dots.front();
}

/// The colour at the centre of a system's dot as the map shows it now (at any zoom).
inline MapColour ShownColour(const ReportSession& session, std::string_view name)
{
    const MapDot& dot = DotOf(session, name);
    const MapPointF at = MapToZoomed(MapPointF{dot.x + 0.5, dot.y + 0.5}, ShownMap()->zoom());
    const QRgb pixel = ShownMap()->grab().toImage().pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return MapColour{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                     static_cast<std::uint8_t>(qBlue(pixel))};
}

/// The legend's entries' texts, in order.
inline QStringList ShownLegendTexts()
{
    QStringList texts;
    for (std::size_t i = 0; i < ShownLegend()->entryCount(); ++i)
        texts.append(ShownLegend()->entryText(i));
    return texts;
}

} // namespace karvel::test
