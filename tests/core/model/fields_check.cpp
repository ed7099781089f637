// Checks made by the compiler: this file builds only while a field table
// rejects a field listed twice and RecordsOf rejects a class that is no
// record. Each check is tried on a table or class that must pass and on one
// that must not.
#include "core/model/fields.h"
#include "core/model/lists.h"

#include <cstddef>
#include <type_traits>

namespace karvel {
namespace {

struct Pair {
    TextRef A;
    TextRef B;
};

/// Whether FieldTable makes a table of these entries (a table it rejects
/// is no constant, so the requirement fails instead of the build).
template <typename Record, const auto& Entries>
concept MakesTable = requires
{
    typename std::integral_constant<std::size_t, FieldTable<Record>(Entries).size()>;
};

constexpr Field<Pair> Distinct[] = {{"A", &Pair::A}, {"B", &Pair::B}};
constexpr Field<Pair> NameTwice[] = {{"A", &Pair::A}, {"A", &Pair::B}};
constexpr Field<Pair> MemberTwice[] = {{"A", &Pair::A}, {"B", &Pair::A}};

static_assert(MakesTable<Pair, Distinct>);
static_assert(FieldTable<Pair>(Distinct).size() == 2);
static_assert(!MakesTable<Pair, NameTwice>);
static_assert(!MakesTable<Pair, MemberTwice>);

template <typename Record>
concept HasList = requires(Report& report)
{
    RecordsOf<Record>(report);
};

static_assert(HasList<TEmpire>);
static_assert(HasList<TShipType>);
static_assert(HasList<TSystem>);
static_assert(HasList<TProduct>);
static_assert(HasList<TRoute>);
static_assert(HasList<TGroup>);
static_assert(HasList<TFleet>);
static_assert(!HasList<Pair>);
static_assert(!HasList<int>);
static_assert(!HasList<TextRef>);

} // namespace
} // namespace karvel
