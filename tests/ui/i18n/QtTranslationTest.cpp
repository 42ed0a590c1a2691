// Qt's own dialogs and standard buttons speak the interface's language, and switch with it.
#include "ProgramTestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtTranslationTest : public LanguageTest {};

TEST_F(QtTranslationTest, QtsOwnButtonsAndDialogsFollowTheLanguage) {
    ApplyStoredLanguage(); // as the program starts: Russian, with Qt's Russian texts
    ASSERT_EQ(CurrentLanguage(), TLanguage::Russian);
    ASSERT_TRUE(QtTextsLoaded()) << "Qt's translations (qt6-translations-l10n) are missing";
    QMessageBox Box(QMessageBox::Question, QStringLiteral("carb-engine"), QStringLiteral("?"),
                    QMessageBox::Save | QMessageBox::Cancel);
    QFileDialog Dialog;
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto Texts = [&] {
        auto* Buttons = Dialog.findChild<QDialogButtonBox*>();
        return QStringList{
            Box.button(QMessageBox::Save)->text(), Box.button(QMessageBox::Cancel)->text(),
            Buttons != nullptr ? Buttons->button(QDialogButtonBox::Cancel)->text() : QString()};
    };
    const QStringList Russian = Texts();
    EXPECT_EQ(Russian[0], QStringLiteral("Сохранить"));
    EXPECT_EQ(Russian[1], QStringLiteral("Отмена"));
    EXPECT_EQ(Russian[2], QStringLiteral("Отмена"));
    // Live: the open box and dialog change with the switch, and back.
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_FALSE(QtTextsLoaded());
    EXPECT_EQ(Texts(), (QStringList{"Save", "Cancel", "Cancel"}));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(Texts(), Russian);
}

} // namespace
