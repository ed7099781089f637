#pragma once
// Fresh memory for a reading's large buffers and lists (internal to the
// reader): backed by large pages where the kernel has them, and a list's
// records made by one thread beside the others' filling them.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace karvel::reader {

/// Asks the kernel to back a large buffer with large pages where it can:
/// filling it then takes a few page faults a megabyte instead of hundreds.
/// Only a hint; nothing changes where it is not taken.
void AdviseLargePages(void* data, std::size_t size);

/// A list grown piece by piece while its pieces are filled side by side:
/// whoever fills a piece first makes its records empty (a write of all its
/// bytes, and the kernel's fetching of fresh pages), so that they are in
/// its processor's cache when it fills them. The pieces are made in order,
/// one thread at a time; the records of the pieces made stay where they are.
template <typename Record>
class GrowingList {
public:
    /// The list is made room for the records up to ends.back() at once;
    /// piece k ends at ends[k] (ascending).
    GrowingList(std::vector<Record>& list, std::vector<std::size_t> ends)
        : m_list(list)
        , m_ends(std::move(ends))
    {
        const std::size_t size = m_ends.empty() ? list.size() : std::max(m_ends.back(), list.size());
        if (list.capacity() < size) {
            list.reserve(size);
            AdviseLargePages(list.data() + list.size(), (size - list.size()) * sizeof(Record));
        }
        m_data = list.data();
    }

    /// The storage of the list, once the records of pieces 0 to k are made.
    Record* makeUpTo(std::size_t k) noexcept
    {
        const std::lock_guard lock(m_mutex);
        for (; m_made <= k && m_made < m_ends.size(); ++m_made) {
            if (m_ends[m_made] > m_list.size())
                m_list.resize(m_ends[m_made]); // within the room made: no allocation
        }
        return m_data;
    }

private:
    std::vector<Record>& m_list;
    std::vector<std::size_t> m_ends;
    Record* m_data = nullptr;
    std::mutex m_mutex;
    std::size_t m_made = 0; ///< the pieces made
};

} // namespace karvel::reader
