#pragma once
// Fresh memory for a reading's large buffers and lists (internal to the
// reader): backed by large pages where the kernel has them, and a list's
// records made by one thread beside the others' filling them.

#include <atomic>
#include <cstddef>
#include <vector>

namespace karvel::reader {

/// Asks the kernel to back a large buffer with large pages where it can:
/// filling it then takes a few page faults a megabyte instead of hundreds.
/// Only a hint; nothing changes where it is not taken.
void AdviseLargePages(void* data, std::size_t size);

/// A list grown in steps by one thread while others fill the records of
/// the steps already made: the records of a large list are made empty (a
/// write of all its bytes, and the kernel's fetching of fresh pages) beside
/// the work of filling them.
template <typename Record>
class GrowingList {
public:
    /// The list is made room for `size` records at once; growTo() then
    /// makes them step by step.
    GrowingList(std::vector<Record>& list, std::size_t size)
        : m_list(list)
        , m_grown(list.size())
    {
        if (list.capacity() < size) {
            list.reserve(size);
            AdviseLargePages(list.data() + list.size(), (size - list.size()) * sizeof(Record));
        }
        m_data = list.data();
    }

    /// Makes the records up to end (ascending from step to step, within the
    /// size made room for) and tells those waiting.
    void growTo(std::size_t end) noexcept
    {
        if (end > m_list.size())
            m_list.resize(end); // within the room made: no allocation
        m_grown.store(m_list.size(), std::memory_order_release);
        m_grown.notify_all();
    }

    /// Waits until the records before `end` are made; their storage then.
    Record* waitFor(std::size_t end)
    {
        for (std::size_t grown = m_grown.load(std::memory_order_acquire); grown < end;
             grown = m_grown.load(std::memory_order_acquire))
            m_grown.wait(grown, std::memory_order_acquire);
        return m_data;
    }

private:
    std::vector<Record>& m_list;
    Record* m_data = nullptr;
    std::atomic<std::size_t> m_grown;
};

} // namespace karvel::reader
