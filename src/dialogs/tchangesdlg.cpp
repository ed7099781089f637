/*
 * Shows a comparison of two reports as a summary text and four grids of differences. The method
 * refresh takes the comparison from the session, and showComparison wraps its lists in cell
 * objects that the grids read. Each of these objects shares ownership of the comparison, so clear
 * has to empty the grids as well as m_comparison before the window's hold on it ends. A window
 * that is hidden when the comparison changes is cleared at once and filled again when next shown.
 */
#include "dialogs/tchangesdlg.h"

#include "core/compare/changesummary.h"
#include "core/model/report.h"
#include "core/model/textref.h"
#include "session/displaytext.h"
#include "session/reportcomparison.h"
#include "session/reportsession.h"
#include "widgets/csvexport.h"
#include "widgets/gridfilterrow.h"
#include "widgets/label.h"
#include "widgets/stringgrid.h"
#include "widgets/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace karvel {

namespace {

/// A sum of ships as text: whole ones without a fraction ("15"), others in
/// the fewest digits that give the number back ("2.5"); never "-0".
std::string numberText(double value)
{
    // Negative zero compares equal to zero, so it ends here too and its sign is lost.
    if (value == 0)
        return "0";
    char text[64];
    // The shortest form of a double fits easily into 64 characters, so the error code is not read;
    // the text has no closing zero, hence the end pointer.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <std::size_t N>
void setTitles(StringGrid* grid, const std::array<const char*, N>& titles)
{
    int column = 0;
    for (const char* title : titles)
        grid->setTitle(column++, ColumnTitle(title));
}

template <std::size_t N>
StringGrid* newGrid(const std::array<const char*, N>& titles, QWidget* parent)
{
    auto* grid = new StringGrid(static_cast<int>(N), 1, parent);
    setTitles(grid, titles);
    return grid;
}

// The core's names of the changes, in the user's language.
[[maybe_unused]] constexpr std::array ChangeNames{QT_TRANSLATE_NOOP("karvel::TChangesDlg", "Appeared"),
                                                  QT_TRANSLATE_NOOP("karvel::TChangesDlg", "Vanished"),
                                                  QT_TRANSLATE_NOOP("karvel::TChangesDlg", "Changed")};

// The names of the fields compared, in the user's language (an empire's
// status columns keep the report's titles).
constexpr std::array FieldNames{QT_TRANSLATE_NOOP("Fields", "Drive"),       QT_TRANSLATE_NOOP("Fields", "Weapons"),
                                QT_TRANSLATE_NOOP("Fields", "Shields"),     QT_TRANSLATE_NOOP("Fields", "Cargo"),
                                QT_TRANSLATE_NOOP("Fields", "Ident"),       QT_TRANSLATE_NOOP("Fields", "Owner"),
                                QT_TRANSLATE_NOOP("Fields", "X"),           QT_TRANSLATE_NOOP("Fields", "Y"),
                                QT_TRANSLATE_NOOP("Fields", "Size"),        QT_TRANSLATE_NOOP("Fields", "Population"),
                                QT_TRANSLATE_NOOP("Fields", "Industry"),    QT_TRANSLATE_NOOP("Fields", "Resources"),
                                QT_TRANSLATE_NOOP("Fields", "Producing"),   QT_TRANSLATE_NOOP("Fields", "Colonists"),
                                QT_TRANSLATE_NOOP("Fields", "Capital"),     QT_TRANSLATE_NOOP("Fields", "Material"),
                                QT_TRANSLATE_NOOP("Fields", "DriveMass"),   QT_TRANSLATE_NOOP("Fields", "Attacks"),
                                QT_TRANSLATE_NOOP("Fields", "WeaponSize"),  QT_TRANSLATE_NOOP("Fields", "ShieldMass"),
                                QT_TRANSLATE_NOOP("Fields", "CargoMass"),   QT_TRANSLATE_NOOP("Fields", "ShipMass"),
                                QT_TRANSLATE_NOOP("Fields", "Speed"),       QT_TRANSLATE_NOOP("Fields", "EffShield"),
                                QT_TRANSLATE_NOOP("Fields", "BuiltToDate"), QT_TRANSLATE_NOOP("Fields", "Existing")};

// The order of the titles is the order in which ChangeCells::cell numbers its columns without an
// owner, 0 to 5; a change to one needs the same change in the other.
constexpr std::array SystemTitles{QT_TRANSLATE_NOOP("Columns", "System"), QT_TRANSLATE_NOOP("Columns", "Change"),
                                  QT_TRANSLATE_NOOP("Columns", "Field"),  QT_TRANSLATE_NOOP("Columns", "Old"),
                                  QT_TRANSLATE_NOOP("Columns", "New"),    QT_TRANSLATE_NOOP("Columns", "Difference")};
constexpr std::array EmpireTitles{QT_TRANSLATE_NOOP("Columns", "Empire"), QT_TRANSLATE_NOOP("Columns", "Change"),
                                  QT_TRANSLATE_NOOP("Columns", "Field"),  QT_TRANSLATE_NOOP("Columns", "Old"),
                                  QT_TRANSLATE_NOOP("Columns", "New"),    QT_TRANSLATE_NOOP("Columns", "Difference")};
// The same columns behind a leading Owner, for a ChangeCells made with withOwner: seven in all.
constexpr std::array ShipTypeTitles{
    QT_TRANSLATE_NOOP("Columns", "Owner"),     QT_TRANSLATE_NOOP("Columns", "Ship Type"),
    QT_TRANSLATE_NOOP("Columns", "Change"),    QT_TRANSLATE_NOOP("Columns", "Field"),
    QT_TRANSLATE_NOOP("Columns", "Old"),       QT_TRANSLATE_NOOP("Columns", "New"),
    QT_TRANSLATE_NOOP("Columns", "Difference")};
constexpr std::array ForceTitles{QT_TRANSLATE_NOOP("Columns", "Location"), QT_TRANSLATE_NOOP("Columns", "Owner"),
                                 QT_TRANSLATE_NOOP("Columns", "Old"), QT_TRANSLATE_NOOP("Columns", "New"),
                                 QT_TRANSLATE_NOOP("Columns", "Difference")};

/// The rows of one list of a comparison: a row per listed field of a changed
/// item, one row with the key and change of an item that appeared or
/// vanished, each field named by its caption, each change by its name in
/// the user's language (kept in the grid's encoding). A row is one number:
/// the item's index and which of its listed fields (4 bytes a row).
class ChangeCells : public GridCells {
public:
    using Caption = TextRef (*)(const ReportComparison& comparison, TextRef field);

    // The list must belong to the comparison passed with it: only its address is kept, and the
    // shared pointer is what keeps it valid. The flag utf8 says how the translated names are
    // encoded; it has to match the setting of the grid that shows them.
    ChangeCells(std::shared_ptr<const ReportComparison> comparison, const ChangeList& list, bool withOwner,
                Caption caption, bool utf8)
        : m_comparison(std::move(comparison))
        , m_list(&list)
        , m_withOwner(withOwner)
        , m_caption(caption)
    {
        for (const char* name : FieldNames)
            m_fields.emplace_back(name, m_texts.keep(StoredText(QCoreApplication::translate("Fields", name), utf8)));
        // The numeric value of a kind is its place in m_kinds, so the values must stay 0 to 2. The
        // name is copied to a std::string because tr needs a closing zero, which a view need not
        // have.
        for (const Change kind : {Change::Appeared, Change::Vanished, Change::Changed}) {
            const TextRef name = ChangeName(kind);
            m_kinds[static_cast<std::size_t>(kind)] =
                m_texts.keep(StoredText(TChangesDlg::tr(std::string(name.view()).c_str()), utf8));
        }
        for (std::size_t item = 0; item < list.size(); ++item) {
            // Each bit set in Listed stands for one row: 0b1011 gives three. A changed item with
            // no bit set gets no row, an appeared or vanished one gets a single row.
            const std::size_t listed =
                list[item].Kind == Change::Changed ? static_cast<std::size_t>(std::popcount(list[item].Listed)) : 1;
            // Item 3 with field 2 becomes 3 << 4 | 2 = 50. A field number of 16 would spill into
            // the item's bits; the item index has the upper 28 bits for itself.
            for (std::size_t field = 0; field < listed; ++field)
                m_rows.push_back(static_cast<std::uint32_t>(item << FieldBits | field));
        }
    }

    std::size_t rows() const override { return m_rows.size(); }
    std::size_t columns() const override { return m_withOwner ? 7 : 6; }
    TextRef cell(std::size_t row, std::size_t column) const override
    {
        if (row >= m_rows.size())
            return {};
        // Undoes the packing: 50 >> 4 is item 3, and 50 & 15 further down is field 2.
        const ItemChange& item = (*m_list)[m_rows[row] >> FieldBits];
        if (m_withOwner) {
            if (column == 0)
                return item.Owner;
            // With the owner dealt with, the remaining columns carry the same numbers as in the
            // six-column grids, so one switch serves both.
            --column;
        }
        switch (column) {
        case 0:
            return item.Name;
        case 1:
            return m_kinds[static_cast<std::size_t>(item.Kind)];
        default:
            break;
        }
        // An appeared or vanished item has no field to look up, so its cells after the change stay
        // empty.
        if (item.Kind != Change::Changed || column > 5)
            return {};
        const FieldChange field = m_list->field(item, m_rows[row] & FieldMask);
        // A value absent on one side shows as an empty cell, not as zero.
        switch (column) {
        case 2:
            return shownCaption(m_caption(*m_comparison, field.Field), field.Field);
        case 3:
            return field.Old.value_or(TextRef());
        case 4:
            return field.New.value_or(TextRef());
        default:
            return field.Delta.value_or(TextRef());
        }
    }
    std::size_t rowBytes() const override { return m_rows.capacity() * sizeof(std::uint32_t); }

private:
    static constexpr int FieldBits = 4; // an item lists at most 16 fields
    static constexpr std::uint32_t FieldMask = (1u << FieldBits) - 1;

    std::shared_ptr<const ReportComparison> m_comparison;
    const ChangeList* m_list;
    bool m_withOwner;
    Caption m_caption;
    std::vector<std::uint32_t> m_rows;
    /// A field's caption, its name in the user's language where it is the
    /// field's own name.
    TextRef shownCaption(TextRef caption, TextRef field) const
    {
        // A caption unlike the field's name is a title taken from the report and is shown as it
        // stands. An equal one is looked up in m_fields; a field with no entry there falls back to
        // its own name.
        if (caption.view() != field.view())
            return caption;
        for (const auto& [name, shown] : m_fields) {
            if (name == field.view())
                return shown;
        }
        return caption;
    }

    // Holds the translated texts that m_kinds and m_fields refer to, so it must live as long as
    // they do.
    TextStore m_texts;
    std::array<TextRef, 3> m_kinds;
    std::vector<std::pair<std::string_view, TextRef>> m_fields;
};

/// The rows of a comparison's forces: where, whose, the old and new number
/// of ships and their difference. The numbers are written once, as texts.
class ForceCells : public GridCells {
public:
    explicit ForceCells(std::shared_ptr<const ReportComparison> comparison)
        : m_comparison(std::move(comparison))
    {
        // Read through the member, since the parameter is empty after the move.
        const std::vector<ForceChange>& forces = m_comparison->changes.Forces;
        m_numbers.reserve(forces.size() * 3);
        for (const ForceChange& force : forces) {
            // Three texts per force, in column order: 15 old and 12.5 new ships give "15", "12.5"
            // and "-2.5".
            m_numbers.push_back(m_texts.keep(numberText(force.Old)));
            m_numbers.push_back(m_texts.keep(numberText(force.New)));
            m_numbers.push_back(m_texts.keep(numberText(force.New - force.Old)));
        }
    }

    std::size_t rows() const override { return m_comparison->changes.Forces.size(); }
    std::size_t columns() const override { return ForceTitles.size(); }
    TextRef cell(std::size_t row, std::size_t column) const override
    {
        if (row >= rows())
            return {};
        const ForceChange& force = m_comparison->changes.Forces[row];
        switch (column) {
        case 0:
            return force.Location;
        case 1:
            return force.Owner;
        default:
            // Columns 2 to 4 map to the three texts of the row: row 2, column 3 reads 2 * 3 + 3 -
            // 2 = 7, the new number of the third force.
            return column < 5 ? m_numbers[row * 3 + column - 2] : TextRef();
        }
    }
    std::size_t rowBytes() const override { return m_numbers.capacity() * sizeof(TextRef); }

private:
    std::shared_ptr<const ReportComparison> m_comparison;
    TextStore m_texts;
    std::vector<TextRef> m_numbers;
};

TextRef fieldName(const ReportComparison&, TextRef field)
{
    return field;
}

// May give a title from the report, which shownCaption then leaves untranslated; fieldName returns
// its argument and so asks for the translation.
TextRef empireFieldCaption(const ReportComparison& comparison, TextRef field)
{
    return comparison.empireFieldCaption(field);
}

} // namespace

// Turns the counts into one line: groups for systems, empires and ship types and a note on enemy
// ships, joined by semicolons, with commas inside a group. Two owner changes, one of them to you,
// and one appeared system read "2 system(s) changed owner (1 to you), 1 appeared" in the
// untranslated texts.
QString ChangeSummaryText(const ChangeSummary& summary)
{
    if (!summary.Differs)
        return TChangesDlg::tr("No changes");
    // The plural count of tr is an int, so a larger count is capped rather than wrapped to a
    // negative number.
    const auto count = [](std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); };
    // One group of parts, each "<count> <text>": the first that counts
    // names what it counts, in the singular or plural its count asks for,
    // the later ones leave it out.
    struct Part {
        std::size_t count;
        const char* first; ///< with the noun, a %n text
        const char* later; ///< without it, a %1 text
    };
    QStringList groups;
    const auto group = [&](std::initializer_list<Part> parts, const QString& afterOwner = {}) {
        QStringList texts;
        for (const Part& part : parts) {
            // Zero counts are skipped before the wording is chosen, so the first part that remains
            // brings the noun: no owner change and three appeared systems give "3 system(s)
            // appeared".
            if (part.count == 0)
                continue;
            texts.append(texts.isEmpty() ? TChangesDlg::tr(part.first, nullptr, count(part.count))
                                         : TChangesDlg::tr(part.later).arg(part.count));
            // The bracketed text belongs to the group's first part alone; when that part counts
            // zero, it is dropped. Both arguments go into one arg call, so a percent sign in the
            // first is not taken for a marker.
            if (texts.size() == 1 && part.first == parts.begin()->first && !afterOwner.isEmpty())
                texts.back() = TChangesDlg::tr("%1 (%2)").arg(texts.back(), afterOwner);
        }
        // An empty group adds nothing, so no stray semicolon appears.
        if (!texts.isEmpty())
            groups.append(texts.join(QStringLiteral(", ")));
    };

