/*
 * Lays out the information dialog, fills in what is known at once and leaves the slower counts to
 * a cTextInfo_GetInfo thread that calls back into SetCounts and SetFailed. ShowModal prepares the
 * task, starts it and then blocks in exec. Whichever way the window goes, by close, reject or
 * destruction, Event_Close runs once, guarded by HasClosed, and stops the thread before the window
 * is gone. The editor's DisplayInfo, which opens the window, is defined here too.
 */
#include "ui/editor/info/cTextInfoWindow.h"

#include "common/QtText.h"
#include "common/Universals.h"

#include "common/Conversions.h"
#include "core/text/osMemoryBlock.h"
#include "ui/base/xPushButton.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/dialogs/DialogLayout.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/info/cTextInfo_GetInfo.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableWidget>

using DialogLayout::place;

namespace {

// The names stand in the order of the Row enum, whose values serve directly as row numbers in the
// table.
constexpr int kRows = 6;
const char* const kRowNames[kRows] = {"Bytes",     "Characters", "Words",
                                      "Sentences", "Hard Lines", "Paragraphs"};

// The date in the locale's long forms; "-" where the file system gives none.
QString longDateTime(const QDateTime& when) {
    if (!when.isValid())
        return "-";
    const QLocale locale;
    return locale.toString(when.date(), QLocale::LongFormat) + "    " +
           locale.toString(when.time(), QLocale::LongFormat);
}

} // namespace

cTextInfoWindow::cTextInfoWindow(QWidget* parent) : QDialog(parent) {
    setFixedSize(432, 466);
    setWindowTitle(" Info");
    // With the customize hint, the title bar gets just the title and no close button, which leaves
    // OK and the Escape key for the user.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    DialogLayout::PlainLabel(this, "StaticText1", {16, 16, 400, 20}, false)->setText("Location");
    ef_FilePath = place(new QPlainTextEdit(this), "ef_FilePath", {16, 40, 400, 68});
    ef_FilePath->setReadOnly(true);
    ef_FilePath->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DialogLayout::PlainLabel(this, "StaticText2", {16, 124, 400, 20}, false)->setText("Created");
    st_DateCreated = DialogLayout::PlainLabel(this, "st_DateCreated", {16, 148, 400, 20}, false);
    DialogLayout::PlainLabel(this, "StaticText4", {16, 184, 400, 20}, false)->setText("Modified");
    st_DateModified = DialogLayout::PlainLabel(this, "st_DateModified", {16, 208, 400, 20}, false);
    // OK stands at the right, Reveal to its left.
    pb_OK = place(new xPushButton("OK", this), "pb_OK", {336, 428, 80, 20});
    pb_OK->setDefault(true);
    lb_Info = place(new QTableWidget(kRows, 3, this), "lb_Info", {16, 244, 400, 148});
    lb_Info->setHorizontalHeaderLabels({"Counts", "Selection", "Document"});
    lb_Info->verticalHeader()->hide();
    lb_Info->verticalHeader()->setDefaultSectionSize(20);
    lb_Info->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lb_Info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb_Info->setSelectionMode(QAbstractItemView::SingleSelection);
    lb_Info->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each cell gets its item here, because SetCounts and SetFailed use item() without a check.
    // The "-" stays wherever no count arrives.
    for (int row = 0; row < kRows; ++row) {
        lb_Info->setItem(row, 0, new QTableWidgetItem(kRowNames[row]));
        lb_Info->setItem(row, 1, new QTableWidgetItem("-"));
        lb_Info->setItem(row, 2, new QTableWidgetItem("-"));
    }
    pb_Reveal = place(new xPushButton("Reveal", this), "pb_Reveal", {240, 428, 80, 20});
    // Dialog buttons are auto-default otherwise, and Return would press Reveal while it has the
    // focus; this way it stays with OK.
    pb_Reveal->setAutoDefault(false);
    DialogLayout::Separator(this, "Separator1", {0, 408, 432, 4});
    connect(pb_OK, &QPushButton::clicked, this, [this] { pb_OK_Action(); });
    connect(pb_Reveal, &QPushButton::clicked, this, [this] { pb_Reveal_Action(); });
}

