// The main window as it looks with the sample report open: the picture is
// written to the build folder (main-window.png) for the documentation.
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/maparea.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

/// How many pixels of the picture have the colour.
int count(const QImage& picture, QColor colour)
{
    int found = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            found += picture.pixelColor(x, y) == colour ? 1 : 0;
    return found;
}

TEST(MainWindowPicture, SampleReport)
{
    QStringList errors;
    SetErrorSink([&](const QString& message) { errors.append(message); });
    {
        Forms forms;
        MainDlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainDlg));
        ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

        // Every control of the window fits its text.
        for (QLabel* label : MainDlg->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->findChildren<QLabel*>()) {
            if (label->isVisibleTo(MainDlg) && label->parentWidget()->isVisible()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
            }
        }

        // Large enough for the whole map, as a user would make it.
        MainDlg->resize(740, 540);
        QCoreApplication::processEvents();

        // A click on a dot in view names its system.
        auto* area = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"));
        const QRect inView = area->visibleRegion().boundingRect().adjusted(10, 10, -10, -10);
        const MapDot* clicked = nullptr;
        for (const MapDot& dot : forms.session().layout().dots) {
            if (inView.contains(dot.x, dot.y) && dot.colour == OwnColour) {
                clicked = &dot;
                break;
            }
        }
        ASSERT_NE(clicked, nullptr);
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(clicked->x, clicked->y));
        const std::string name(forms.session().report().Systems.at(clicked->system).Name);
        EXPECT_EQ(MainDlg->statusBar()->currentMessage(), QString::fromStdString(name));
        EXPECT_FALSE(name.empty());

        const QImage shot = MainDlg->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), QSize(740, 540));
        const QImage map = MainDlg->findChild<MapArea*>(QStringLiteral("MapArea"))->grab().toImage();
        for (QColor colour : {QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(192, 192, 192)})
            EXPECT_GT(count(map, colour), 0) << colour.name().toStdString();
        EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/main-window.png")));
    }
    SetErrorSink({});
}

} // namespace
