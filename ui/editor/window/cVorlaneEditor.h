// The common base of the program's editor windows (the document window and the batch window):
// the window's identifier and Window-menu entry, its file, title and dirty flag, the busy flag,
// running task and stop request of the one task it may run at a time, its own print layout and
// page setup, the default answers of the interfaces it serves, and the menu commands both
// windows share, which each window's command table names. It handles five window events first
// and then hands each on to its subclass.
#pragma once

#include "app/application/iEditorFilters.h"
#include "app/application/iEditorPrinting.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/interfaces/iYieldCallback.h"
#include "filters/model/Variant.h"
#include "ui/interfaces/iHistoryServer.h"
#include "ui/interfaces/iHistoryWindow.h"
#include "ui/interfaces/iRunningWindow.h"
#include "ui/interfaces/iTextEditorHistory.h"
#include "ui/interfaces/iThreadController.h"
#include "ui/interfaces/iWMWindow.h"
#include "ui/menus/iMenuEditor.h"
#include "ui/menus/iMenuWindow.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class cPrintLayout;

class cVorlaneEditor : public QMainWindow,
                       public iEditorFilters,
                       public iEditorPrinting,
                       public iWMWindow,
                       public iHistoryWindow,
                       public iThreadController,
                       public iProgressReporter,
                       public iHistoryServer,
                       public iYieldCallback,
                       public iTextEditorHistory,
                       public iMenuWindow,
                       public iMenuEditor,
                       public iRunningWindow {
    Q_OBJECT
public:
    ~cVorlaneEditor() override;

    // The window events; each does the base's work, then hands the event on.
    void Event_Open();
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();
    void Event_EnableMenuItems();

    // Menu commands; each answers whether it counts as handled.
    virtual bool _mCloseWindow_Action();
    virtual bool _mSave_Action();
    virtual bool _mSaveAs_Action();
    virtual bool _mMinimize_Action();
    // Stops the window's own task; false, leaving the command to the application, when the
    // window runs none.
    virtual bool _mStopFiltering_Action();
    // Minimises every other editor window; false, as Minimize.
    bool _mMinimizeOthers_Action();
    // The shift commands: the user's shift character (the preference "ShiftText") or a fixed one.
    bool _mShiftLeft_Action();
    bool _mShiftRight_Action();
    bool _mShiftLeftGT_Action() { return ShiftLeftChar(">"); }
    bool _mShiftRightGT_Action() { return ShiftRightChar(">"); }
    bool _mShiftLeftFwdSlash_Action() { return ShiftLeftChar("/"); }
    bool _mShiftRightFwdSlash_Action() { return ShiftRightChar("/"); }
    bool _mShiftLeftTab_Action() { return ShiftLeftChar("\t"); }
    bool _mShiftRightTab_Action() { return ShiftRightChar("\t"); }
    // Hands a copy of the shift template, set to the first character of c, to FilterApply; false
    // when nothing was handed on (no character, a missing or changed template).
    virtual bool ShiftLeftChar(const std::string& c);
    virtual bool ShiftRightChar(const std::string& c);

    // The window's own layout and page setup, returned and replaced as they are (no copy).
    std::shared_ptr<cPrintLayout> GetPrintLayout() const override { return PrintLayout; }
    void SetPrintLayout(std::shared_ptr<cPrintLayout> layout) { PrintLayout = std::move(layout); }
    const std::string& GetPageSetup() const override { return PageSetup; }
    void SetPageSetup(std::string settings) override { PageSetup = std::move(settings); }

    std::string GetUUID() override { return UUID; }
    std::unique_ptr<cWindowMenuItem> wmGetItem() override;
    bool wmDisplayItem() override { return true; }

    bool GetIsDirty() const { return IsDirty; }
    // The title marks the window while its document has unsaved changes.
    virtual void SetIsDirty(bool dirty) {
        IsDirty = dirty;
        setWindowModified(dirty);
    }
    virtual void MakeDirty() { SetIsDirty(true); }
    virtual void MakeClean() { SetIsDirty(false); }

    const std::optional<std::filesystem::path>& GetFile() const { return File; }
    // Also titles the window with the file's name.
    void SetFile(const std::filesystem::path& file);
    // The title as shown, without the mark of unsaved changes.
    QString GetTitle() const;
    // "Not Saved" without a file.
    std::string GetFilePath() const;
    // Whether file is this window's file: the same canonical path, byte for byte.
    bool IsEditingFile(const std::optional<std::filesystem::path>& file) const;

    virtual bool UserSave(bool askForName);
    virtual bool UserSaveAs();

    bool GetIsBusy() const override { return IsBusy; }
    virtual void SetIsBusy(bool busy) { IsBusy = busy; }
    bool GetIsActivated() const { return IsActivated; }
    bool IsRunning() const override { return Task || IsBusy; }
    void StopRunning() override { StopThread = true; }

    bool ThreadGetStop(Thread& thread) override;
    void ThreadStart(Thread& thread) override;
    void ThreadFinish(Thread& thread) override;
    void ThreadException(Thread& thread, const RuntimeException& error) override;

    void ProgressSetup(int32_t, int32_t, const std::string&) override {}
    void ProgressClear() override {}
    void ProgressStep(int32_t, const std::string&) override {}
    void ProgressStep(int32_t) override {}
    void ProgressStep() override {}

    iHistoryServer* hmGetHistoryServer() override { return this; }
    void hmGetHistoryItems(std::vector<std::unique_ptr<cHistoryMenuItem>>&) override {}
    void hmSetHistoryPoint(const std::string&) override {}
    std::string hmGetHistoryPoint() override { return {}; }
    void hmGetHistoryNames(std::vector<std::string>&) override {}
    void hmGetHistoryUUIDs(std::vector<std::string>&) override {}
    // A window without a history has no points, so none whose undo file is gone.
    void hmGetLostPoints(std::vector<std::string>&) override {}
    void hmRegisterHistoryUpdate(iHistoryUpdate*) override {}
    void hmUnregisterHistoryUpdate(iHistoryUpdate*) override {}

    // Gives the other threads and the event loop one turn; never asks to stop.
    bool YieldTime(int32_t position) override;

    void FilterApply(const VariantList&, bool) override {}
    void FilterCount(const VariantList&, bool) override {}
    void FilterExtract(const VariantList&, bool) override {}
    virtual void FilterFindNext(const Variant&) {}
    virtual void FilterFindPrevious(const Variant&) {}
    virtual bool HasSelectedText() { return false; }

    void teTyping(cTextEditor&) override {}
    void teTypeOver(cTextEditor&) override {}
    void teDeleting(cTextEditor&) override {}
    void teDeleteOver(cTextEditor&) override {}
    void teTextChange(cTextEditor&) override { MakeDirty(); }

    // Each window kind answers the items of its own command table.
    void MenuEnable() override { Event_EnableMenuItems(); }

protected:
    explicit cVorlaneEditor(QWidget* parent = nullptr);

    // The first step of Open.
    virtual void InstallMenu() {}
    // The events handed on to the subclass, after the base's own work.
    virtual void Open() {}
    virtual void Close() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void EnableMenuItems() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    std::shared_ptr<cPrintLayout> PrintLayout;
    std::string PageSetup;
    std::string UUID;
    bool IsDirty = false;
    std::optional<std::filesystem::path> File;
    bool IsBusy = false;
    std::shared_ptr<Thread> Task;
    bool StopThread = false;
    bool IsActivated = false;

private:
    bool opened_ = false;
};
