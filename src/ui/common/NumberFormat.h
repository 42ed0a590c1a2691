#pragma once

// Numbers as the windows show them: the user's decimal separator and no digit grouping. Files
// never use this (their numbers are the locale-free CsvReal); the spreadsheet form and what is
// on screen do.

#include "runtime/Extended.h"

#include <QString>

#include <string>

// Value with Digits after the separator ('f'), or in Format ('g': Digits significant digits).
QString LocalNumber(double Value, int Digits, char Format = 'f');
QString LocalNumber(Extended Value, int Digits, char Format = 'f');

// The decimal separator of the default QLocale, as UTF-8.
std::string LocalDecimalPoint();
