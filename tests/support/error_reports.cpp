/*
 * Points the error log folder and the Cancel terminator at test-only targets. The process-wide
 * folder is kept in a static, so any ErrorReportScope can restore it when the scope ends.
 */
#include "support/error_reports.h"

#include "platform/error_handler.h"
#include "platform/program_paths.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
QString& processFolder() {
    static QString folder;
    return folder;
}

void failTheTest() {
    ADD_FAILURE() << "the error box ended the program";
}

void useProcessWideRedirection() {
    setProgramDirForTests(processFolder());
    setProgramTerminator(failTheTest);
}
} // namespace

void redirectErrorReportsOfTheProcess(const QString& programFolder) {
    processFolder() = programFolder;
    useProcessWideRedirection();
}

ErrorReportScope::ErrorReportScope(const QString& programFolder, std::function<void()> terminator) {
    setProgramDirForTests(programFolder);
    // An empty terminator falls back to failing the running test.
    setProgramTerminator(terminator ? std::move(terminator) : failTheTest);
}

ErrorReportScope::~ErrorReportScope() {
    // This restores the process-wide settings, not whatever an enclosing scope had set.
    useProcessWideRedirection();
}
