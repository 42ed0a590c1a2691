#pragma once

// Error reports in the GUI test programs. Outside a guard every report is a test failure, so a
// stray report can never open a real modal message box and block the run.

#include "platform/Application.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <utility>

// The reporter the test programs run with: any report it sees is a fault.
inline void ReportUnexpected(const QString& Text) {
    ADD_FAILURE() << "unexpected error report: " << Text.toStdString();
}

// Installs Reporter for its own lifetime and puts the failing one back on every way out,
// a failed ASSERT's early return included.
class TErrorReportGuard {
public:
    explicit TErrorReportGuard(TApplication::TErrorReporter Reporter) {
        TApplication::SetErrorReporter(std::move(Reporter));
    }
    ~TErrorReportGuard() { TApplication::SetErrorReporter(ReportUnexpected); }
    TErrorReportGuard(const TErrorReportGuard&) = delete;
    TErrorReportGuard& operator=(const TErrorReportGuard&) = delete;
};

// Collects the reports made during its lifetime.
class TReportCollector {
public:
    QStringList Reports;

private:
    TErrorReportGuard FGuard{[this](const QString& Text) { Reports.append(Text); }};
};
