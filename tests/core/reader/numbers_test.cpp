// The decimal syntax of sizes and coordinates.
#include "core/reader/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using karvel::ParseDecimal;

namespace {

TEST(ParseDecimal, AcceptedForms)
{
    struct Case {
        const char* text;
        double value;
    };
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
    std::setlocale(LC_ALL, "C");
}

} // namespace
