// Report bytes shown as text, and back.
#include "session/displaytext.h"

#include <gtest/gtest.h>

namespace karvel {
namespace {

TEST(DisplayText, Latin1OneCharacterPerByte)
{
    // Seven bytes, the last two a valid UTF-8 pair. Read as Latin-1 they stay two characters, at 5
    // and 6.
    const std::string bytes = "Caf\xe9 \xc3\xa9";
    const QString text = DisplayText(bytes, false);
    ASSERT_EQ(text.size(), 7);
    EXPECT_EQ(text[3], QChar(0xe9));
    EXPECT_EQ(text[5], QChar(0xc3));
    EXPECT_EQ(text[6], QChar(0xa9));
    EXPECT_EQ(StoredText(text, false), bytes);
}

TEST(DisplayText, Utf8WhenTheReportIsUtf8)
{
    // Nine bytes make six characters: the accented letter takes two bytes and the euro sign three.
    const std::string bytes = "Caf\xc3\xa9 \xe2\x82\xac";
    const QString text = DisplayText(bytes, true);
    EXPECT_EQ(text, QString::fromUtf8("Caf\u00e9 \u20ac"));
    EXPECT_EQ(text.size(), 6);
    EXPECT_EQ(StoredText(text, true), bytes);
}

TEST(DisplayText, KeepsEmbeddedZeroBytesAndEmptyText)
{
    // The length is given because a std::string made from the bare literal would end at the zero
    // byte.
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(DisplayText(bytes, false).size(), 3);
    EXPECT_EQ(DisplayText(bytes, true).size(), 3);
    EXPECT_TRUE(DisplayText("", false).isEmpty());
    EXPECT_TRUE(StoredText(QString(), true).empty());
}

} // namespace
} // namespace karvel
