/*
 * Turns report bytes into QString and back, with one flag choosing UTF-8 or Latin-1 in both
 * directions. The program's own messages take another path, through a replaceable function held in
 * an atomic pointer.
 */
#include "session/displaytext.h"

#include <QByteArray>

#include <atomic>

namespace karvel {

QString DisplayText(std::string_view bytes, bool reportIsUtf8)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    return reportIsUtf8 ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

namespace {
std::atomic<QString (*)(std::string_view)> shownMessages{nullptr};
} // namespace

QString MessageText(std::string_view text)
{
    if (const auto shown = shownMessages.load(std::memory_order_acquire))
        return shown(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The release pairs with the acquire in MessageText: a thread that sees the function also sees
// what was written before it was set. Null brings the plain texts back.
void SetMessageTexts(QString (*shown)(std::string_view text))
{
    shownMessages.store(shown, std::memory_order_release);
}

std::string StoredText(const QString& text, bool reportIsUtf8)
{
    const QByteArray bytes = reportIsUtf8 ? text.toUtf8() : text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace karvel
