/*
 * Narrows a buffer to the whole 2 MiB pages inside it and passes them to madvise, whose result is
 * ignored.
 */
#include "model/memoryadvice.h"

#include <cstdint>
#include <sys/mman.h>

namespace karvel {

void AdviseHugePages(const void* data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    // The start rounds up and the end down: 3 to 9 MiB becomes 4 to 8 MiB.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(HugePage - 1);
    // A buffer holding no whole page is left alone.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace karvel