// Covers a window destroyed without having been closed, whose task could still be counting.
cTextInfoWindow::~cTextInfoWindow() {
    if (!HasClosed)
        Event_Close();
}

// A count may still arrive while Event_Close waits for the thread, so results after closing are
// dropped.
void cTextInfoWindow::SetCounts(Row row, int32_t selection, int32_t document) {
    if (HasClosed)
        return;
    lb_Info->item(row, 1)->setText(QtText::fromUtf8(Universals::ToStr(selection)));
    lb_Info->item(row, 2)->setText(QtText::fromUtf8(Universals::ToStr(document)));
}

void cTextInfoWindow::SetFailed(Row row, const std::string& message) {
    if (HasClosed)
        return;
    const QString text = QtText::fromUtf8(message);
    // One row high and two columns wide: the message takes the selection's cell and covers the
    // document's, whose own item stays as it was.
    lb_Info->setSpan(row, 1, 1, 2);
    lb_Info->item(row, 1)->setText(text);
    lb_Info->item(row, 1)->setToolTip(text);
}

void cTextInfoWindow::ShowModal(cTextFileEditor& editor) {
    File = editor.GetFile();
    std::error_code error;
    // The error_code form keeps a path that cannot be examined from throwing; Reveal is simply
    // disabled. The same goes for a document that has no file.
    pb_Reveal->setEnabled(File && std::filesystem::exists(*File, error));
    setWindowTitle(editor.GetTitle() + " " + " Info");
    if (File) {
        const QFileInfo info(QtText::fromUtf8(File->string()));
        ef_FilePath->setPlainText(
            QtText::fromUtf8(std::filesystem::absolute(*File, error).string()));
        st_DateCreated->setText(longDateTime(info.birthTime()));
        st_DateModified->setText(longDateTime(info.lastModified()));
    }
    const int32_t size = editor.GetTextByteSize();
    int32_t start = 0;
    int32_t finish = 0;
    editor.GetTextSelection(start, finish);
    // The selection's ends are byte offsets, so their difference is the byte count: a selection
    // from 0 to 3 gives 3, whatever characters it holds.
    SetBytes(finish - start, size);
    // An empty document starts no thread, and the rows below the bytes keep their "-".
    if (size != 0) {
        // The fields have to be set before Run, as the count takes its ranges, its buffer and its
        // window from them.
        Task = std::make_shared<cTextInfo_GetInfo>();
        Task->Block = editor.GetTextBlock(false);
        Task->ContinueTask = true;
        Task->Finish = size;
        Task->Owner = this;
        Task->SelFinish = finish;
        Task->SelStart = start;
        Task->Start = 0;
        Task->Run();
    }
    exec();
}

void cTextInfoWindow::pb_Reveal_Action() {
    if (File)
        UniversalsDesk::RevealFile(*File);
}

// HasClosed is set first because Yield below lets other code run, and a second close arriving then
// must not enter here again. ContinueTask must be cleared before the wait, or the loop would last
// until the whole count was done.
void cTextInfoWindow::Event_Close() {
    HasClosed = true;
    if (!Task)
        return;
    Task->ContinueTask = false;
    // The count in progress sees the stop at its next yield and lets go of the buffer.
    while (Task->Block && Task->Block->IsLocked())
        Universals::Yield();
}

// QDialog's own closeEvent calls reject on a visible dialog, so both overrides can run for one
// close; the flag makes the second pass skip Event_Close.
void cTextInfoWindow::closeEvent(QCloseEvent* event) {
    if (!HasClosed)
        Event_Close();
    QDialog::closeEvent(event);
}

// Escape comes here directly, without a close event.
void cTextInfoWindow::reject() {
    if (!HasClosed)
        Event_Close();
    QDialog::reject();
}

void cTextFileEditor::DisplayInfo() {
    if (GetIsBusy())
        return;
    // The window lives on the stack, so it is destroyed as soon as the modal loop ends.
    cTextInfoWindow window(this);
    window.ShowModal(*this);
}
