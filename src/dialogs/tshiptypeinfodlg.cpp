/*
 * Shows the figures of one ship type, chosen in a selector. The table in form() ties each caption
 * to its value label and its place; buildControls() lays the labels out from it and
 * resetValueLabels() resets them from it. A new report refills the selector, resets the labels and
 * shows the selected type, in that order, while activating the window goes back to the first type.
 * ShipTypeSelectorChange() is the one place that writes the figures.
 */
#include "dialogs/tshiptypeinfodlg.h"

#include "session/reportsession.h"
#include "widgets/errorbox.h"
#include "widgets/formrows.h"
#include "widgets/label.h"
#include "widgets/presentationhelpers.h"
#include "widgets/selector.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace karvel {

TShipTypeInfoDlg::TShipTypeInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("ShipTypeInfoDlg"));
    setWindowTitle(tr("Ship Type Information"));
    setModal(false);
    // Comes before the lines below: the size hint depends on the finished layout, and the selector
    // must exist to be connected.
    buildControls();
    // The window's own size, or more where the font needs it.
    resize(sizeHint().expandedTo(QSize(352, 191)));
    move(202, 122);
    connect(ShipTypeSelector, &Selector::changed, this, [this] { Guard(this, [this] { ShipTypeSelectorChange(); }); });
}

// The return type is deduced from the body, so this definition must stay above the methods that
// call it. The table is static, so the reference stays valid.
const auto& TShipTypeInfoDlg::form()
{
    using Row = FormRow<TShipTypeInfoDlg, TShipType>;
    using W = TShipTypeInfoDlg;
    // Each value's text at start is its own name. Blocks: the heading, the
    // masses, the figures.
    static constexpr std::array<Row, 11> Rows{{
        {"Label13", QT_TR_NOOP("Owner:"), "OwnerName", &W::OwnerName, &TShipType::Owner, "OwnerName", 0, 1, 0},
        {"Label2", QT_TR_NOOP("Drive:"), "DriveMass", &W::DriveMass, &TShipType::DriveMass, "DriveMass", 1, 0, 0},
        {"Label3", QT_TR_NOOP("Attacks:"), "Attacks", &W::Attacks, &TShipType::Attacks, "Attacks", 1, 1, 0},
        {"Label4", QT_TR_NOOP("Weapons:"), "WeaponSize", &W::WeaponSize, &TShipType::WeaponSize, "WeaponSize", 1, 2, 0},
        {"Label5", QT_TR_NOOP("Shields:"), "ShieldMass", &W::ShieldMass, &TShipType::ShieldMass, "ShieldMass", 1, 3, 0},
        {"Label6", QT_TR_NOOP("Cargo:"), "CargoMass", &W::CargoMass, &TShipType::CargoMass, "CargoMass", 1, 4, 0},
        {"M", QT_TR_NOOP("Ship Mass:"), "ShipMass", &W::ShipMass, &TShipType::ShipMass, "ShipMass", 2, 0, 0},
        {"S", QT_TR_NOOP("Speed:"), "Speed", &W::Speed, &TShipType::Speed, "Speed", 2, 1, 0},
        {"ss", QT_TR_NOOP("Effective Shield:"), "EffectShield", &W::EffectShield, &TShipType::EffShield, "EffectShield",
         2, 2, 0},
        {"pound", QT_TR_NOOP("Built To Date:"), "BuiltToDate", &W::BuiltToDate, &TShipType::BuiltToDate, "BuiltToDate",
         2, 3, 0},
        {"X", QT_TR_NOOP("Existing:"), "Existing", &W::Existing, &TShipType::Existing, "Existing", 2, 4, 0},
    }};
    return Rows;
}

void TShipTypeInfoDlg::buildControls()
{
    ShipTypeSelector = new Selector(this);
    ShipTypeSelector->setObjectName(QStringLiteral("ShipTypeSelector"));
    ShipTypeSelector->setMinimumWidth(145);
    // Renaming a ship type is not offered; the button is there and does nothing.
    RenameTypeBtn = new QPushButton(tr("Rename Ship Type"), this);
    RenameTypeBtn->setObjectName(QStringLiteral("RenameTypeBtn"));
    // Keeps Enter in the window from pressing this button.
    RenameTypeBtn->setAutoDefault(false);
    RenameTypeBtn->setMinimumWidth(105);

    auto* heading = new QGridLayout;
    heading->addWidget(MakeLabel(QStringLiteral("Label1"), tr("Ship Type:"), this), 0, 0);
    heading->addWidget(ShipTypeSelector, 0, 1);
    heading->addWidget(RenameTypeBtn, 0, 2);
    // The number after form() picks the block, so the same table serves three grids. The owner has
    // row 1 in block 0, below the selector's line in row 0.
    AddFormRows(this, heading, form(), 0, this);
    // Column 3 is empty and takes the spare width, which keeps the selector and the button
    // together on the left.
    heading->setColumnStretch(3, 1);

    QGroupBox* masses = MakeGroupBox(QStringLiteral("GroupBox1"), tr("Masses:"), this);
    auto* massGrid = new QGridLayout(masses);
    AddFormRows(this, massGrid, form(), 1, masses);
    massGrid->setColumnStretch(1, 1);
    masses->setMinimumWidth(137);

    auto* figures = new QGridLayout;
    AddFormRows(this, figures, form(), 2, this);
    figures->setColumnStretch(1, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(masses);
    body->addSpacing(8);
    body->addLayout(figures, 1);
    // Must follow addLayout(), as the alignment is set only on a layout already in the body.
    body->setAlignment(figures, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(body);
    // Spare height goes below the controls.
    layout->addStretch(1);
}

void TShipTypeInfoDlg::FormActivate()
{
    InfoWindow::FormActivate();
    // The user's choice lasts while the window stays active.
    ShipTypeSelector->setSelectedIndex(0);
    // Called directly, so that the figures are shown even if index 0 was selected already and the
    // selector reports no change.
    ShipTypeSelectorChange();
}

void TShipTypeInfoDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Report))
        return;
    FillShipTypeSelector(ShipTypeSelector, session());
    // Reset before the details are shown, so no figure of the last report stays behind where the
    // new one supplies none.
    resetValueLabels();
    ShipTypeSelectorChange();
}

void TShipTypeInfoDlg::ShipTypeSelectorChange()
{
    // The labels are passed one by one in the order of the rows in form(). A figure added to the
    // table also needs its label here, or it keeps its starting text.
    ShowShipTypeDetails(ShipTypeSelector, OwnerName, DriveMass, Attacks, WeaponSize, ShieldMass, CargoMass, ShipMass,
                        Speed, EffectShield, BuiltToDate, Existing, report(), session().names());
}

void TShipTypeInfoDlg::resetValueLabels()
{
    ResetFormRows(this, form());
}

} // namespace karvel
