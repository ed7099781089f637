#pragma once
// The viewer under test: its windows with the error box replaced by a list
// of the messages it would show.

#include "mainwindow/forms.h"
#include "mainwindow/tmaindlg.h"
#include "support/qtprint.h"
#include "widgets/errorbox.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace karvel::test {

/// For as long as it lives, every message the error box would show is
/// added to `messages` instead.
class ErrorCapture {
public:
    ErrorCapture()
    {
        SetErrorSink([this](const QString& message) { messages.append(message); });
    }
    ~ErrorCapture() { SetErrorSink({}); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    QStringList messages;
};

/// A test over the whole viewer: each test starts with the application's
/// windows created and the main window shown; the error box's messages are
/// collected in `errors`. Base is ::testing::Test or a TestWithParam.
template <typename Base = ::testing::Test>
class ViewerTestBase : public Base {
protected:
    void SetUp() override { start(); }
    void TearDown() override { forms.reset(); }

    /// A fresh set of windows, as at the start of a test.
    void restart()
    {
        forms.reset();
        start();
    }

    ErrorCapture capture;
    QStringList& errors = capture.messages;
    std::unique_ptr<Forms> forms;

private:
    void start()
    {
        forms = std::make_unique<Forms>();
        MainDlg->show();
    }
};

using ViewerTest = ViewerTestBase<>;

/// Waits until the main window reads no report and compares none, for at
/// most the given milliseconds; says whether it came to that.
inline bool WaitForTheReading(int milliseconds = 20000)
{
    return QTest::qWaitFor([] { return !MainDlg->isOpening(); }, milliseconds);
}

} // namespace karvel::test
