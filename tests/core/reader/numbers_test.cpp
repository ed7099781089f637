// The decimal syntax of sizes and coordinates.
#include "core/reader/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>

using karvel::ParseDecimal;

namespace {

// Checks ParseDecimal from three sides: tables of accepted and rejected forms, exact values under
// another locale, and random numbers compared with std::from_chars. Success is an optional holding
// a double, and failure is an empty optional, so the loops assert that a value exists before they
// dereference it.
TEST(ParseDecimal, AcceptedForms)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks around the number are allowed. A value too small for a double becomes 0, and a zero
    // mantissa stays 0 however large the exponent. The comparison cannot tell -0 from 0.
    for (const Case& c : {Case{"80", 80},
                          {"80.00", 80},
                          {"1000.00", 1000},
                          {"  -12.5 ", -12.5},
                          {"+3", 3},
                          {"5.", 5},
                          {".5", 0.5},
                          {"1e3", 1000},
                          {"2.5E-1", 0.25},
                          {"1e+2", 100},
                          {"-0", 0},
                          {"1e-400", 0},
                          {"0.000e999999999999999999", 0}}) {
        const auto v = ParseDecimal(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
}

TEST(ParseDecimal, RejectedForms)
{
    // Overflow is refused, unlike underflow. A tab is not accepted as a leading blank, and a blank
    // inside the number is an error.
    for (const char* text : {"",    " ",  ".",     "-",   "+.",  "1,5", "0x10", "inf",      "nan",   "1e",
                             "1e+", "e5", "1.2.3", "12a", "1 2", "\t1", "--1",  "1e308000", "1e309", "-1e400"})
        EXPECT_FALSE(ParseDecimal(text).has_value()) << '"' << text << '"';
}

TEST(ParseDecimal, CorrectlyRoundedAndLocaleFree)
{
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // whether or not it exists, nothing may change
    EXPECT_EQ(*ParseDecimal("80.00"), 80.0);
    EXPECT_EQ(*ParseDecimal("0.1"), 0.1);
    EXPECT_EQ(*ParseDecimal("1.7976931348623157e308"), 1.7976931348623157e308);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, "C");
}

TEST(ParseDecimal, ShortNumbersReadAsFromCharsReadsThem)
{
    // Numbers of up to 15 digits take a shorter road; every value must be
    // the one from_chars gives, up to and past that length.
    std::mt19937_64 random(7);
    // Up to 9 digits on each side of the point give at most 18, which crosses the 15-digit
    // boundary. The fixed seed repeats the same numbers on every run.
    for (int round = 0; round < 20000; ++round) {
        std::string text = round % 3 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 10);
        const int fraction = static_cast<int>(random() % 10);
        for (int i = 0; i < whole; ++i)
            text += static_cast<char>('0' + random() % 10);
        if (fraction > 0 || whole == 0)
            text += '.';
        // With both counts 0 the text would be a lone ".", which is rejected, so one digit is
        // added after the point, as in ".7".
        for (int i = 0; i < fraction || (whole == 0 && i == 0); ++i)
            text += static_cast<char>('0' + random() % 10);
        double expected = 0;
        // The sign is skipped here and applied to the expected value in the comparison below.
        const char* first = text.data() + (text[0] == '-');
        std::from_chars(first, text.data() + text.size(), expected);
        const auto value = ParseDecimal(text);
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(*value, text[0] == '-' ? -expected : expected) << text;
    }
}

} // namespace
