/*
 * Fills a flat three-column list, one row per code from 0 to 127, while it is being constructed.
 */
#include "ui/encodings/cAsciiChart.h"

namespace {

constexpr int kCodes = 128;

// The names of codes 0 to 32, tab between names.
constexpr const char* kNames =
    "Null\tStart of heading\tStart of text\tEnd of text\tEnd of transmit\tEnquiry\t"
    "Acknowledge\tAudible bell\tBackspace\tHorizontal tab\tLine feed\tVertical tab\tForm feed\t"
    "Carriage return\tShift out\tShift in\tData link escape\tDevice control 1\t"
    "Device control 2\tDevice control 3\tDevice control 4\tNeg. acknowledge\t"
    "Synchronous idle\tEnd trans. block\tCancel\tEnd of medium\tSubstitution\tEscape\t"
    "File separator\tGroup separator\tRecord separator\tUnit separator\tSpace";

} // namespace

cAsciiChart::cAsciiChart(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setHeaderLabels(QString("Decimal\tCharacter\tNotes").split('\t'));
    const QStringList names = QString(kNames).split('\t');
    for (int code = 0; code < kCodes; ++code) {
        // Giving the tree as parent appends the row and hands over its ownership, so a row's index
        // equals its code.
        auto* row = new QTreeWidgetItem(this);
        row->setText(0, QString::number(code));
        row->setText(1, QString(QChar(code)));
        // A name's position is its code, so the order of the names matters. There are 33: code 32
        // gets "Space" and code 33 the empty text.
        row->setText(2, code < names.size() ? names[code] : QString());
    }
}
