// The hot task that shows the global filter palette. It does not wait for the keys to be
// released: the palette opens while they are still held, and never takes the focus.
#pragma once

#include "ui/hottasks/cHotTask.h"

class cHotGlobalPalette : public cHotTask {
public:
    // Nothing where the palette does not exist.
    void HotTaskDo() override;
    bool ReleaseKeys() override { return false; }
};
