// A canvas that shows one picture of the application's image library as its backdrop. When it
// opens with no picture name, it takes the name from its control name: the part after the "_"
// of a two-part name (ib_Note shows "Note"), else the whole name, and shows a masked copy. A
// picture the library lacks leaves the backdrop as it was.
#pragma once

#include "ui/images/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>

class cIsCanvas : public Canvas {
    Q_OBJECT

public:
    explicit cIsCanvas(QWidget* parent = nullptr);

    // Fetches the picture (a masked copy when transparent is above 0, else the library's own)
    // and makes it the backdrop; false when the library has no such picture.
    bool SetImage(const QString& name, int32_t transparent, int32_t hAlign);
    // Chooses the picture without fetching it; from an Open handler, the one loaded on opening.
    void SetupImage(const QString& name, int32_t transparent, int32_t hAlign);

    QString ImageName;
    int32_t Transparent = 0;

    std::shared_ptr<Picture> GetImage() const { return Image; }
    int32_t GetHAlign() const { return hAlign; }

signals:
    // Raised as the control opens, before it loads its picture.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;
    void Event_Open();

    std::shared_ptr<Picture> Image;
    int32_t hAlign = 0;

private:
    bool opened_ = false;
};
