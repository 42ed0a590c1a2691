#pragma once

// Small helpers shared by the platform tests.

#include "platform/Application.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Collects error reports for the life of a test, then puts back the failing default reporter.
class TReportCollector {
public:
    TReportCollector() {
        TApplication::SetErrorReporter([this](const QString& Text) { Reports.append(Text); });
    }
    ~TReportCollector() {
        TApplication::SetErrorReporter([](const QString& Text) {
            ADD_FAILURE() << "unexpected error report: " << Text.toStdString();
        });
    }
    TReportCollector(const TReportCollector&) = delete;
    TReportCollector& operator=(const TReportCollector&) = delete;

    QStringList Reports;
};
