#pragma once

// The help window: a page in the chosen language compiled into the program (no network), with
// the window's keys filled in from its actions. It follows a switch of language while open.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // The key, then what it does.
    using TKeys = QList<QPair<QString, QString>>;

    // Keys gives the window's keys as they read now; it is asked again after a switch.
    THelpWindow(std::function<TKeys()> Keys, QWidget* Parent);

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

    void ShowPage();
};
