// «Урок» puts the menus, the controls and the panel in front into one window: each letter of
// Alt there must reach one control, or Qt reaches none of them (an ambiguous shortcut).
#include "app/Workspace.h"

#include "LanguageTestSupport.h"

#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabActions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>

#include <map>

namespace {

using WorkspaceMnemonicsTest = LanguageTest;

// The Alt+letter of every visible control of Window that has one, and who has it.
std::multimap<int, QString> Mnemonics(QWidget& Window) {
    // A multimap keeps two owners of one key as two entries, so a clash survives for the test to
    // count; a plain map would drop the second.
    std::multimap<int, QString> Found;
    const auto Add = [&Found](const QString& Text, const QString& Who) {
        // The sequence is Alt plus the letter after a single "&"; a text without one gives an
        // empty sequence and is not recorded.
        const QKeySequence Key = QKeySequence::mnemonic(Text);
        if (!Key.isEmpty()) {
            // Modifier and key are packed into one int, which orders the map and from which the
            // test rebuilds the sequence for its message.
            Found.emplace(Key[0].toCombined(),
                          Who + QStringLiteral(" «") + Text + QStringLiteral("»"));
        }
    };
    for (QWidget* Widget : Window.findChildren<QWidget*>()) {
        // A child of a hidden parent is not visible either, so the contents of a panel tabbed
        // behind another one are left out.
        if (!Widget->isVisible() || !Widget->isEnabled()) {
            continue;
        }
        if (auto* Button = qobject_cast<QAbstractButton*>(Widget)) {
            Add(Button->text(), QStringLiteral("button"));
        } else if (auto* Label = qobject_cast<QLabel*>(Widget); Label && Label->buddy()) {
            // Without a buddy a label has nothing to pass the focus to, so its letter takes no
            // shortcut.
            Add(Label->text(), QStringLiteral("label"));
        } else if (auto* Box = qobject_cast<QGroupBox*>(Widget); Box && Box->isCheckable()) {
            Add(Box->title(), QStringLiteral("group"));
        } else if (auto* Bar = qobject_cast<QMenuBar*>(Widget)) {
            // Only the bar's own entries answer to Alt here; items inside the closed menus are not
            // looked at.
            for (const QAction* Menu : Bar->actions()) {
                if (Menu->isVisible()) {
                    Add(Menu->text(), QStringLiteral("menu"));
                }
            }
        }
    }
    return Found;
}

TEST_F(WorkspaceMnemonicsTest, EachLetterOfAltReachesOneControlWhicheverPanelIsInFront) {
    QString Error;
    ASSERT_TRUE(Windows.Labs->Panel->OpenFile(
        QStringLiteral(CARB_SOURCE_DIR "/labs/strokes-pv.carb-lab"), Error))
        << Error.toStdString();
    TWorkspace& Space = *Windows.Workspace;
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        ASSERT_TRUE(Space.SetLayout(TWorkspace::LessonLayout));
        Space.show();
        // All panels are opened first, so that each pass below has the others open as well.
        for (const QString& Id : TWorkspace::PanelIds()) {
            ASSERT_TRUE(Space.SetPanelOpen(Id, true));
        }
        for (const QString& Front : TWorkspace::PanelIds()) {
            ASSERT_TRUE(Space.SetPanelOpen(Front, true)); // in front of the panels tabbed with it
            const std::multimap<int, QString> Found = Mnemonics(Space);
            // Goes from one group of equal keys to the next. With Alt+F held twice and Alt+H once,
            // the first range has length 2 and is reported with both owners, the second has length
            // 1 and passes.
            for (auto Key = Found.begin(); Key != Found.end();) {
                const auto Same = Found.equal_range(Key->first);
                if (std::distance(Same.first, Same.second) > 1) {
                    QStringList Who;
                    for (auto It = Same.first; It != Same.second; ++It) {
                        Who << It->second;
                    }
                    // Does not end the test, so one run lists the clashes of both languages and
                    // every front panel.
                    ADD_FAILURE() << LanguageCode(Language).toStdString() << ", "
                                  << Front.toStdString() << " in front: "
                                  << QKeySequence(Key->first).toString().toStdString() << " for "
                                  << Who.join(QStringLiteral(", ")).toStdString();
                }
                // Jumping past the whole group reports a shared letter once, not once for each
                // owner.
                Key = Same.second;
            }
        }
    }
}

} // namespace
