#pragma once
// The section parsers of one reading (internal to the reader): the rows of
// tables with the run-on budget, the look-ups that keep the reading linear,
// and the group tables and fleets found by the block walk.

#include "core/model/report.h"
#include "core/reader/reader.h"
#include "core/reader/words.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace karvel::reader {

/// The rows of one table: from its first row up to, not including, the
/// first empty line.
struct RowRange {
    std::int32_t first = 0;
    std::int32_t end = 0;
    std::size_t size() const { return static_cast<std::size_t>(end - first); }
};

/// The most words any row is read for.
inline constexpr int MaxWords = 15;

/// Words 1 to MaxWords of one line, cut once; word(n) for n from 1.
class LineWords {
public:
    LineWords(const Report& report, std::int32_t line)
        : m_text(report.Text)
    {
        CutWords(report.Text.line(line), MaxWords, m_words.data());
    }
    TextRef word(int n) const { return m_text.ref(m_words[static_cast<std::size_t>(n - 1)]); }

private:
    const ReportText& m_text;
    std::array<std::string_view, MaxWords> m_words;
};

/// Which record field a word of a row fills.
template <typename Record>
struct WordColumn {
    TextRef Record::*field;
    int word;
};

/// Fills the columns' fields from the row's words.
template <typename Record, std::size_t N>
void FillFromWords(Record& record, const LineWords& words, const std::array<WordColumn<Record>, N>& columns)
{
    for (const WordColumn<Record>& column : columns)
        record.*column.field = words.word(column.word);
}

/// The lines of the whole text that contain one anchor, ascending.
/// first(from, to, hint) answers as FindLine does. A walk asks in ascending
/// order, so each question starts where the last one ended (its hint); each
/// walk keeps hints of its own, so that walks may go side by side.
class AnchorIndex {
public:
    explicit AnchorIndex(std::vector<std::int32_t> lines)
        : m_lines(std::move(lines))
    {
    }

    /// The first line from `from` to `to` inclusive, or 0 for none.
    std::int32_t first(std::int32_t from, std::int32_t to, std::size_t& hint) const;
    /// The lines from `from` to `to` inclusive, ascending.
    std::pair<const std::int32_t*, const std::int32_t*> range(std::int32_t from, std::int32_t to,
                                                              std::size_t& hint) const;

private:
    /// The index of the first line at or after `from`.
    std::size_t seek(std::int32_t from, std::size_t& hint) const;

    std::vector<std::int32_t> m_lines;
};

/// A set of names for look-ups many times over: open addressing over views.
class NameSet {
public:
    explicit NameSet(const std::vector<std::string_view>& names);
    bool contains(std::string_view name) const;

private:
    static std::uint64_t hash(std::string_view name);
    /// Of each slot: its name, and a tag from the name's hash (0 for a free
    /// slot), so that most look-ups compare no name's bytes.
    std::vector<std::string_view> m_slots;
    std::vector<std::uint32_t> m_tags;
    std::size_t m_mask = 0;
};

/// The anchors of the system blocks, all found in one pass over the text. A
/// group heading's second word is "groups" and a fleet line's first word is
/// "Fleet", so only the lines holding those texts need their words cut.
struct BlockAnchors {
    AnchorIndex blocks, productions, routes, fleets, groups;
};
BlockAnchors IndexBlockAnchors(const Report& report);
/// The texts of the block anchors, in the order of BlockAnchors.
std::vector<std::string_view> BlockAnchorTexts();
/// The anchors from the lines found for each of BlockAnchorTexts().
BlockAnchors BlockAnchorsOf(std::vector<std::vector<std::int32_t>> found);

/// Where one walk over the anchors stands in each list.
struct AnchorHints {
    std::size_t blocks = 0, productions = 0, routes = 0, fleets = 0, groups = 0;
};

class TaskTeam;

/// LoadReport, with the lines of the block headings when they are known and
/// the option switches looked for side by side when a team is given.
void LoadHeader(Report& report, const AnchorIndex* blocks, TaskTeam* team);
/// ParseOptions, the switches looked for side by side when a team is given.
void ParseOptions(Report& report, TaskTeam* team);

/// The first words of the "Your Systems" rows, looked up by name: the same
/// answer as scanning every row for each system.
class OwnSystemIndex {
public:
    explicit OwnSystemIndex(const Report& report);
    bool contains(std::string_view name) const { return m_names.contains(name); }

private:
    static std::vector<std::string_view> names(const Report& report);
    NameSet m_names;
};

/// The section parsers of one reading. Every table's rows are found by
/// rows(), which also charges them to the reading's budget: tables that are
/// not closed by an empty line run on into each other and each reads the
/// same lines again, and tables that are may be read again and again by the
/// rules (many empires of one name, or of names that end each other, each
/// reading one ship type table; rows that are each a group table's heading
/// too), so beyond a bound proportional to the text the reading is refused
/// rather than take all memory.
///
/// The whole reading (all()) shares the system blocks out among a team's
/// threads in pieces of the text: each piece's blocks are walked, then the
/// rows of its tables counted, then its records filled, side by side, into
/// lists made at their final size; the records come out in the report's
/// order all the same. When the tables counted side by side spend the
/// budget, they are counted again one by one in the report's order, so that
/// the refusal says what the reading on one thread says.
class SectionReader {
public:
    /// A reading of the report; control, when given, is told how far the
    /// parsing is (the second half of a reading) and may stop it.
    explicit SectionReader(Report& report, const ReadControl* control = nullptr);
    /// A reading shared by the team's threads: pieceLines are the first lines
    /// of the text's pieces (ascending, the first 0), anchors those of the
    /// whole text.
    SectionReader(Report& report, const ReadControl* control, TaskTeam& team, BlockAnchors anchors,
                  std::vector<std::int32_t> pieceLines);

