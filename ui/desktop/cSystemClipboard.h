// The system clipboard of the program's clipboard copy: Qt's clipboard, whose change
// notifications (on X11 the selection owner's) are counted so that a copy made by another
// application can be told from no copy at all. Another program's copy made while this one is in
// front is taken into the program's copy at once. The composition root makes the run's one and
// installs it under the program's copy.
#pragma once

#include "common/ClipboardFunctions.h"

#include <QObject>

class cSystemClipboard : public QObject, public iSystemClipboard {
    Q_OBJECT

public:
    // Counts from now on; the application object must exist.
    cSystemClipboard();

    bool TextAvailable() override;
    std::string Text() override;
    void SetText(const std::string& text) override;
    uint64_t ChangeCount() override { return changes_; }

private:
    uint64_t changes_ = 0;
};
