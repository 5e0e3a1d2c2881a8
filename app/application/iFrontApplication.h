// What the program does with the application in front, for the hot tasks and the release-keys
// window: copying its selection into a document window or through chosen filters and back, and
// recording it to bring it back to the front later. The desktop work supplies it.
#pragma once

class iFrontApplication {
public:
    virtual ~iFrontApplication() = default;
    // The front application's selection (its whole text first selected with selectAll) opens in
    // a document window.
    virtual void DoHotEdit(bool selectAll) = 0;
    // The front application's selection is filtered with filters the user chooses and pasted
    // back.
    virtual void DoHotFilter(bool selectAll) = 0;
    // Records the application in front now, in the program's one slot.
    virtual void RecordFront() = 0;
    // Brings the recorded application back to the front and forgets it; false when none is.
    virtual bool RestoreFront() = 0;
};
