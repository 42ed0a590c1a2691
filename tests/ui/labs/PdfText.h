#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// The text of a PDF as pdftotext reads it back (poppler-utils), or empty when it cannot; Pdf
// written into Folder first.
inline QString PdfText(const QByteArray& Pdf, const QString& Folder) {
    const QString Path = Folder + QStringLiteral("/report.pdf");
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Pdf) != Pdf.size()) {
        return {};
    }
    File.close();
    QProcess Reader;
    Reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), Path, QStringLiteral("-")});
    if (!Reader.waitForFinished(30000) || Reader.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(Reader.readAllStandardOutput()).simplified();
}
