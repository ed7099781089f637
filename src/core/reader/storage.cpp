/*
 * Narrows a buffer to the whole pages inside it and hints to madvise that they may be backed by
 * large pages; does nothing where MADV_HUGEPAGE is not defined.
 */
#include "core/reader/storage.h"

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
    // Rounded up, and the end down, as madvise needs a page-aligned start: with 4096-byte pages,
    // 5000 bytes at address 4000 give 4096 to 8192.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    // Without a whole page inside, end can fall below begin, and the unsigned difference would
    // wrap.
    return {begin, end > begin ? end - begin : 0};
}

} // namespace

void AdviseLargePages(void* data, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    // From twice LargePage on, a buffer holds at least one aligned large page wherever it starts.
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

} // namespace karvel::reader
