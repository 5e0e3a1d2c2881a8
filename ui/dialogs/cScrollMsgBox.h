// A modal box that shows a long text in a scrolling, read-only field; OK, kept centred below it,
// or Escape ends it.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class cScrollMsgBox : public QDialog {
    Q_OBJECT

public:
    explicit cScrollMsgBox(QWidget* parent = nullptr);

    void ShowModal(const QString& message, const QString& title);

    QPlainTextEdit* ef_Message;
    QPushButton* pb_OK;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
