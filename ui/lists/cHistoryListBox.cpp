/*
 * Shows a server's history points as rows and sends the user's choice back. An update from the
 * server runs HistoryUpdate and RefreshList, which refill UUIDs and the rows together; a selection
 * change runs Event_Change, which finds the point through UUIDs. DisableChangeEvent keeps the
 * first path from setting off the second. Closing or destroying the list unregisters it from the
 * server.
 */
#include "ui/lists/cHistoryListBox.h"

#include "app/application/PreferencesExt.h"
#include "common/QtText.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/lists/ListBoxExt.h"

#include <QCloseEvent>

#include <algorithm>

namespace {

// "InvertHistory" when it is a Boolean; false when it is missing, of another kind, or there is
// no preferences store.
bool invertHistoryPreference() {
    try {
        const Variant value = PreferencesExt::GetPreference("InvertHistory");
        return value.Is<bool>() && value.Get<bool>();
    } catch (const RuntimeException&) {
        return false;
    }
}

} // namespace

cHistoryListBox::cHistoryListBox(QWidget* parent) : ListBox(parent) {
    setColumnCount(1);
    // The signal also comes from selections made by code, which is why RefreshList needs its
    // guard.
    connect(this, &QTableWidget::itemSelectionChanged, this, &cHistoryListBox::Event_Change);
}

cHistoryListBox::~cHistoryListBox() {
    if (hmServer)
        hmServer->hmUnregisterHistoryUpdate(this);
}

void cHistoryListBox::RegisterHistoryServer(iHistoryServer* server) {
    hmServer = server;
    if (hmServer)
        hmServer->hmRegisterHistoryUpdate(this);
}

void cHistoryListBox::HistoryUpdate() {
    RefreshList(hmServer);
}

void cHistoryListBox::RefreshList(iHistoryServer* server) {
    std::vector<std::string> names;
    std::vector<std::string> identifiers;
    DisableChangeEvent = true;
    // The guard comes off however the rebuild ends.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{DisableChangeEvent};
    hmServer = server;
    server->hmGetHistoryNames(names);
    server->hmGetHistoryUUIDs(identifiers);
    if (InvertList) {
        // Both lists are reversed together so that UUIDs[row] still names the point shown in that
        // row: with u0, u1, u2, row 0 becomes u2.
        std::reverse(names.begin(), names.end());
        std::reverse(identifiers.begin(), identifiers.end());
    }
    UUIDs = std::move(identifiers);
    ListBoxExt::DeleteAllRows(*this);
    for (const std::string& name : names)
        ListBoxExt::AddRow(*this, QtText::fromUtf8(name));
    // A point whose text is lost stays in its row, greyed, and cannot be chosen.
    std::vector<std::string> lost;
    server->hmGetLostPoints(lost);
    // Names and identifiers come from separate calls, so the loop stops at the shorter of the two.
    for (int32_t row = 0; row < rowCount() && size_t(row) < UUIDs.size(); ++row)
        if (QTableWidgetItem* cell = item(row, 0);
            cell && std::find(lost.begin(), lost.end(), UUIDs[size_t(row)]) != lost.end())
            cell->setFlags(cell->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    const auto current = std::find(UUIDs.begin(), UUIDs.end(), server->hmGetHistoryPoint());
    // An unknown current point leaves the rebuilt list without a selection.
    if (current != UUIDs.end() && current - UUIDs.begin() < rowCount()) {
        const int32_t row = int32_t(current - UUIDs.begin());
        ListBoxExt::SetRowSelected(*this, row, true);
        // The scroll range follows the new rows only when the view lays them out, later.
        updateGeometries();
        scrollTo(model()->index(row, 0));
    }
}

void cHistoryListBox::Event_Change() {
    if (DisableChangeEvent)
        return;
    // Change goes out before the server is asked to move, and also when the selection was cleared;
    // in that case the row is -1 and no move follows.
    emit Change();
    const int32_t row = ListBoxExt::ListIndex(*this);
    if (hmServer && row >= 0 && row < int32_t(UUIDs.size()))
        hmServer->hmSetHistoryPoint(UUIDs[row]);
}

void cHistoryListBox::Event_Open() {
    InvertList = invertHistoryPreference();
    emit Open();
}

void cHistoryListBox::Event_Close() {
    if (hmServer)
        hmServer->hmUnregisterHistoryUpdate(this);
    // With the pointer cleared, the destructor does not unregister a second time.
    hmServer = nullptr;
    UUIDs.clear();
    emit Close();
}

void cHistoryListBox::showEvent(QShowEvent* event) {
    ListBox::showEvent(event);
    // Showing the list again after it was hidden neither rereads the preference nor raises Open.
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void cHistoryListBox::closeEvent(QCloseEvent* event) {
    ListBox::closeEvent(event);
    // The base class handles the event first, because it may refuse the close.
    if (event->isAccepted())
        Event_Close();
}
