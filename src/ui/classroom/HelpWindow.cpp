#include "ui/classroom/HelpWindow.h"

#include "ui/classroom/HelpAccess.h"
#include "ui/common/Announce.h"
#include "ui/common/WindowAccess.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QFile>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// HTML comments, so a marker left in place would show nothing on the page.
const char* const KeysMarker = "<!--KEYS-->";
const char* const ZoomMarker = "<!--ZOOM-->";
// Where a section's heading starts in the document.
constexpr int PositionRole = Qt::UserRole;

// The width an item's title has in Tree: the column less the indentation of its level (the
// top level is indented too, for its branch sign).
int TitleWidth(const QTreeView& Tree, const QModelIndex& Index) {
    int Depth = Tree.rootIsDecorated() ? 1 : 0;
    for (QModelIndex Up = Index.parent(); Up.isValid(); Up = Up.parent()) {
        ++Depth;
    }
    return Tree.header()->sectionSize(0) - Depth * Tree.indentation();
}

// Measures a row at the width its title has, so that a wrapped title gets its lines.
class TWrappingDelegate : public QStyledItemDelegate {
public:
    explicit TWrappingDelegate(QTreeView& Tree)
        : QStyledItemDelegate(&Tree)
        , FTree(Tree) {}

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QStyleOptionViewItem Sized(Option);
        // A valid rectangle: the style wraps only within one.
        Sized.rect = QRect(Option.rect.topLeft(), QSize(std::max(1, TitleWidth(FTree, Index)),
                                                        std::max(1, Option.rect.height())));
        return QStyledItemDelegate::sizeHint(Sized, Index);
    }

private:
    QTreeView& FTree;
};

// The tree of sections, whose long titles wrap: its rows are measured again at every new width
// or font, as the cached heights belong to the old one.
class TSectionTree : public QTreeWidget {
public:
    explicit TSectionTree(QWidget* Parent)
        : QTreeWidget(Parent) {
        setItemDelegate(new TWrappingDelegate(*this));
    }

protected:
    void resizeEvent(QResizeEvent* Event) override {
        QTreeWidget::resizeEvent(Event);
        doItemsLayout();
    }
    void changeEvent(QEvent* Event) override {
        QTreeWidget::changeEvent(Event);
        if (Event->type() == QEvent::FontChange) {
            doItemsLayout();
        }
    }
};

// The widest the tree needs to be to show Item's title and those under it on one line.
int OneLineWidth(const QTreeWidget& Tree, const QTreeWidgetItem& Item, int Depth) {
    const int Margin = 2 * (Tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int Indent = (Depth + (Tree.rootIsDecorated() ? 1 : 0)) * Tree.indentation();
    // A character's width to spare, for the style's rounding of the text's place.
    int Width = Indent + Tree.fontMetrics().horizontalAdvance(Item.text(0)) + Margin +
                Tree.fontMetrics().averageCharWidth();
    for (int I = 0; I < Item.childCount(); ++I) {
        Width = std::max(Width, OneLineWidth(Tree, *Item.child(I), Depth + 1));
    }
    return Width;
}

// «100 %, 150 % или 200 %»: the zoom steps as «Масштаб» offers them.
QString ZoomStepsText() {
    QStringList Steps;
    for (const qreal Step : ZoomSteps) {
        // Rounded rather than cut, as a product such as 1.1 * 100 is not exact in binary. The
        // non-breaking space keeps the number and its sign on one line.
        Steps << QStringLiteral("%1&nbsp;%").arg(qRound(Step * 100));
    }
    // ZoomSteps must hold at least one step, as takeLast() needs a non-empty list. With exactly
    // one, nothing is left to join and it is returned alone.
    const QString Last = Steps.takeLast();
    return Steps.isEmpty() ? Last
                           : THelpWindow::tr("%1 или %2", "the last of the zoom steps")
                                 .arg(Steps.join(QStringLiteral(", ")), Last);
}

} // namespace

