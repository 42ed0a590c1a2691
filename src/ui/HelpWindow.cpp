/*
 * Shows a compiled-in help page with a table of keys put in place of a marker. PageHtml builds the
 * text and ShowPage loads it, asking the key callback each time. A language switch only marks the
 * page stale and queues one rebuild; ShowTopic does that rebuild at once if it is needed sooner.
 */
#include "ui/HelpWindow.h"

#include "ui/Language.h"
#include "ui/Zoom.h"

#include <QFile>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A page without this marker is shown with no key table.
const char* const KeysMarker = "<!--KEYS-->";

} // namespace

THelpWindow::THelpWindow(std::function<TKeys()> Keys, QWidget* Parent)
    : QDialog(Parent)
    , Browser(new QTextBrowser(this))
    , FKeys(std::move(Keys)) {
    setObjectName("HelpWindow");
    setProperty(FollowsZoomProperty, true);
    setModal(false);
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    Browser->document()->setDocumentMargin(12);
    ShowPage();
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Browser);
    resize(560, 600);
    OnLanguageChange(*this, [this] {
        setWindowTitle(tr("Как пользоваться симулятором"));
        // The key table reads the actions' texts, which their owners set again on the same
        // switch: the page is made once they all have.
        if (!FPageStale) {
            FPageStale = true;
            QTimer::singleShot(0, this, [this] {
                if (FPageStale) {
                    ShowPage();
                }
            });
        }
    });
    // Should registering have run the callback already, its queued timer now finds the flag clear
    // and does nothing.
    FPageStale = false; // the page above is already in this language
}

QString THelpWindow::PagePath() {
    return CurrentLanguage() == TLanguage::English ? QStringLiteral(":/help/help_en.html")
                                                   : QStringLiteral(":/help/help.html");
}

QString THelpWindow::PageHtml(const TKeys& Keys) {
    QFile Page(PagePath());
    if (!Page.open(QIODevice::ReadOnly)) {
        return tr("<p>Страница справки не найдена.</p>");
    }
    QString Table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    // Key names and descriptions are plain text, so a "<" among them must be escaped to show as
    // itself.
    for (const auto& [Key, What] : Keys) {
        Table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                     .arg(Key.toHtmlEscaped(), What.toHtmlEscaped());
    }
    Table += QStringLiteral("</table>");
    return QString::fromUtf8(Page.readAll()).replace(QLatin1String(KeysMarker), Table);
}

void THelpWindow::ShowPage() {
    FPageStale = false;
    Browser->setHtml(PageHtml(FKeys ? FKeys() : TKeys()));
}

// A stale page is rebuilt before scrolling, because loading HTML later would lose the position.
void THelpWindow::ShowTopic(const QString& Anchor) {
    if (FPageStale) {
        ShowPage();
    }
    show();
    raise();
    activateWindow();
    if (Anchor.isEmpty()) {
        Browser->moveCursor(QTextCursor::Start);
        Browser->ensureCursorVisible();
    } else {
        Browser->scrollToAnchor(Anchor);
    }
}

void THelpWindow::showEvent(QShowEvent* Event) {
    // Zoom comes first since it can change the window's size, and the fit to the screen is made
    // last.
    ApplyZoom(this, ApplicationZoom());
    QDialog::showEvent(Event);
    KeepOnScreen(*this);
}
