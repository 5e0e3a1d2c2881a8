#include "ui/base/TabOrder.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace TabOrder {

namespace {

constexpr const char* kTypesTabs = "vorlaneTypesTabs";
// How far two neighbours may overlap and still be read one after the other (frames, shadows).
constexpr int kOverlap = 3;

struct Piece {
    QWidget* Widget;
    QRect Area;
};

bool shown(const QWidget& widget, const QWidget& window) {
    return !widget.isWindow() && widget.isVisibleTo(&window);
}

bool holdsControls(const QWidget& widget, const QWidget& window) {
    const QList<QWidget*> inside = widget.findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [&](const QWidget* child) {
        return TakesTab(*child) && shown(*child, window) && child->window() == &window;
    });
}

int startOf(const QRect& area, Qt::Orientation across) {
    return across == Qt::Vertical ? area.top() : area.left();
}

int endOf(const QRect& area, Qt::Orientation across) {
    return across == Qt::Vertical ? area.top() + area.height() : area.left() + area.width();
}

// The pieces in groups that lie one after the other along the axis: a group ends where no piece
// of it reaches beyond the next piece's start. One group when every gap is spanned.
std::vector<std::vector<Piece>> cut(std::vector<Piece> pieces, Qt::Orientation across) {
    std::stable_sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) {
        return startOf(a.Area, across) < startOf(b.Area, across);
    });
    std::vector<std::vector<Piece>> groups;
    int reach = INT_MIN;
    for (const Piece& piece : pieces) {
        if (groups.empty() || startOf(piece.Area, across) >= reach - kOverlap)
            groups.emplace_back();
        groups.back().push_back(piece);
        reach = std::max(reach, endOf(piece.Area, across));
    }
    return groups;
}

// Bands top to bottom; within a band its first column, then the rest read anew, so that fields
// beside a tall list are read row by row.
void read(const std::vector<Piece>& pieces, std::vector<Piece>& order) {
    if (pieces.size() < 2) {
        order.insert(order.end(), pieces.begin(), pieces.end());
        return;
    }
    if (const auto bands = cut(pieces, Qt::Vertical); bands.size() > 1) {
        for (const std::vector<Piece>& band : bands)
            read(band, order);
        return;
    }
    if (const auto columns = cut(pieces, Qt::Horizontal); columns.size() > 1) {
        read(columns.front(), order);
        std::vector<Piece> rest;
        for (auto column = columns.begin() + 1; column != columns.end(); ++column)
            rest.insert(rest.end(), column->begin(), column->end());
        read(rest, order);
        return;
    }
    // Pieces that overlap every way are read by their top left corners.
    std::vector<Piece> rest = pieces;
    std::stable_sort(rest.begin(), rest.end(), [](const Piece& a, const Piece& b) {
        const QPoint p = a.Area.topLeft();
        const QPoint q = b.Area.topLeft();
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    order.insert(order.end(), rest.begin(), rest.end());
}

void readWithin(QWidget& parent, QWidget& window, std::vector<QWidget*>& order) {
    std::vector<Piece> pieces;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (shown(*child, window) && (TakesTab(*child) || holdsControls(*child, window)))
            pieces.push_back({child, child->geometry()});
    std::vector<Piece> sorted;
    read(pieces, sorted);
    for (const Piece& piece : sorted) {
        if (TakesTab(*piece.Widget))
            order.push_back(piece.Widget);
        readWithin(*piece.Widget, window, order);
    }
}

// Qt's own dialogs order their controls themselves, and keep their compound ones (a button box
// that gives its focus to a button) where the box's focus must go.
bool isQtDialog(const QWidget& window) {
    static const char* const kQtDialogs[] = {
        "QFileDialog",     "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
        "QMessageBox",     "QColorDialog",         "QFontDialog",      "QInputDialog",
        "QProgressDialog", "QErrorMessage",        "QWizard"};
    return std::any_of(std::begin(kQtDialogs), std::end(kQtDialogs),
                       [&](const char* name) { return window.inherits(name); });
}

} // namespace

bool TakesTab(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0 && !widget.focusProxy();
}

std::vector<QWidget*> ReadingOrder(QWidget& window) {
    std::vector<QWidget*> order;
    readWithin(window, window, order);
    return order;
}

// A list moves its current item by the arrows, and a field types Tab only where a tab is text.
void letTabLeave(QWidget& window) {
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>())
        list->setTabKeyNavigation(false);
    for (QPlainTextEdit* field : window.findChildren<QPlainTextEdit*>())
        field->setTabChangesFocus(!TypesTabsIn(*field));
    for (QTextEdit* field : window.findChildren<QTextEdit*>())
        field->setTabChangesFocus(!TypesTabsIn(*field));
}

void Apply(QWidget& window) {
    letTabLeave(window);
    if (KeepsOwn(window))
        return;
    const std::vector<QWidget*> order = ReadingOrder(window);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool KeepsOwn(const QWidget& window) {
    return isQtDialog(window);
}

void TypesTabs(QWidget& field) {
    field.setProperty(kTypesTabs, true);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&field))
        plain->setTabChangesFocus(false);
    else if (auto* rich = qobject_cast<QTextEdit*>(&field))
        rich->setTabChangesFocus(false);
}

bool TypesTabsIn(const QWidget& field) {
    return field.property(kTypesTabs).toBool();
}

} // namespace TabOrder
