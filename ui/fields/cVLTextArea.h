// The multi-line form of the program's text field, for texts such as scripts: Tab types a tab,
// every line break (CR, LF or CR LF) starts a line, and Copy, Cut and Paste go through the
// program's clipboard copy as in cVLEditField. The field keeps the text's own line break: Text
// writes every line break as it, and a text set and never edited comes back byte for byte.
#pragma once

#include <QPlainTextEdit>

class cVLTextArea : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit cVLTextArea(QWidget* parent = nullptr);

    // Shows the text; its first line break becomes the field's (LF for a text without one).
    void SetText(const QString& text);
    QString Text() const;
    const QString& LineBreak() const { return lineBreak_; }

    // Each answers true when it handled the command; false leaves the field as it was.
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString set_;
    QString lineBreak_ = QStringLiteral("\n");
};
