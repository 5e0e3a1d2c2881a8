// A document window's status line follows the runs that no window started: what runs while it
// runs, then how it ended; a task of the window's own keeps the line for its progress.
#include "ui/editor/document/DocumentTestSupport.h"

#include "filters/model/FilterStopSwitch.h"

#include <QLabel>

#include <optional>

TEST_F(DocumentTest, TheStatusLineTellsOfRunsNoWindowStartedAndHowTheyEnded) {
    using How = FilterStopSwitch::Ending::How;
    struct Case {
        const char* what;
        std::optional<How> outcome;
        const char* message;
        QString run;   // as the line names it
        QString ended; // what follows the name once it has ended
    };
    const Case cases[] = {
        {"\"Sort Lines\"", How::Done, "", "Filtering with \"Sort Lines\"", ": done."},
        {"\"Endless\"", How::Stopped, "", "Filtering with \"Endless\"", ": stopped."},
        {"\"Broken\"", How::Failed, "It failed at line 3.", "Filtering with \"Broken\"",
         ": failed. It failed at line 3."},
        {"", std::nullopt, "", "A request from another program", ": ended."},
    };
    const QString stops = ". Stop Filtering (Ctrl+.) stops it.";
    QLabel& status = *window->st_Status();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            FilterStopSwitch run(c.what);
            EXPECT_EQ(status.text(), c.run + stops);
            // The window's own task shows its progress meanwhile; the runs show again after it.
            window->SetIsBusy(true);
            window->ProgressSetup(10, 1, "Working");
            FilterStopSwitch other("\"Other\"");
            EXPECT_EQ(status.text(), "Working");
            window->SetIsBusy(false);
            window->ProgressClear();
            EXPECT_EQ(status.text(), c.run + "; Filtering with \"Other\"" + stops);
            if (c.outcome)
                run.SetOutcome(*c.outcome, c.message);
        }
        EXPECT_EQ(status.text(), c.run + c.ended);
    }
}