    QStringList whose;
    if (summary.ToYou > 0)
        whose.append(TChangesDlg::tr("%1 to you").arg(summary.ToYou));
    if (summary.FromYou > 0)
        whose.append(TChangesDlg::tr("%1 from you").arg(summary.FromYou));
    group(
        {{summary.OwnerChanges, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n system(s) changed owner"),
          QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 changed owner")},
         {summary.AppearedSystems, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n system(s) appeared"),
          QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 appeared")},
         {summary.VanishedSystems, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n system(s) vanished"),
          QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 vanished")},
         {summary.OtherwiseChangedSystems, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n system(s) changed otherwise"),
          QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 changed otherwise")}},
        whose.join(QStringLiteral(", ")));
    group({{summary.AppearedEmpires, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n empire(s) appeared"),
            QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 appeared")},
           {summary.VanishedEmpires, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n empire(s) vanished"),
            QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 vanished")},
           {summary.TechnologyChanges, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n empire(s) changed technology"),
            QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 changed technology")}});
    group({{summary.NewShipTypes, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n new ship type(s)"),
            QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 new")},
           {summary.VanishedShipTypes, QT_TRANSLATE_N_NOOP("karvel::TChangesDlg", "%n ship type(s) vanished"),
            QT_TRANSLATE_NOOP("karvel::TChangesDlg", "%1 vanished")}});
    if (summary.EnemyShipsAtYourSystems > 0)
        groups.append(TChangesDlg::tr("enemy ships at %1 of your systems").arg(summary.EnemyShipsAtYourSystems));
    // Reached when Differs is set but none of the counts above is.
    if (groups.isEmpty())
        return TChangesDlg::tr("Other changes only");
    return groups.join(QStringLiteral("; "));
}

TChangesDlg::TChangesDlg(ReportSession* session, QWidget* parent)
    : InfoWindow(session, parent)
{
    setObjectName(QStringLiteral("ChangesDlg"));
    setWindowTitle(tr("Changes"));
    setModal(false);

    ChangesSummary = MakeLabel(QStringLiteral("ChangesSummary"), {}, this);
    ChangesSummary->setWordWrap(true);
    // The tab widget must exist before the first addGrid, which adds a page to it.
    ChangesTabs = new QTabWidget(this);
    ChangesTabs->setObjectName(QStringLiteral("ChangesTabs"));
    ChangesSystemsGrid = addGrid(QStringLiteral("ChangesSystemsGrid"), tr("Systems"), newGrid(SystemTitles, this));
    ChangesEmpiresGrid = addGrid(QStringLiteral("ChangesEmpiresGrid"), tr("Empires"), newGrid(EmpireTitles, this));
    ChangesShipTypesGrid =
        addGrid(QStringLiteral("ChangesShipTypesGrid"), tr("Ship Types"), newGrid(ShipTypeTitles, this));
    ChangesForcesGrid = addGrid(QStringLiteral("ChangesForcesGrid"), tr("Forces"), newGrid(ForceTitles, this));

    // A double click on a system's row, or on a place's, names the system.
    chooseSystemsBy(ChangesSystemsGrid, 0);
    // Column 0 holds the location here, and its name is passed on as a system's.
    chooseSystemsBy(ChangesForcesGrid, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChangesSummary);
    layout->addWidget(ChangesTabs, 1);
    resize(640, 440);
    move(180, 130);
    // The base class connected to this signal earlier, and Qt calls slots in the order of
    // connection. So the change is already noted in m_pending when the rows are dropped, and the
    // next show fills them again.
    connect(session, &ReportSession::comparisonChanged, this, [this] {
        // The comparison shown holds two reports: a hidden window does not
        // keep it until it is shown again.
        if (!isVisible())
            clear();
    });
}

TChangesDlg::~TChangesDlg() = default;

StringGrid* TChangesDlg::addGrid(const QString& name, const QString& tab, StringGrid* grid)
{
    // The page starts without a parent; addTab hands it to the tab widget. The grid, made as a
    // child of the dialog, moves to the page and is then destroyed with it.
    auto* page = new QWidget;
    page->setObjectName(name + QStringLiteral("Sheet"));
    grid->setParent(page);
    grid->setObjectName(name);
    grid->setColumnWidths(90);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new GridFilterRow(grid, page));
    layout->addWidget(grid, 1);
    ChangesTabs->addTab(page, tab);
    return grid;
}

void TChangesDlg::refresh(Changes changes)
{
    if (!changes.testFlag(Change::Comparison))
        return;
    if (const std::shared_ptr<const ReportComparison>& comparison = session().comparison()) {
        showComparison(comparison);
    } else {
        // Without a comparison there is nothing to show, so the window closes itself.
        close();
        clear();
    }
}

void TChangesDlg::showComparison(std::shared_ptr<const ReportComparison> comparison)
{
    // Stored first, because the cell objects below and suggestExports work from the member.
    m_comparison = std::move(comparison);
    const ReportComparison& shown = *m_comparison;
    const ReportChanges& changes = shown.changes;
    // A grid has one encoding for its whole text but mixes cells of both reports, so UTF-8 is set
    // only when both use it. The window title decodes each turn number by its own report's
    // encoding.
    const bool utf8 = shown.oldTextIsUtf8() && shown.newTextIsUtf8();
    setWindowTitle(tr("Changes: turn %1 to %2")
                       .arg(DisplayText(changes.Old.TurnNumber, shown.oldTextIsUtf8()),
                            DisplayText(changes.New.TurnNumber, shown.newTextIsUtf8())));
    ChangesSummary->setText(ChangeSummaryText(shown.counts));

    // The same comparison made again keeps what the user made of the grids.
    const std::pair<StringGrid*, std::shared_ptr<const GridCells>> bodies[] = {
        {ChangesSystemsGrid, std::make_shared<ChangeCells>(m_comparison, changes.Systems, false, fieldName, utf8)},
        // An empire's status columns under the newer report's titles, as its
        // Status group shows them.
        {ChangesEmpiresGrid,
         std::make_shared<ChangeCells>(m_comparison, changes.Empires, false, empireFieldCaption, utf8)},
        {ChangesShipTypesGrid, std::make_shared<ChangeCells>(m_comparison, changes.ShipTypes, true, fieldName, utf8)},
        {ChangesForcesGrid, std::make_shared<ForceCells>(m_comparison)},
    };
    for (const auto& [grid, body] : bodies) {
        grid->setTextIsUtf8(utf8);
        grid->setReportGeneration(shown.Generation, shown.Lineage);
        grid->setBody(body);
    }
    suggestExports();
}

void TChangesDlg::suggestExports()
{
    // "changes-systems-turn16-17.csv": what the grid holds, from which turn to which.
    const ReportComparison& shown = *m_comparison;
    // Reads m_comparison unchecked, so this may run only while a comparison is held; turns 16 and
    // 17 give "16-17".
    const QString turns = DisplayText(shown.changes.Old.TurnNumber, shown.oldTextIsUtf8()) + QLatin1Char('-')
        + DisplayText(shown.changes.New.TurnNumber, shown.newTextIsUtf8());
    const QString folder =
        session().reportPath().isEmpty() ? QString() : QFileInfo(session().reportPath()).absolutePath();
    for (auto [grid, what] : {std::pair{ChangesSystemsGrid, "systems"}, std::pair{ChangesEmpiresGrid, "empires"},
                              std::pair{ChangesShipTypesGrid, "shiptypes"}, std::pair{ChangesForcesGrid, "forces"}})
        grid->setExportSuggestion(ExportFileName({QStringLiteral("changes"), QLatin1String(what)}, turns), folder);
}

void TChangesDlg::clear()
{
    // Letting go of the member is not enough: each grid's cell object holds its own share of the
    // comparison. A second call changes nothing, which matters when a visible window loses its
    // comparison: refresh closes and clears it, then the constructor's slot finds it hidden and
    // clears again.
    m_comparison.reset();
    for (StringGrid* grid : {ChangesSystemsGrid, ChangesEmpiresGrid, ChangesShipTypesGrid, ChangesForcesGrid})
        grid->setBody(nullptr);
    ChangesSummary->clear();
    setWindowTitle(tr("Changes"));
}

void TChangesDlg::showEvent(QShowEvent* event)
{
    InfoWindow::showEvent(event);
    emit shownChanged(true);
}

void TChangesDlg::hideEvent(QHideEvent* event)
{
    // Hiding by itself drops no rows, so the window can be shown again for the same comparison
    // without a refill.
    InfoWindow::hideEvent(event);
    emit shownChanged(false);
}

} // namespace karvel
