// The field in which the user sets a hot key by holding the keys down. Typing changes nothing;
// while the field has the focus its timer captures the keys held (cKeyEditFieldTimer). The
// combination is shown by key names, each followed by a blank, and handed in and out as the
// program's key codes, always as copies.
#pragma once

#include <QLineEdit>

#include <cstdint>
#include <vector>

class cKeyEditFieldTimer;

class cKeyEditField : public QLineEdit {
    Q_OBJECT

public:
    explicit cKeyEditField(QWidget* parent = nullptr);
    ~cKeyEditField() override;

    void SetKeys(const std::vector<int32_t>& keys);
    std::vector<int32_t> GetKeys() const { return Keys; }
    void ClearKeys();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RefreshDisplay();

    std::vector<int32_t> Keys;
    cKeyEditFieldTimer* Timer;
};
