// A picture from the application's image library, drawn at the control's top-left corner, with
// no click action of its own. When it opens with no picture name set, it takes the name from
// its control name: the part after the "_" of a two-part name (ib_Note shows "Note"), else the
// whole name. A missing picture leaves it blank.
#pragma once

#include <QLabel>

class cIconButton : public QLabel {
    Q_OBJECT

public:
    explicit cIconButton(QWidget* parent = nullptr);

    // The name of the picture; empty until the control opens, unless a layout sets it.
    QString ImageName;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
