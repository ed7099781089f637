/*
 * Builds the messages that carry values known only at run time, leaving the subject's %s in the
 * text to be filled later.
 */
#include "core/messages.h"

namespace karvel::messages {

std::string MapTooWide(std::int64_t side, std::int64_t widest)
{
    return "The map of size %s cannot be drawn: its picture would be " + std::to_string(side)
        + " pixels wide, more than " + std::to_string(widest);
}

std::string CannotWriteFileBecause(std::string_view reason)
{
    return std::string(CannotWriteFile) + ": " + std::string(reason);
}

} // namespace karvel::messages
