// The note icon of the small dialogs and the line-break button of the document window: an image
// canvas under a class name of its own, with no click action of its own.
#pragma once

#include "ui/controls/cIsCanvas.h"

class cIconButton : public cIsCanvas {
    Q_OBJECT

public:
    using cIsCanvas::cIsCanvas;
};
