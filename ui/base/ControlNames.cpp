#include "ui/base/ControlNames.h"

#include "ui/base/TabOrder.h"

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace ControlNames {

namespace {

// How far a label may stand from the control it names, above it or on its left.
constexpr int kLabelReach = 48;

// The gap from a label to a control below it or on its right; none when the label is elsewhere.
std::optional<int> labelGap(const QRect& label, const QRect& control) {
    const bool overColumns = label.left() < control.right() && control.left() < label.right();
    if (overColumns && label.bottom() <= control.top() &&
        control.top() - label.bottom() <= kLabelReach)
        return control.top() - label.bottom();
    const bool besideRows = label.top() < control.bottom() && control.top() < label.bottom();
    if (besideRows && label.right() <= control.left() + 1 &&
        control.left() - label.right() <= kLabelReach)
        return control.left() - label.right();
    return std::nullopt;
}

// "ef_LineWidth" as "Line Width"; the kind prefix of a control name goes.
QString readable(QString name) {
    static const QRegularExpression prefix(QStringLiteral("^[a-z]{1,4}_"));
    static const QRegularExpression wordStart(QStringLiteral("(?<=[a-z0-9])(?=[A-Z])"));
    name.remove(prefix);
    name.replace(wordStart, QStringLiteral(" "));
    return name.replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

struct Pairing {
    QLabel* Label;
    QWidget* Control;
    int Gap;
};

} // namespace

QString NameOf(QWidget& widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name) : widget.accessibleName();
}

void Apply(QWidget& window) {
    std::vector<QWidget*> unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (TabOrder::TakesTab(*widget) && !widget->isWindow() && NameOf(*widget).isEmpty())
            unnamed.push_back(widget);
    // Each free label names the control nearest to it, the closest pairs first.
    std::vector<Pairing> pairings;
    for (QWidget* control : unnamed) {
        for (QLabel* label :
             control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() || label->text().trimmed().isEmpty())
                continue;
            if (const auto gap = labelGap(label->geometry(), control->geometry()))
                pairings.push_back({label, control, *gap});
        }
    }
    std::stable_sort(pairings.begin(), pairings.end(),
                     [](const Pairing& a, const Pairing& b) { return a.Gap < b.Gap; });
    for (const Pairing& pairing : pairings)
        if (!pairing.Label->buddy() && NameOf(*pairing.Control).isEmpty()) {
            // The label's plain text was written to be shown as it stands: a buddy would read
            // an "&" in it as an access letter.
            QLabel& label = *pairing.Label;
            if (label.textFormat() != Qt::RichText && !Qt::mightBeRichText(label.text()))
                label.setText(label.text().replace(QLatin1Char('&'), QStringLiteral("&&")));
            label.setBuddy(pairing.Control);
        }
    for (QWidget* control : unnamed) {
        if (!NameOf(*control).isEmpty())
            continue;
        QString name = control->toolTip();
        // A part of a compound control (a panel's tabs, a box's field) is named by its owner.
        for (const QWidget* named = control; name.isEmpty() && named; named = named->parentWidget())
            if (!named->objectName().startsWith(QLatin1String("qt_")))
                name = readable(named->objectName());
        control->setAccessibleName(name);
    }
}

} // namespace ControlNames
