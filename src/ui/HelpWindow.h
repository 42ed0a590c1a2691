#pragma once

// The help window: a Russian page compiled into the program (no network), with the window's
// keys filled in from its actions.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // Keys: the key, then what it does.
    THelpWindow(const QList<QPair<QString, QString>>& Keys, QWidget* Parent);

    QTextBrowser* Browser;

    // Shows the window at the section Anchor ("keys"), or at the top when it is empty.
    void ShowTopic(const QString& Anchor);

    // The page's text with the key table in place.
    static QString PageHtml(const QList<QPair<QString, QString>>& Keys);
};