THelpWindow::THelpWindow(std::function<TKeys()> Keys, QWidget* Parent)
    : QDialog(Parent)
    , Sections(new TSectionTree(this))
    , Browser(new QTextBrowser(this))
    , FKeys(std::move(Keys)) {
    setObjectName("HelpWindow");
    setProperty(FollowsZoomProperty, true);
    setModal(false);
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    // A caret the keyboard moves, so that a reader reads where it is.
    Browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    Browser->document()->setDocumentMargin(12);
    Sections->setHeaderHidden(true);
    Sections->setColumnCount(1);
    Sections->header()->setStretchLastSection(true);
    Sections->setRootIsDecorated(true);
    // A long title wraps onto a second line rather than losing its end.
    Sections->setWordWrap(true);
    Sections->setTextElideMode(Qt::ElideNone);
    connect(Sections, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* Item) {
        GoTo(Item);
        Browser->setFocus(Qt::OtherFocusReason);
    });
    connect(Sections, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* Item) { GoTo(Item); });
    ShowPage();
    auto* Split = new QSplitter(Qt::Horizontal, this);
    FSplit = Split;
    Split->addWidget(Sections);
    Split->addWidget(Browser);
    Split->setStretchFactor(1, 1);
    Split->setSizes({180, 540});
    Split->setChildrenCollapsible(false);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Split);
    setTabOrder(Sections, Browser);
    CloseOnCtrlW(*this);
    GiveReadableText(*Browser);
    resize(720, 600);
    OnLanguageChange(*this, [this, Split] {
        setWindowTitle(tr("Как пользоваться симулятором"));
        NameSplitter(*Split, tr("Граница между разделами и текстом"));
        for (QScrollBar* Bar : {Browser->verticalScrollBar(), Browser->horizontalScrollBar()}) {
            Bar->setAccessibleName(tr("Прокрутка текста справки"));
        }
        for (QScrollBar* Bar : {Sections->verticalScrollBar(), Sections->horizontalScrollBar()}) {
            Bar->setAccessibleName(tr("Прокрутка разделов"));
        }
        Sections->setAccessibleName(tr("Разделы справки"));
        Sections->setAccessibleDescription(
            tr("Заголовки страницы; Enter переводит курсор в начало раздела"));
        Browser->setAccessibleName(tr("Текст справки"));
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
    FPageStale = false; // the page above is already in this language
}

QString THelpWindow::PagePath() {
    return QString::fromLatin1(LanguageInfo(CurrentLanguage()).HelpPage);
}

QString THelpWindow::PageHtml(const TKeys& Keys) {
    QFile Page(PagePath());
    // The message has no heading, so the section tree is then empty.
    if (!Page.open(QIODevice::ReadOnly)) {
        return tr("<p>Страница справки не найдена.</p>");
    }
    QString Table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    for (const auto& [Key, What] : Keys) {
        // Escaped because a key or an action's text may hold characters such as < or &, which
        // would be read as markup. Both values go into one arg() call, so a %2 inside the key's
        // text is not replaced in turn.
        Table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                     .arg(Key.toHtmlEscaped(), What.toHtmlEscaped());
    }
    Table += QStringLiteral("</table>");
    return QString::fromUtf8(Page.readAll())
        .replace(QLatin1String(KeysMarker), Table)
        .replace(QLatin1String(ZoomMarker), ZoomStepsText());
}

void THelpWindow::ShowPage() {
    FPageStale = false;
    // An empty FKeys gives a table without rows; calling it would throw. Loading replaces the
    // document's content, so the positions in the tree are out of date until FillSections has run.
    Browser->setHtml(PageHtml(FKeys ? FKeys() : TKeys()));
    FillSections();
}

void THelpWindow::FillSections() {
    Sections->clear();
    QTreeWidgetItem* Top = nullptr;
    for (QTextBlock Block = Browser->document()->begin(); Block.isValid(); Block = Block.next()) {
        const int Level = Block.blockFormat().headingLevel();
        // Level 0 is ordinary text.
        if (Level <= 0) {
            continue;
        }
        // The page's title holds its sections.
        auto* Item =
            Level <= 2 || Top == nullptr ? new QTreeWidgetItem(Sections) : new QTreeWidgetItem(Top);
        // Levels 1 and 2 are top-level items, and deeper ones hang under the latest of them at a
        // single depth: h1, h2, h3, h4 give two top items, the second with two children. A deeper
        // heading before any h1 or h2 stands at the top but takes no children, as Top stays null.
        if (Level <= 2) {
            Top = Item;
        }
        Item->setText(0, Block.text().trimmed());
        Item->setData(0, PositionRole, Block.position());
    }
    Sections->expandAll();
    if (Sections->topLevelItemCount() > 0) {
        // Making an item current is neither a click nor an activation, so the caret does not move.
        Sections->setCurrentItem(Sections->topLevelItem(0));
    }
}

void THelpWindow::GoTo(QTreeWidgetItem* Item) {
    if (Item == nullptr) {
        return;
    }
    QTextCursor Caret(Browser->document());
    Caret.setPosition(Item->data(0, PositionRole).toInt());
    Browser->setTextCursor(Caret);
    // The heading at the top of the view, as a link to it would scroll.
    Browser->moveCursor(QTextCursor::End);
    // Coming from the end, the view scrolls up and stops once the heading enters at its top edge;
    // coming from above, it would stop with the heading at the bottom.
    Browser->setTextCursor(Caret);
    Browser->ensureCursorVisible();
}

bool THelpWindow::MoveCaretToAnchor(const QString& Name) {
    for (QTextBlock Block = Browser->document()->begin(); Block.isValid(); Block = Block.next()) {
        for (auto Fragment = Block.begin(); !Fragment.atEnd(); ++Fragment) {
            if (Fragment.fragment().charFormat().anchorNames().contains(Name)) {
                // The caret goes to the start of the block rather than to the anchor inside it,
                // the same position FillSections stores. If the block is no heading, the caret
                // still moves and the tree keeps its current item.
                QTextCursor Caret(Block);
                Browser->setTextCursor(Caret);
                for (QTreeWidgetItemIterator It(Sections); *It != nullptr; ++It) {
                    if ((*It)->data(0, PositionRole).toInt() == Block.position()) {
                        Sections->setCurrentItem(*It);
                    }
                }
                return true;
            }
        }
    }
    return false;
}

void THelpWindow::ShowTopic(const QString& Anchor) {
    if (FPageStale) {
        ShowPage();
    }
    show();
    PresentOpenedWindow(*this);
    if (Anchor.isEmpty()) {
        Browser->moveCursor(QTextCursor::Start);
        Browser->ensureCursorVisible();
        if (Sections->topLevelItemCount() > 0) {
            Sections->setCurrentItem(Sections->topLevelItem(0));
        }
    } else {
        // The caret goes with the view: a reader goes on from the section's heading.
        MoveCaretToAnchor(Anchor);
        Browser->scrollToAnchor(Anchor);
        Browser->setFocus(Qt::OtherFocusReason);
    }
}

void THelpWindow::showEvent(QShowEvent* Event) {
    ApplyZoom(this, ApplicationZoom());
    QDialog::showEvent(Event);
    KeepOnScreen(*this);
    FitSections();
}

void THelpWindow::FitSections() {
    // Wide enough for the titles on one line where that leaves the text most of the window;
    // longer titles wrap.
    const QList<int> Sizes = FSplit->sizes();
    if (Sizes.size() != 2 || Sections->topLevelItemCount() == 0) {
        return;
    }
    const int Total = Sizes[0] + Sizes[1];
    const int Frame = Sections->width() - Sections->viewport()->width();
    const int Wanted =
        std::min(OneLineWidth(*Sections, *Sections->topLevelItem(0), 0) + Frame, Total * 2 / 5);
    if (Sizes[0] < Wanted) {
        FSplit->setSizes({Wanted, Total - Wanted});
    }
    Sections->doItemsLayout();
}
