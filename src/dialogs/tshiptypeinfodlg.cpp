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

namespace karvel {

TShipTypeInfoDlg::TShipTypeInfoDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("ShipTypeInfoDlg"));
    setWindowTitle(QStringLiteral("Ship Type Information"));
    setModal(false);
    buildControls();
    // The window's own size, or more where the font needs it.
    resize(sizeHint().expandedTo(QSize(352, 191)));
    move(202, 122);
    connect(ShipTypeSelector, &Selector::changed, this, [this] { Guard(this, [this] { ShipTypeSelectorChange(); }); });
}

void TShipTypeInfoDlg::buildControls()
{
    ShipTypeSelector = new Selector(this);
    ShipTypeSelector->setObjectName(QStringLiteral("ShipTypeSelector"));
    ShipTypeSelector->setMinimumWidth(145);
    // Renaming a ship type is not offered; the button is there and does nothing.
    RenameTypeBtn = new QPushButton(QStringLiteral("Rename Ship Type"), this);
    RenameTypeBtn->setObjectName(QStringLiteral("RenameTypeBtn"));
    RenameTypeBtn->setAutoDefault(false);
    RenameTypeBtn->setMinimumWidth(105);

    auto* heading = new QGridLayout;
    heading->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("Ship Type:"), this), 0, 0);
    heading->addWidget(ShipTypeSelector, 0, 1);
    heading->addWidget(RenameTypeBtn, 0, 2);
    OwnerName = AddCaptionedValue(heading, 1, 0, QStringLiteral("Label13"), QStringLiteral("Owner:"),
                                  QStringLiteral("OwnerName"), QStringLiteral("OwnerName"), this);
    heading->setColumnStretch(3, 1);

    QGroupBox* masses = MakeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Masses:"), this);
    auto* massGrid = new QGridLayout(masses);
    DriveMass = AddCaptionedValue(massGrid, 0, 0, QStringLiteral("Label2"), QStringLiteral("Drive:"),
                                  QStringLiteral("DriveMass"), QStringLiteral("DriveMass"), masses);
    Attacks = AddCaptionedValue(massGrid, 1, 0, QStringLiteral("Label3"), QStringLiteral("Attacks:"),
                                QStringLiteral("Attacks"), QStringLiteral("Attacks"), masses);
    WeaponSize = AddCaptionedValue(massGrid, 2, 0, QStringLiteral("Label4"), QStringLiteral("Weapons:"),
                                   QStringLiteral("WeaponSize"), QStringLiteral("WeaponSize"), masses);
    ShieldMass = AddCaptionedValue(massGrid, 3, 0, QStringLiteral("Label5"), QStringLiteral("Shields:"),
                                   QStringLiteral("ShieldMass"), QStringLiteral("ShieldMass"), masses);
    CargoMass = AddCaptionedValue(massGrid, 4, 0, QStringLiteral("Label6"), QStringLiteral("Cargo:"),
                                  QStringLiteral("CargoMass"), QStringLiteral("CargoMass"), masses);
    massGrid->setColumnStretch(1, 1);
    masses->setMinimumWidth(137);

    auto* figures = new QGridLayout;
    ShipMass = AddCaptionedValue(figures, 0, 0, QStringLiteral("M"), QStringLiteral("Ship Mass:"),
                                 QStringLiteral("ShipMass"), QStringLiteral("ShipMass"), this);
    Speed = AddCaptionedValue(figures, 1, 0, QStringLiteral("S"), QStringLiteral("Speed:"), QStringLiteral("Speed"),
                              QStringLiteral("Speed"), this);
    EffectShield = AddCaptionedValue(figures, 2, 0, QStringLiteral("ss"), QStringLiteral("Effective Shield:"),
                                     QStringLiteral("EffectShield"), QStringLiteral("EffectShield"), this);
    BuiltToDate = AddCaptionedValue(figures, 3, 0, QStringLiteral("pound"), QStringLiteral("Built To Date:"),
                                    QStringLiteral("BuiltToDate"), QStringLiteral("BuiltToDate"), this);
    Existing = AddCaptionedValue(figures, 4, 0, QStringLiteral("X"), QStringLiteral("Existing:"),
                                 QStringLiteral("Existing"), QStringLiteral("Existing"), this);
    figures->setColumnStretch(1, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(masses);
    body->addSpacing(8);
    body->addLayout(figures, 1);
    body->setAlignment(figures, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(body);
    layout->addStretch(1);
}

void TShipTypeInfoDlg::FormActivate()
{
    InfoWindow::FormActivate();
    // The user's choice lasts while the window stays active.
    ShipTypeSelector->setSelectedIndex(0);
    ShipTypeSelectorChange();
}

void TShipTypeInfoDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Report))
        return;
    FillShipTypeSelector(ShipTypeSelector, session());
    resetValueLabels();
    ShipTypeSelectorChange();
}

void TShipTypeInfoDlg::ShipTypeSelectorChange()
{
    ShowShipTypeDetails(ShipTypeSelector, OwnerName, DriveMass, Attacks, WeaponSize, ShieldMass, CargoMass, ShipMass,
                        Speed, EffectShield, BuiltToDate, Existing, report(), session().names());
}

void TShipTypeInfoDlg::resetValueLabels()
{
    // Each value label's text at start is its own name.
    for (QLabel* label : {OwnerName, DriveMass, Attacks, WeaponSize, ShieldMass, CargoMass, ShipMass, Speed,
                          EffectShield, BuiltToDate, Existing})
        label->setText(label->objectName());
}

} // namespace karvel
