#pragma once
// A hint to the kernel for the reader's large buffers.

#include <cstddef>

namespace karvel {

/// Asks for huge pages over the whole 2 MiB pages inside [data, data + bytes),
/// before the range is first touched: big reports then take far fewer page
/// faults. Only a hint; it does nothing where it is not supported.
void AdviseHugePages(const void* data, std::size_t bytes);

} // namespace karvel
