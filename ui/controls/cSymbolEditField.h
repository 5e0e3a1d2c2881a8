// The edit field for find, replace and table strings that may hold control characters. It keeps
// the real text as cells, one character each, apart from the text it shows: a character below
// 32 shows as the token "-U", its code and "-" (a tab as "-U9-"). Every edit works on whole
// cells, so a token is never split. Shown positions count UTF-16 units, so a character beyond
// U+FFFF keeps the cell arithmetic. A double click opens the string-code editor on the real
// text. Copy and Cut act only on a selection.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>
#include <vector>

class cSymbolEditField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit cSymbolEditField(QWidget* parent = nullptr);

    // One line (no wrapping, the height of a line) or several, wrapping the shown text.
    void SetMultiline(bool multiline);
    bool AcceptTabs = false;

    QString GetText() const;
    void SetText(const QString& text);
    // A text as the field shows it, control characters as tokens.
    static QString Shown(const QString& text);
    void Copy();
    void Cut();
    void Paste();
    void Clear();
    void SelectAll();
    void EditCodes();

    // The shown text and its selection, in UTF-16 units.
    QString Text() const { return toPlainText(); }
    int32_t SelStart() const;
    int32_t SelLength() const;
    void SetSelection(int32_t start, int32_t length);

    // Handles a typed key (its text); true when the field took it. Backspace (8) and Delete (127)
    // delete the cell before and after the caret, or the selected cells.
    bool Event_KeyDown(const QString& key);
    // Handles a click at (x, y); true when it was consumed (a double click).
    bool Event_MouseDown(int32_t x, int32_t y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

    void RefreshDisplayText(int32_t cellIndex);
    int32_t GetCellIndex(int32_t position) const;
    void DeleteSelection();
    void DeleteForward();
    void GetCellSelection(int32_t& first, int32_t& last) const;

    QStringList RealText;
    QStringList DisplayText;
    std::vector<int32_t> DisplayFinish;

private:
    int32_t insertionIndex() const;
    void insertCells(const QString& text);
    bool multiline_ = false;
};
