// Where a test leaves pictures for people to look at: the folder CARB_TEST_OUTPUT names (the
// build points it into its own tree), else a temporary folder removed when the test program
// ends. Never the current folder: a test program started by hand from the source tree must
// leave the tree as it was.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

inline QString TestOutputPath(const QString& Name) {
    static const QString Folder = [] {
        const QString Named = qEnvironmentVariable("CARB_TEST_OUTPUT");
        if (!Named.isEmpty() && QDir().mkpath(Named)) {
            return Named;
        }
        static const QTemporaryDir Temporary;
        return Temporary.path();
    }();
    return QDir(Folder).filePath(Name);
}