    void players();
    void ownShipTypes();
    void otherShipTypes();
    /// The "Unknown Systems" rows; the list is made room for that many
    /// systems more at once.
    void unknownSystems(std::size_t systemsAfter = 0);
    void system(std::int32_t headingLine);
    bool isOwnSystem(std::string_view name);
    void production(std::int32_t firstDataLine);
    void route(std::int32_t firstDataLine);
    /// Finds the group tables headed from firstLine to lastLine.
    void groups(std::int32_t firstLine, std::int32_t lastLine);
    /// Finds the fleets from firstLine (the block heading) to lastLine.
    void fleets(std::int32_t firstLine, std::int32_t lastLine);
    /// Reads the group tables and fleets found so far, in the order found.
    void readTables();
    /// The whole reading: the header tables, then the block walk.
    void all();

private:
    /// Throws the refusal of a reading whose budget is spent while a table
    /// is counted at `line`: messages::TableRowsReadAgain when every table
    /// walked, this one too, ends at an empty line of the text, else
    /// messages::TablesRunOn.
    [[noreturn]] void refuseRowsReadAgain(std::int32_t line) const;
    /// Counts the rows of the group tables and fleets of the blocks one by
    /// one, charged to the budget, and throws its refusal; called when the
    /// tables counted side by side spent it.
    [[noreturn]] void refuseInOrder(const std::vector<std::int32_t>& blockStarts);

    /// A group table or a fleet found by the block walk. The tables are read
    /// after the walk, in the order found, once their rows are known, so the
    /// group list is allocated once at its final size.
    struct TableJob {
        std::int32_t line = 0;
        bool isFleet = false;
        bool yourLayout = false;
        TextRef owner;
        TextRef location;
    };
    /// What the walk finds in one piece of the text, in report order, and
    /// where the piece's records go in the lists.
    struct Piece {
        std::size_t firstBlock = 0; ///< the blocks whose heading lies in the piece
        std::size_t endBlock = 0;
        RowRange unknownRows; ///< the "Unknown Systems" rows in the piece
        std::vector<std::int32_t> productionRows;
        std::vector<std::int32_t> routeRows;
        std::vector<TableJob> jobs;
        std::vector<RowRange> tables; ///< the rows of each job
        std::size_t productsAt = 0;
        std::size_t routesAt = 0;
        std::size_t groupsAt = 0;
        std::size_t fleetsAt = 0;
    };

    /// The rows of the table starting at firstRow, charged to the budget;
    /// throws Error when the budget is spent.
    RowRange rows(std::int32_t firstRow);
    /// Thrown by the counting side by side when the budget is spent.
    struct BudgetSpent { };
    /// The same, charged to a budget that tables counted side by side share;
    /// throws BudgetSpent when it is spent.
    RowRange rows(std::int32_t firstRow, std::atomic<std::int64_t>& budget) const;
    const BlockAnchors& anchors();
    const OwnSystemIndex& ownSystems();
    /// The anchor line of the ship type table of each empire in Empires (0
    /// for none, and for the reporting race).
    std::vector<std::int32_t> shipTypeAnchors() const;

    // What one record, table or block gives; these only read the report, so
    // the walks of several pieces may call them side by side.
    void fillSystem(TSystem& s, std::int32_t headingLine) const;
    void fillUnknownSystem(TSystem& s, std::int32_t line) const;
    void fillProduction(TProduct& p, std::int32_t firstDataLine) const;
    void fillRoute(TRoute& route, std::int32_t firstDataLine) const;
    void findGroupTables(std::int32_t firstLine, std::int32_t lastLine, std::size_t& hint,
                         std::vector<TableJob>& jobs) const;
    void findFleets(std::int32_t firstLine, std::int32_t lastLine, std::size_t& hint,
                    std::vector<TableJob>& jobs) const;
    void fillGroups(TGroup* groups, const RowRange& rows, TextRef owner, bool yourLayout, TextRef location,
                    TextRef fleet) const;
    /// Fills the systems of the piece's unknown rows (that of the table's
    /// first row goes to unknown) and of its blocks (the blocks begin at
    /// blockStarts; the first block's system goes to blocks), finds its
    /// production entries, routes and tables, and counts the tables' rows.
    void walkPiece(Piece& piece, const std::vector<std::int32_t>& blockStarts, TSystem* unknown,
                   std::int32_t unknownFirst, TSystem* blocks, std::atomic<std::int64_t>& budget) const;
    /// Asks for the text of the lines from `from` to before `to` to be
    /// fetched, as they are read soon.
    void prefetchLines(std::int32_t from, std::int32_t to) const;
    /// Counts the rows of the piece's tables, charged to the budget.
    void countRows(Piece& piece, std::atomic<std::int64_t>& budget) const;
    /// Makes the lists room for the records of the pieces, whose rows are
    /// counted, and fills them, each piece's side by side.
    void readPieces(std::vector<Piece>& pieces, TaskTeam& team, double from, double to);

    Report& m_report;
    const ReadControl* m_control = nullptr;
    TaskTeam* m_team = nullptr;
    std::size_t m_rowsLeft = 0;
    /// Whether every table read so far ended at an empty line of the text
    /// (and none ran on to its end).
    bool m_everyTableEnded = true;
    std::vector<TableJob> m_jobs;
    std::optional<BlockAnchors> m_anchors;
    std::optional<OwnSystemIndex> m_ownSystems;
    std::vector<std::int32_t> m_pieceLines{0};
    AnchorHints m_hints; ///< of the parsers called one by one
};

} // namespace karvel::reader
