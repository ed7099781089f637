#include "core/reader/storage.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace karvel::reader {

namespace {

constexpr std::size_t LargePage = std::size_t(2) << 20;

/// The whole pages inside a buffer: their first byte and their bytes.
std::pair<std::uintptr_t, std::size_t> wholePages(void* data, std::size_t size)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    return {begin, end > begin ? end - begin : 0};
}

} // namespace

void AdviseLargePages(void* data, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    if (size < 2 * LargePage)
        return;
    const auto [begin, bytes] = wholePages(data, size);
    if (bytes > 0)
        (void)::madvise(reinterpret_cast<void*>(begin), bytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void FetchPages(void* data, std::size_t size, TaskTeam& team)
{
#if defined(MADV_POPULATE_WRITE)
    // On one thread the writing fetches them just as well.
    if (size < 2 * LargePage || team.threads() < 2)
        return;
    const auto [begin, bytes] = wholePages(data, size);
    const std::size_t pieces = std::min<std::size_t>(2 * team.threads(), bytes / LargePage);
    if (pieces < 2)
        return;
    // Pieces of whole large pages, so that no page is fetched twice.
    const std::size_t piece = (bytes / pieces + LargePage - 1) / LargePage * LargePage;
    team.run(pieces, [&, begin = begin, bytes = bytes](std::size_t k) {
        const std::size_t from = std::min(k * piece, bytes);
        const std::size_t to = std::min(from + piece, bytes);
        if (to > from)
            (void)::madvise(reinterpret_cast<void*>(begin + from), to - from, MADV_POPULATE_WRITE);
    });
#else
    (void)data;
    (void)size;
    (void)team;
#endif
}

} // namespace karvel::reader
