#pragma once

// The help window: a page in the chosen language compiled into the program (no network), with
// the window's keys filled in from its actions. It follows a switch of language while open.
// A screen reader gets the page's headings as a tree of sections beside the text; choosing one
// moves the caret there, and the caret follows the reading (the arrows move it, not the view).

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // The key, then what it does.
    using TKeys = QList<QPair<QString, QString>>;

    // Keys gives the window's keys as they read now; it is asked again after a switch.
    THelpWindow(std::function<TKeys()> Keys, QWidget* Parent);

    QTreeWidget* Sections; // the page's headings, each section under its heading
    QTextBrowser* Browser;

    // Shows the window at the section Anchor ("keys"), or at the top when it is empty.
    void ShowTopic(const QString& Anchor);

    // The page in the chosen language with the key table in place.
    static QString PageHtml(const TKeys& Keys);
    // The compiled-in page of the chosen language.
    static QString PagePath();

protected:
    // At the zoom in force, wholly on the screen.
    void showEvent(QShowEvent* Event) override;

private:
    std::function<TKeys()> FKeys;
    bool FPageStale = false;
    QSplitter* FSplit = nullptr;

    void ShowPage();
    void FillSections();
    // Gives the tree of sections room for its titles, within a share of the window.
    void FitSections();
    // Moves the caret to the heading of Item's section and the view to it.
    void GoTo(QTreeWidgetItem* Item);
    // The caret at the block of the anchor Name; false when the page has none.
    bool MoveCaretToAnchor(const QString& Name);
};
