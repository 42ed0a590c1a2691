#pragma once

// The file dialog and the failure report of UserFiles, replaced for one test and put back on
// every way out, so no test can leave a stale seam or open a real dialog.

#include "ui/common/UserFiles.h"

#include <QString>
#include <QStringList>

#include <utility>

class TUserFilesSeams {
public:
    // Failures are collected in Reports, unless Report is given, and their titles in Titles.
    explicit TUserFilesSeams(UserFiles::TReportFailure Report = {}) {
        if (!Report) {
            Report = [this](QWidget*, const QString& Text) { Reports.push_back(Text); };
        }
        UserFiles::SetReportFailure(Report);
        UserFiles::SetReportTitled(
            [this, Report](QWidget* Parent, const QString& Title, const QString& Text) {
                Titles.push_back(Title);
                Report(Parent, Text);
            });
    }
    ~TUserFilesSeams() {
        UserFiles::SetChooseSaveFile(nullptr);
        UserFiles::SetChooseOpenFile(nullptr);
        UserFiles::SetChosenFilter(QString());
        UserFiles::SetReportFailure(nullptr);
        UserFiles::SetReportTitled(nullptr);
    }
    TUserFilesSeams(const TUserFilesSeams&) = delete;
    TUserFilesSeams& operator=(const TUserFilesSeams&) = delete;

    // The file dialog answers Path.
    static void ChooseFile(const QString& Path) {
        UserFiles::SetChooseSaveFile(
            [Path](QWidget*, const QString&, const QString&, const QString&) { return Path; });
    }

    // The dialog for a file to read answers Path.
    static void ChooseFileToOpen(const QString& Path) {
        UserFiles::SetChooseOpenFile(
            [Path](QWidget*, const QString&, const QString&, const QString&) { return Path; });
    }

    // The file dialog chooses Filter (empty: the first offered, the exact CSV).
    static void ChooseFilter(const QString& Filter) { UserFiles::SetChosenFilter(Filter); }

    QStringList Reports;
    QStringList Titles;
};
