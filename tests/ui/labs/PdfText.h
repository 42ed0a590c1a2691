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
    // Its ligatures as the letters they join.
    return QString::fromUtf8(Reader.readAllStandardOutput())
        .replace(QChar(0xFB00), QLatin1String("ff"))
        .replace(QChar(0xFB01), QLatin1String("fi"))
        .replace(QChar(0xFB02), QLatin1String("fl"))
        .replace(QChar(0xFB03), QLatin1String("ffi"))
        .replace(QChar(0xFB04), QLatin1String("ffl"))
        .simplified();
}
