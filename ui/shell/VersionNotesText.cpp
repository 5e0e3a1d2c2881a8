/*
 * Supplies the version notes as one fixed string. The version stands in it twice as plain text and
 * is not taken from the program's version data, so both places have to be edited by hand.
 */
#include "ui/shell/VersionNotesText.h"

namespace VersionNotesText {

QString Notes() {
    // The pieces join with nothing between them: a piece that ends inside a sentence needs its
    // closing blank, as in "name of a " before "key", and only a written CR breaks a line.
    return QStringLiteral(
        "Vorlane 3.1b1 Version Notes\r"
        "\r"
        "Below are some notes regarding known issues with the 3.1b1 release.\r"
        "\r"
        "* Under some keyboard layouts the hot-key fields of the preferences show the name of a "
        "key that differs from the label printed on it. The key itself is recorded and works.\r"
        "\r"
        "* Control characters in dialog fields are shown as codes such as -U9- for a tab. This is "
        "only how they are displayed: edit them with the string-code editor, which a click on the "
        "field's label opens.\r"
        "\r"
        "* With very large files the undo history can be slow to record and to step through.\r"
        "\r"
        "* On Windows the cursor can be placed between the CR and the LF of a CR LF line break.\r"
        "\r"
        "* At the end of a line the cursor is occasionally shown on the wrong line; typing still "
        "goes where the selection is.\r"
        "\r"
        "* The manual is not complete yet. A QuickStart, a Tutorial and a Help tab in the editor "
        "of each filter type are there to start with.");
}

} // namespace VersionNotesText
