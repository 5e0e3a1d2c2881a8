// The list of a document's history points beside its text, the current point selected. Choosing
// a row asks the server to move to that point; every history update rebuilds the rows. While it
// rebuilds, the list's own selection changes are ignored, so a rebuild never asks the server to
// move and raises no Change. With the preference "InvertHistory" (read when the list opens) the
// newest point comes first.
#pragma once

#include "ui/interfaces/iHistoryServer.h"
#include "ui/interfaces/iHistoryUpdate.h"
#include "ui/lists/ListBox.h"

#include <string>
#include <vector>

class cHistoryListBox : public ListBox, public iHistoryUpdate {
    Q_OBJECT

public:
    explicit cHistoryListBox(QWidget* parent = nullptr);
    // A list destroyed without closing stops the server's calls all the same.
    ~cHistoryListBox() override;

    void RegisterHistoryServer(iHistoryServer* server);
    void RefreshList(iHistoryServer* server);
    void HistoryUpdate() override;

    // The window's handlers run by the list's own Open and Close.
    void Event_Open();
    void Event_Close();

signals:
    void Open();
    void Change();
    void Close();

protected:
    void showEvent(QShowEvent* event) override;
    // Closed alone or by its window once the window's close is decided: a refused close leaves
    // it following the history.
    void closeEvent(QCloseEvent* event) override;

    std::vector<std::string> UUIDs;
    iHistoryServer* hmServer = nullptr;
    bool DisableChangeEvent = false;
    bool InvertList = false;

private:
    void Event_Change();
    bool opened_ = false;
};
