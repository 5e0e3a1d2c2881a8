/*
 * Shows one bold line in a small application-modal window with no buttons; as a plain QWidget it
 * has no exec or result.
 */
#include "ui/dialogs/cSmallMessage.h"

#include "ui/dialogs/DialogLayout.h"

#include <QLabel>

cSmallMessage::cSmallMessage(const QString& message, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFixedSize(400, 44);
    setWindowTitle("Vorlane");
    setWindowModality(Qt::ApplicationModal);
    st_Message = DialogLayout::PlainLabel(this, "st_Message", {12, 12, 376, 20}, false);
    QFont bold = st_Message->font();
    bold.setBold(true);
    st_Message->setFont(bold);
    // Needs st_Message in place, and gives the first text the same line-break treatment as later
    // ones.
    SetMessage(message);
}

void cSmallMessage::SetMessage(const QString& message) {
    st_Message->setText(DialogLayout::ShownLineBreaks(message));
}
