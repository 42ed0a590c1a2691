/*
 * Formats numbers by the default QLocale: 1234.5 with one digit reads 1234,5 where the comma is
 * the separator.
 */
#include "ui/common/NumberFormat.h"

#include <QLocale>

QString LocalNumber(double Value, int Digits, char Format) {
    QLocale Locale;
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return Locale.toString(Value, Format, Digits);
}

// Narrowed to double, the widest type QLocale formats.
QString LocalNumber(Extended Value, int Digits, char Format) {
    return LocalNumber(static_cast<double>(Value), Digits, Format);
}

std::string LocalDecimalPoint() { return QLocale().decimalPoint().toStdString(); }
