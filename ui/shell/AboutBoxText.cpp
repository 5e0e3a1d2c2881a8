/*
 * Assembles the about box text from fixed passages and the two addresses that KWUniversals
 * supplies.
 */
#include "ui/shell/AboutBoxText.h"

#include "ui/desktop/KWUniversals.h"

namespace AboutBoxText {

// The "^version" mark is still in the returned string, so the caller has to replace it before the
// text is shown.
QString Template() {
    // fromLatin1 turns each byte into one character, so the addresses must not contain UTF-8
    // sequences.
    const QString web = QString::fromLatin1(KWUniversals::WebAddress());
    const QString mail = QString::fromLatin1(KWUniversals::SupportAddress());
    // The literals break only where an address goes in. The component list is repeated in
    // IntroductionText::Licence, so a change to one needs the same change in the other.
    return QStringLiteral("Vorlane ^version by Kelmorn Works\r"
                          "A text filtering tool for the Linux desktop.\r"
                          "\r"
                          "Web: ") +
           web + QStringLiteral("\rE-mail: ") + mail +
           QStringLiteral("\r"
                          "\r"
                          "Vorlane is built on these components, each used under its own licence:\r"
                          "* Qt, under the GNU Lesser General Public License, version 3\r"
                          "* PCRE, under the BSD licence\r"
                          "* ICU, under the Unicode licence (ICU License)\r"
                          "* Boost.Context, under the Boost Software License 1.0\r"
                          "* Xlib and XTest, under the MIT/X11 licence\r"
                          "\r"
                          "The full licence texts are in the system's "
                          "/usr/share/doc/<package>/copyright files.\r"
                          "\r"
                          "Vorlane was written by Kelmorn Works in C++ with Qt.\r"
                          "\r"
                          "Thanks to everyone who sent a bug report, a filter or an idea: many of "
                          "Vorlane's features began as a message from a user.");
}

} // namespace AboutBoxText
