#pragma once
// The base of the windows that show the current report.

#include <QDialog>

#include <string_view>

namespace karvel {

class ReportSession;
class StringGrid;
struct Report;

/// A window over the report session. FormActivate rebuilds its contents
/// from the current report; it runs each time the window becomes the active
/// window, and at once when a new report becomes current while the window
/// is visible, so no window goes on showing an earlier report. An error it
/// raises goes to the error box.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(ReportSession* session, QWidget* parent = nullptr);

    /// Rebuilds the window's contents from the current report.
    virtual void FormActivate() = 0;

signals:
    /// A row naming this system was double-clicked (its name's bytes).
    void systemChosen(std::string_view name);

protected:
    const Report& report() const;
    const ReportSession& session() const { return *m_session; }
    bool event(QEvent* event) override;
    /// A double click on a row of the grid names the system in the column
    /// given (systemChosen), as the grid shows the row (sorted, filtered).
    void chooseSystemsBy(StringGrid* grid, int column);
    /// Names the system in the column of the grid's row shown at viewRow (a
    /// row of the grid's model, the title row first); nothing for the title.
    void chooseRow(StringGrid* grid, int viewRow, int column);

private:
    ReportSession* m_session = nullptr;
};

} // namespace karvel
