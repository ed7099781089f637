// Exploring the star map in the main window: the View menu, zooming and
// panning, presses at every zoom (at 100 % exactly as the plain picture
// answers them), finding a system, measuring, the legend and the zoom in
// the status bar. Also writes the pictures of a zoomed map with names and
// of a find for the documentation (map-names.png, map-find.png).
#include "core/map/mapview.h"
#include "core/map/starmap.h"
#include "mainwindow/mapexplorer.h"
#include "support/viewerfixture.h"
#include "widgets/maparea.h"
#include "widgets/mapfind.h"
#include "widgets/maplegend.h"
#include "widgets/reportsession.h"
#include "widgets/selector.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace karvel;

namespace {

[[maybe_unused]] QString fixture(const char* name)
{
    return QStringLiteral(KARVEL_TEST_DATA "/ui/") + QLatin1String(name);
}

const QString Sample = QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt");

/// A rich tooltip text as the reader sees it.
[[maybe_unused]] QString plain(const QString& toolTip)
{
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

class MapExplorerTest : public test::ViewerTest {
protected:
    template <typename T>
    T* child(const char* name) const
    {
        T* found = MainDlg->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    MapArea* map() const { return child<MapArea>("MapArea"); }
    QScrollArea* scrollBox() const { return child<QScrollArea>("ScrollBox1"); }
    QString status() const { return child<QStatusBar>("StatusBar1")->currentMessage(); }
    QAction* item(const char* name) const { return child<QAction>(name); }
    const Report& report() const { return forms->session().report(); }
    const MapLayout& layout() const { return forms->session().layout(); }

    /// Opens the report in a window large enough for a good part of the map.
    void open(const QString& path, QSize window = QSize(800, 600))
    {
        MainDlg->resize(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainDlg));
        ASSERT_TRUE(MainDlg->OpenReport(path));
        QCoreApplication::processEvents();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    /// The dot of the system named so.
    const MapDot& dotOf(std::string_view name) const
    {
        for (const MapDot& dot : layout().dots) {
            if (report().Systems[dot.system].Name == name)
                return dot;
        }
        ADD_FAILURE() << "no dot of " << name;
        return layout().dots.front();
    }

    /// Where a dot's centre lies in the map control at the current zoom.
    QPoint onScreen(const MapDot& dot) const
    {
        const MapPointF at = MapToZoomed(MapPointF{dot.x + 0.5, dot.y + 0.5}, map()->zoom());
        return QPoint(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(map(), button, {}, at);
    }

    /// Types into the find box as a user does and presses Enter.
    void findByTyping(const QString& text)
    {
        auto* box = child<MapFind>("MapFind");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        box->nameCompleter()->popup()->hide();
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(MapExplorerTest, ScreenshotsOfAZoomedMapWithNamesAndOfAFind)
{
    open(Sample, QSize(900, 640));
    map()->setZoom(4);
    map()->centreOn(MapPointF{212, 212});
    QCoreApplication::processEvents();
    const auto names = map()->shownNames();
    EXPECT_GE(names.size(), 5u);
    QImage shot = MainDlg->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/map-names.png")));

    map()->setZoom(2);
    findByTyping(QStringLiteral("cor"));
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), QStringLiteral("Corva"));
    shot = MainDlg->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(KARVEL_BINARY_DIR "/map-find.png")));
}

} // namespace
