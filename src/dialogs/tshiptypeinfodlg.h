#pragma once
// The ship type information window.

#include "dialogs/infowindow.h"

class QLabel;
class QPushButton;

namespace karvel {

class ReportSession;
class Selector;

/// A small window without blocking the main window that shows the figures of
/// one ship design of any empire, picked in the window's own selector.
class TShipTypeInfoDlg : public InfoWindow {
    Q_OBJECT
public:
    explicit TShipTypeInfoDlg(ReportSession* session, QWidget* parent = nullptr);

    /// Runs each time the window becomes the active window: brings it up to
    /// date, then selects the first entry and shows it.
    void FormActivate() override;

    /// Shows the figures of the selected ship type.
    void ShipTypeSelectorChange();

protected:
    /// For another report: fills the selector, puts the value labels back
    /// to their own names, selects the first entry and shows it.
    void refresh(Changes changes) override;

private:
    /// The caption-and-value rows of the ship type's fields.
    static const auto& form();
    void buildControls();
    void resetValueLabels();

    Selector* ShipTypeSelector = nullptr;
    QPushButton* RenameTypeBtn = nullptr;
    QLabel* OwnerName = nullptr;
    QLabel* DriveMass = nullptr;
    QLabel* Attacks = nullptr;
    QLabel* WeaponSize = nullptr;
    QLabel* ShieldMass = nullptr;
    QLabel* CargoMass = nullptr;
    QLabel* ShipMass = nullptr;
    QLabel* Speed = nullptr;
    QLabel* EffectShield = nullptr;
    QLabel* BuiltToDate = nullptr;
    QLabel* Existing = nullptr;
};

} // namespace karvel
