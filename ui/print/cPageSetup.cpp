/*
 * Turns a page layout into one line of text and back, and tells where the paper lies relative to
 * the printable area, in points. SetupString splits the text into pairs and layoutOf checks them;
 * if any check fails, the default layout takes over. GetSetupString writes the very keys that
 * layoutOf demands, so the two have to change together.
 */
#include "ui/print/cPageSetup.h"

#include "common/QtText.h"

#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

constexpr const char* kVersion = "1";

QPageLayout defaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

// A missing key gives an empty string, which does not convert. "nan" and "inf" do convert, and a
// nan would slip through the range comparisons in layoutOf, hence the test for a finite value.
std::optional<double> numberOf(const QMap<QString, QString>& pairs, const char* key) {
    bool ok = false;
    const double value = pairs.value(key).toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The layout the pairs describe, when they describe a whole and valid one.
std::optional<QPageLayout> layoutOf(const QMap<QString, QString>& pairs) {
    if (pairs.value("version") != kVersion)
        return std::nullopt;
    const auto width = numberOf(pairs, "width");
    const auto height = numberOf(pairs, "height");
    const auto left = numberOf(pairs, "left");
    const auto top = numberOf(pairs, "top");
    const auto right = numberOf(pairs, "right");
    const auto bottom = numberOf(pairs, "bottom");
    const QString orientation = pairs.value("orientation");
    // The empty checks come first, so that nothing is dereferenced without a value.
    if (!width || !height || !left || !top || !right || !bottom || *width <= 0 || *height <= 0 ||
        *left < 0 || *top < 0 || *right < 0 || *bottom < 0 ||
        (orientation != "portrait" && orientation != "landscape"))
        return std::nullopt;
    const QPageSize size(QSizeF(*width, *height), QPageSize::Point);
    const QPageLayout layout(
        size, orientation == "portrait" ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(*left, *top, *right, *bottom), QPageLayout::Point);
    // Margins can be fine one by one and still leave no room: 400 left and 400 right on a paper
    // 612 wide.
    if (!layout.isValid() || layout.paintRect(QPageLayout::Point).isEmpty())
        return std::nullopt;
    return layout;
}

} // namespace

cPageSetup::cPageSetup() : Layout(defaultLayout()) {}

void cPageSetup::SetupString(const std::string& text) {
    QMap<QString, QString> pairs;
    for (const QString& pair : QtText::fromUtf8(text).split(' ', Qt::SkipEmptyParts)) {
        // Splits at the first equals sign. Pieces without one or with an empty key are dropped,
        // and the last of repeated keys wins.
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            pairs.insert(pair.left(equals), pair.mid(equals + 1));
    }
    // A refused text also replaces the layout held before.
    Layout = layoutOf(pairs).value_or(defaultLayout());
}

std::string cPageSetup::GetSetupString() const {
    // The paper in its portrait form; the orientation turns it.
    const QSizeF paper = Layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = Layout.margins(QPageLayout::Point);
    // 17 significant digits bring a double back unchanged, and both directions use the C locale.
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    return QtText::toUtf8(
        QStringLiteral("version=%1 width=%2 height=%3 orientation=%4 left=%5 top=%6 right=%7 "
                       "bottom=%8")
            .arg(kVersion, number(paper.width()), number(paper.height()),
                 Layout.orientation() == QPageLayout::Portrait ? "portrait" : "landscape",
                 number(margins.left()), number(margins.top()), number(margins.right()),
                 number(margins.bottom())));
}

// The negated left margin, with halves rounded away from zero: 18 gives -18 and 12.5 gives -13.
int32_t cPageSetup::PageLeft() const {
    return int32_t(std::lround(Layout.fullRect(QPageLayout::Point).left() -
                               Layout.paintRect(QPageLayout::Point).left()));
}

int32_t cPageSetup::PageTop() const {
    return int32_t(std::lround(Layout.fullRect(QPageLayout::Point).top() -
                               Layout.paintRect(QPageLayout::Point).top()));
}

// Follows the orientation: a paper of 612 by 792 in landscape is 792 wide.
double cPageSetup::PageWidth() const {
    return Layout.fullRect(QPageLayout::Point).width();
}

double cPageSetup::PageHeight() const {
    return Layout.fullRect(QPageLayout::Point).height();
}
