/*
 * Copies the metrics out of a temporary QFontMetrics, so a later change to Name, Size or the faces
 * shows only after RetrieveInfo runs again.
 */
#include "platform/desktop/cFontInfo.h"

#include "platform/desktop/DesktopFonts.h"

#include <QFontMetrics>

bool cFontInfo::RetrieveInfo() {
    const QFontMetrics metrics(DesktopFonts::FontFor(Name, Size, {Bold, Italic, Underline}));
    Ascent = metrics.ascent();
    Descent = metrics.descent();
    MaxWidth = metrics.maxWidth();
    ExternalLeading = metrics.leading();
    AverageWidth = metrics.horizontalAdvance(QLatin1Char('x'));
    Height = Ascent + Descent;
    InternalLeading = 0;
    return true;
}
