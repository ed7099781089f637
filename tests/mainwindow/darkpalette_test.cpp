// The desktop's colours: with a dark palette, every widget of the main window
// and of the information windows shows its text in colours that stand out
// from their background (a contrast ratio of at least 4.5 to 1, by the
// relative luminance of the web's accessibility guidelines), and so does
// every fixed colour the viewer writes text in.
#include "core/map/mapcolours.h"
#include "dialogs/taboutbox.h"
#include "dialogs/tchangesdlg.h"
#include "dialogs/tempireinfodlg.h"
#include "dialogs/tgameinfodlg.h"
#include "dialogs/tgroupsinfodlg.h"
#include "dialogs/thistorydlg.h"
#include "dialogs/tshiptypeinfodlg.h"
#include "dialogs/tsysteminfodlg.h"
#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "support/viewerfixture.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace karvel;

namespace {

/// The relative luminance of an opaque colour.
double luminance(const QColor& colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// A colour seen over a background: its alpha blended in.
QColor over(const QColor& colour, const QColor& background)
{
    const double a = colour.alphaF();
    auto mix = [a](int c, int b) { return static_cast<int>(std::lround(c * a + b * (1 - a))); };
    return QColor(mix(colour.red(), background.red()), mix(colour.green(), background.green()),
                  mix(colour.blue(), background.blue()));
}

/// A dark palette as the Fusion style's dark schemes have it.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::ToolTipBase, QColor(25, 25, 25));
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::BrightText, QColor(255, 80, 80));
        dark.setColor(group, QPalette::Light, QColor(90, 90, 90));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        dark.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        dark.setColor(group, QPalette::Shadow, QColor(10, 10, 10));
        dark.setColor(group, QPalette::Link, QColor(90, 160, 240));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, QColor(0, 0, 0));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

class DarkPaletteTest : public test::ViewerTest {
protected:
    void SetUp() override
    {
        m_before = QApplication::palette();
        test::ViewerTest::SetUp();
    }
    void TearDown() override
    {
        test::ViewerTest::TearDown();
        QApplication::setPalette(m_before);
    }

private:
    QPalette m_before;
};

/// Checks the text and background roles of every widget of the windows
/// (with the drop-down lists of their selectors, windows of their own, when
/// `popups`); returns how many widgets it checked.
int checkWindows(bool popups)
{
    const std::vector<QWidget*> windows{MainDlg,       GameInfoDlg,   AboutBox,   SystemInfoDlg, ShipTypeInfoDlg,
                                        EmpireInfoDlg, GroupsInfoDlg, ChangesDlg, HistoryDlg};
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},         {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase}};
    int widgets = 0;
    for (QWidget* window : windows) {
        EXPECT_NE(window, nullptr);
        if (!window)
            continue;
        window->show();
        QCoreApplication::processEvents();
        QList<QWidget*> all = window->findChildren<QWidget*>();
        all.prepend(window);
        for (const QWidget* widget : all) {
            if (!popups && widget->window() != window)
                continue;
            ++widgets;
            const QPalette& palette = widget->palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                auto check = [&](QPalette::ColorRole text, QPalette::ColorRole background) {
                    const QColor back = over(palette.color(group, background), palette.color(group, QPalette::Window));
                    const double ratio = contrast(over(palette.color(group, text), back), back);
                    EXPECT_GE(ratio, 4.5)
                        << window->objectName().toStdString() << " / " << widget->objectName().toStdString() << " ("
                        << widget->metaObject()->className() << ") roles " << text << " on " << background << " group "
                        << group;
                };
                check(widget->foregroundRole(), widget->backgroundRole());
                for (const auto& [text, background] : pairs)
                    check(text, background);
            }
        }
        window->hide();
    }
    return widgets;
}

TEST_F(DarkPaletteTest, EveryWindowsTextsStandOutFromTheirBackground)
{
    // The desktop turns dark while the windows are open.
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    QApplication::setPalette(darkPalette());
    EXPECT_GT(checkWindows(true), 300);

    // The history chart paints its texts in the palette's colours.
    QChart* chart = HistoryDlg->chart();
    const QColor back = chart->backgroundBrush().color();
    EXPECT_GE(contrast(chart->titleBrush().color(), back), 4.5);
    EXPECT_GE(contrast(chart->legend()->labelColor(), back), 4.5);
    for (const QAbstractAxis* axis : chart->axes()) {
        EXPECT_GE(contrast(axis->labelsBrush().color(), back), 4.5);
        EXPECT_GE(contrast(axis->titleBrush().color(), back), 4.5);
    }
    EXPECT_LT(luminance(back), 0.1) << "the chart follows the dark palette";

    // Windows made while the desktop is dark.
    restart();
    ASSERT_TRUE(MainDlg->OpenReport(QStringLiteral(KARVEL_EXAMPLES "/sample-turn.txt")));
    EXPECT_GT(checkWindows(true), 300);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST(FixedColours, TheTextsWrittenInFixedColoursStandOut)
{
    // The names beside the map's dots, on each of the map's palettes.
    for (const bool dark : {false, true}) {
        for (const bool safe : {false, true}) {
            const MapPalette palette = PaletteFor(dark, safe);
            const QColor text(palette.text.red, palette.text.green, palette.text.blue);
            const QColor back(palette.background.red, palette.background.green, palette.background.blue);
            EXPECT_GE(contrast(text, back), 4.5) << "dark " << dark << ", safe " << safe;
        }
    }
    // The About box's panel, white on black whatever the desktop's colours.
    const QPalette before = QApplication::palette();
    TAboutBox about;
    const QWidget* panel = about.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    for (const QPalette& desktop : {QApplication::palette(), darkPalette()}) {
        QApplication::setPalette(desktop);
        EXPECT_GE(contrast(panel->palette().color(QPalette::WindowText), panel->palette().color(QPalette::Window)),
                  4.5);
    }
    QApplication::setPalette(before);
}

} // namespace
