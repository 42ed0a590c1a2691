// The one formatter of numbers on screen: the interface locale's separator, never a group
// separator, whatever the locale.
#include "ui/common/NumberFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(NumberFormat, TheLocalesSeparatorAndNoGrouping) {
    const QLocale Before;
    const struct {
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char* Point;
        const char* Fixed;   // 12345.678 to two places
        const char* General; // 1234567.25 to 15 significant digits
    } Cases[] = {
        {QLocale::Russian, QLocale::Russia, ",", "12345,68", "1234567,25"},
        {QLocale::German, QLocale::Germany, ",", "12345,68", "1234567,25"},
        {QLocale::English, QLocale::UnitedStates, ".", "12345.68", "1234567.25"},
    };
    for (const auto& Case : Cases) {
        QLocale::setDefault(QLocale(Case.Language, Case.Territory));
        EXPECT_EQ(LocalDecimalPoint(), Case.Point);
        EXPECT_EQ(LocalNumber(12345.678, 2), Case.Fixed);
        EXPECT_EQ(LocalNumber(12345.678L, 2), Case.Fixed);
        EXPECT_EQ(LocalNumber(1234567.25, 15, 'g'), Case.General);
        EXPECT_EQ(LocalNumber(70.0, 0), "70");
    }
    QLocale::setDefault(Before);
}
