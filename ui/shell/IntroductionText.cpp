/*
 * Supplies the fixed English wording of the introduction, one function for each passage. Each call
 * returns a complete string with LF line breaks and an empty line between paragraphs, and keeps no
 * state. Only the tips are put together at run time, because they contain the support address. The
 * passages name buttons such as Next, Quit and "I Accept", so the wording has to change together
 * with the labels in the window that shows them.
 */
#include "ui/shell/IntroductionText.h"

#include "ui/desktop/KWUniversals.h"

namespace IntroductionText {

// Names the number of filter types in words, so the sentence must be edited by hand when a type is
// added or removed. The last line sends the reader on to the licence page.
QString Welcome() {
    return QStringLiteral(
        "Welcome to Vorlane!\n"
        "\n"
        "Vorlane is a fast text and data filtering tool. It takes the tedious work out of "
        "processing and cleaning text: what you would do by hand, line after line, a filter "
        "does in one step, and you can keep the filter for the next time.\n"
        "\n"
        "Vorlane comes with a large set of ready-made filters, sorted into categories, that you "
        "can use at once or change to suit your work.\n"
        "\n"
        "You can build your own filters of twelve types, from plain text replacement and "
        "character tables to patterns, regular expressions, chains of filters and BASIC "
        "scripts.\n"
        "\n"
        "Vorlane's own editor handles very large texts, with search and replace, an undo "
        "history and per-file text encodings.\n"
        "\n"
        "The Global Filter Palette and the Global Filter Menu in the system tray filter the "
        "text you have selected in other applications, and the batch processor filters many "
        "files in one run.\n"
        "\n"
        "Please click Next to read the licence agreement.");
}

// Quotes both choices exactly as the reader is meant to find them. Point 3 lists the same
// components and licences as the about box, so the two lists must be kept in step. Points 1 and 4
// describe how the program behaves, and need another look when batch processing or the storage of
// settings changes.
QString Licence() {
    return QStringLiteral(
        "Licence agreement\n"
        "\n"
        "Please read these terms before you use Vorlane. By selecting \"I Accept\" you agree to "
        "them; if you do not agree, select \"I Do Not Accept\" and click Quit to leave "
        "Vorlane.\n"
        "\n"
        "1. Vorlane is provided as it is, without any warranty. Keep copies of the texts and "
        "files that you filter: a filter changes whatever it is given, and batch processing "
        "cannot be undone.\n"
        "\n"
        "2. You are responsible for the filters you write and run, including BASIC scripts that "
        "fetch web pages or open addresses.\n"
        "\n"
        "3. Vorlane includes components of other authors, each of which you receive under its "
        "own licence: Qt (GNU Lesser General Public License, version 3), PCRE (BSD licence), "
        "ICU (Unicode licence), Boost.Context (Boost Software License 1.0), and Xlib and XTest "
        "(MIT/X11 licence). Nothing in these terms limits the rights those licences give you. "
        "The full licence texts are in the system's /usr/share/doc/<package>/copyright "
        "files.\n"
        "\n"
        "4. Vorlane keeps its settings, its filter library and its undo history in your own "
        "folders and sends nothing anywhere by itself.");
}

// Refers to menus and features by name and says which of them need a tray host or an X11 desktop;
// renaming a menu makes these directions wrong.
QString Tips() {
    // Read as Latin-1, one character for each byte, which suits a plain ASCII address.
    const QString mail = QString::fromLatin1(KWUniversals::SupportAddress());
    // The literal ends in a space and the address follows it directly; the closing full stop is
    // added after the address.
    return QStringLiteral(
               "Getting started\n"
               "\n"
               "The Vorlane icon in the system tray opens the Global Filter Menu: its filters "
               "work on the text selected in the application in front. The tray needs a tray "
               "host on your desktop.\n"
               "\n"
               "The Global Filter Palette (Window menu) does the same from a small floating "
               "window.\n"
               "\n"
               "In a document window, double-click a filter in the filter list to apply it to "
               "the selection, or to the whole text when nothing is selected. Click an entry of "
               "the history list to move back and forth through your changes: undo and redo.\n"
               "\n"
               "The batch editor (File menu) filters many files in one run. Batch processing "
               "cannot be undone.\n"
               "\n"
               "The Filter Library (Filter menu) lets you search, create, import, export and "
               "share filters.\n"
               "\n"
               "In the Preferences you can switch on auto save, start Vorlane when you log in, "
               "and set up Hot Filter and Hot Edit. Hot keys and hot corners need an X11 "
               "desktop.\n"
               "\n"
               "Questions and ideas are welcome at ") +
           mail + QStringLiteral(".");
}

// Repeats the labels "I Accept" and Quit from the licence text, so all three places must agree.
QString Decline() {
    return QStringLiteral("Vorlane can only be used when you accept the licence agreement. "
                          "Select \"I Accept\" to go on, or click Quit to leave.");
}

} // namespace IntroductionText
