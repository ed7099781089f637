#pragma once
// The base of the windows that show the current report.

#include <QDialog>
#include <QFlags>

#include <string_view>

namespace karvel {

class ReportSession;
class StringGrid;
struct Report;

/// A window over the report session. It learns from the session what
/// changed (another report, another comparison) and brings itself up to
/// date once for it: at once while it is visible, else when it is next
/// shown or activated. So it always shows the session's report when it
/// becomes the active window, and a hidden window does no work for reports
/// it never shows and keeps none of them alive. An error it raises goes to
/// the error box.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit InfoWindow(ReportSession* session, QWidget* parent = nullptr);

    /// Runs each time the window becomes the active window: brings the
    /// window up to date if the session changed since it last was. A window
    /// that does more at each activation says so.
    virtual void FormActivate();

signals:
    /// A row naming this system was double-clicked (its name's bytes).
    void systemChosen(std::string_view name);

protected:
    /// What changed in the session.
    enum class Change {
        Report = 1,     ///< another report became current
        Comparison = 2, ///< another comparison is shown, or none
    };
    Q_DECLARE_FLAGS(Changes, Change)

    /// Brings the window's contents up to date with what changed since it
    /// was last brought up to date (everything, the first time).
    virtual void refresh(Changes changes) = 0;
    /// Brings the window up to date now when something changed since.
    void bringUpToDate();
    /// Lets go of what the window shows of the earlier report, for a hidden
    /// window when another report became current: the earlier report's
    /// memory is then given back at once, not when the window is next
    /// shown, which brings it up to date again. By default every grid of
    /// the window lets go of its rows (the records it reads keep their
    /// report alive).
    virtual void letGoOfReport();

    const Report& report() const;
    const ReportSession& session() const { return *m_session; }
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// A double click on a row of the grid names the system in the column
    /// given (systemChosen), as the grid shows the row (sorted, filtered).
    void chooseSystemsBy(StringGrid* grid, int column);
    /// Names the system in the column of the grid's row shown at viewRow (a
    /// row of the grid's model, the title row first); nothing for the title.
    void chooseRow(StringGrid* grid, int viewRow, int column);

private:
    /// Notes a change; a visible window is brought up to date at once.
    void changed(Changes changes);

    ReportSession* m_session = nullptr;
    Changes m_pending = Changes(Change::Report) | Change::Comparison;
};

} // namespace karvel
