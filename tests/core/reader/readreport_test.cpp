// Reading report files: what cannot be read says so and names the file.
#include "core/error.h"
#include "core/reader/reader.h"

#include "support/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace karvel;
namespace fs = std::filesystem;

namespace {

class ReadReportFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("karvel-read-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string errorOf(const std::string& path)
    {
        try {
            ReadReportFile(path);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }

    fs::path m_dir;
};

TEST_F(ReadReportFileTest, ReadsAFile)
{
    const Report r = ReadReportFile(write("ok.txt", "x\nSize: 25\nFull Report on System A\n\n\n\nA 1 2 3\n"));
    EXPECT_EQ(r.MapSize, 25.0);
    ASSERT_EQ(r.Systems.size(), 1u);
    EXPECT_EQ(r.Systems[0].X, "2");
}

TEST_F(ReadReportFileTest, WhatCannotBeOpened)
{
    const std::string missing = (m_dir / "missing.txt").string();
    EXPECT_EQ(errorOf(missing), "Cannot open file " + missing);
    EXPECT_EQ(errorOf(m_dir.string()), "Cannot open file " + m_dir.string()) << "a directory";
    const std::string link = (m_dir / "broken").string();
    fs::create_symlink(m_dir / "nowhere", link);
    EXPECT_EQ(errorOf(link), "Cannot open file " + link);
    if (::geteuid() != 0) {
        const std::string locked = write("locked.txt", "Size: 10\n");
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(errorOf(locked), "Cannot open file " + locked);
    }
}

TEST_F(ReadReportFileTest, NamedPipeWithoutWriterReadsAsEmptyAndDoesNotWait)
{
    const std::string fifo = (m_dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(fifo), "No \"Size:\" line found; this does not look like a turn report");
}

TEST_F(ReadReportFileTest, FileOverTheLimitIsRefusedUnread)
{
    const std::string big = write("big.txt", "Size: 10\n");
    fs::resize_file(big, MaxReportFileSize + 1); // sparse: nothing is written
    const std::string message = errorOf(big);
    EXPECT_NE(message.find(big), std::string::npos) << message;
    EXPECT_NE(message.find("1 GiB"), std::string::npos) << message;
}

TEST_F(ReadReportFileTest, ErrorKeepsTheSubjectApart)
{
    try {
        ReadReportFile(write("bad.txt", "x\nSize: 8\xE9.0\n"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.subjectKind(), Error::Subject::ReportText);
        EXPECT_EQ(e.subject(), "8\xE9.0");
        EXPECT_EQ(e.render([](std::string_view piece) { return std::string(piece); },
                           [](const std::string&) { return std::string("<w>"); }),
                  "'<w>' is not a valid floating point value");
    }
}

} // namespace

namespace {

TEST(ReadControl, ProgressGoesUpToTheEndAndCancelStopsTheReading)
{
    std::string text = "Rizad Vantor game G , for R, turn 3\nSize: 40\n";
    for (int k = 0; k < 20000; ++k)
        text += "Full Report on System S" + std::to_string(k) + "\n\n\n\nS" + std::to_string(k) + " 1 2 3\n";
    std::vector<double> shares;
    karvel::ReadControl control;
    control.progress = [&shares](double share) { shares.push_back(share); };
    const karvel::Report report = karvel::ReadReportText(text, control);
    EXPECT_EQ(report.Systems.size(), 20000u);
    ASSERT_GE(shares.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);

    std::atomic<bool> cancel{true};
    control.progress = {};
    control.cancel = &cancel;
    EXPECT_THROW(karvel::ReadReportText(text, control), karvel::ReadCancelled);
}

} // namespace
