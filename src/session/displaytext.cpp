#include "session/displaytext.h"

#include <QByteArray>

namespace karvel {

QString DisplayText(std::string_view bytes, bool reportIsUtf8)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    return reportIsUtf8 ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

QString MessageText(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string StoredText(const QString& text, bool reportIsUtf8)
{
    const QByteArray bytes = reportIsUtf8 ? text.toUtf8() : text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace karvel
