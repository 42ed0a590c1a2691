#include "ui/HelpWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const PagePath = ":/help/help.html";
const char* const KeysMarker = "<!--KEYS-->";

} // namespace

THelpWindow::THelpWindow(const QList<QPair<QString, QString>>& Keys, QWidget* Parent)
    : QDialog(Parent)
    , Browser(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    setWindowTitle(tr("Как пользоваться симулятором"));
    setModal(false);
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    Browser->document()->setDocumentMargin(12);
    Browser->setHtml(PageHtml(Keys));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Browser);
    resize(560, 600);
}

QString THelpWindow::PageHtml(const QList<QPair<QString, QString>>& Keys) {
    QFile Page(PagePath);
    if (!Page.open(QIODevice::ReadOnly)) {
        return tr("<p>Страница справки не найдена.</p>");
    }
    QString Table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    for (const auto& [Key, What] : Keys) {
        Table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                     .arg(Key.toHtmlEscaped(), What.toHtmlEscaped());
    }
    Table += QStringLiteral("</table>");
    return QString::fromUtf8(Page.readAll()).replace(QLatin1String(KeysMarker), Table);
}

void THelpWindow::ShowTopic(const QString& Anchor) {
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
