#pragma once

#include <QString>

#include <functional>

// A test process never writes its error log beside the test binary, and Cancel in the
// error box fails the running test instead of ending the process. The test main
// redirects both for the whole process; a fixture may take its own folder and
// terminator for one test, after which the process-wide ones apply again.
class ErrorReportScope {
public:
    explicit ErrorReportScope(const QString& programFolder, std::function<void()> terminator = {});
    ~ErrorReportScope();
    ErrorReportScope(const ErrorReportScope&) = delete;
    ErrorReportScope& operator=(const ErrorReportScope&) = delete;
};

// Called once by the test main, before any test runs.
void redirectErrorReportsOfTheProcess(const QString& programFolder);
