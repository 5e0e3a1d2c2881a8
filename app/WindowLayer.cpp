#include "app/WindowLayer.h"

#include "app/application/AppFrontApplication.h"
#include "app/application/AppServices.h"
#include "app/application/ServiceSlots.h"
#include "app/application/Vorlane.h"
#include "common/Universals.h"
#include "platform/desktop/X11Desktop.h"
#include "ui/batch/BatchWindowServices.h"
#include "ui/controls/iStringCodeEditing.h"
#include "ui/desktop/DesktopFrontApplication.h"
#include "ui/desktop/DesktopIdentity.h"
#include "ui/desktop/cSystemClipboard.h"
#include "ui/dialogs/DialogReporter.h"
#include "ui/dialogs/MessageBoxPresenter.h"
#include "ui/dialogs/StringCodeEditorService.h"
#include "ui/editor/document/DocumentMenuCommandServices.h"
#include "ui/editor/document/DocumentWindowServices.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/editor/document/cTextFileEditorSnapshot.h"
#include "ui/editor/history/UndoFolderLock.h"
#include "ui/filtereditors/registry/FilterEditors.h"
#include "ui/hottasks/HotTaskKit.h"
#include "ui/images/AppImages.h"
#include "ui/images/cImageServer.h"
#include "ui/library/LibraryWindowServices.h"
#include "ui/print/PrintPresenter.h"
#include "ui/print/PrintServices.h"
#include "ui/search/SearchWindowServices.h"
#include "ui/shell/ScriptDialogBoxes.h"
#include "ui/shell/ShellWindowServices.h"
#include "ui/shell/WindowConventions.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"
#include "ui/statusbar/TrayStatusItem.h"
#include "ui/statusbar/cVLGlobalMenu.h"

#include <QApplication>

#include <optional>

namespace {

// Keeps the layer installed while it lives.
class Installation {
public:
    explicit Installation(Vorlane& app) : app_(app), previous_(app.Services()) {
        AppServices services{
            .Reporter = &reporter_,
            .Windows = &windows_,
            .MenuWindows = &menuWindows_,
            .BatchWindows = &batchWindows_,
            .LibraryWindows = &library_,
            .ShellWindows = &shell_,
            .ScriptDialogs = &scriptDialogs_,
            .DesktopFront = &desktopFront_,
            .HotTaskKit = &hotTasks_,
            .PageSetup = &printing_,
            .GlobalMenuMaker =
                [this] {
                    return std::make_unique<cVLGlobalMenu>(std::make_unique<TrayStatusItem>(),
                                                           globalMenuCommands_);
                },
            .Editors = FilterEditors::Makers(),
            .WindowFactories = {std::make_shared<cWindowSnapshot>(),
                                std::make_shared<cTextFileEditorSnapshot>()},
            .Dialogs = &presenter_,
            // Before any window: Copy, Cut and Paste and their enabling read it.
            .Clipboard = &clipboard_,
            .Search = &searchServices_,
            .PrintLayout = &printing_,
            .DesktopOpener = &X11Desktop::OpenForRun,
            .DesktopBell = [] { QApplication::beep(); },
        };
        // A service left out would turn its commands into silent no-ops: refuse to start.
        if (const std::string missing = MissingService(services); !missing.empty())
            Universals::ThrowError("The window layer does not provide " + missing + ".");
        AppImages::LoadImages();
        // Before any window claims a folder: what is left unclaimed belongs to a run that died.
        if (const auto undoCache = app_.LocateUndoFolder())
            SweepUndoCache(*undoCache);
        // What may fail is done: from here nothing raises, so nothing stays installed that a
        // failed installation would leave behind.
        slots_.emplace(services, previous_);
        // The slots of the window layer's own parts.
        StringCodeEditing::Slot.Install(&stringCodes_);
        cTextFileEditor::PrintingSlot.Install(&printing_);
        ImageServer::Slot.Install(AppImages::Library());
        app_.UseServices(std::move(services));
        // The program in front or not: the clipboard is taken in and handed back, hot tasks
        // and the palette know where commands go.
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &activation_,
                         [this](Qt::ApplicationState state) {
                             const bool active = state == Qt::ApplicationActive;
                             if (active == active_)
                                 return;
                             active_ = active;
                             if (active)
                                 app_.Event_Activate();
                             else
                                 app_.Event_Deactivate();
                         });
    }
    ~Installation() {
        app_.UseServices(previous_);
        ImageServer::Slot.Reset();
        cTextFileEditor::PrintingSlot.Reset();
        StringCodeEditing::Slot.Reset();
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    Vorlane& app_;
    AppServices previous_;
    DialogReporter reporter_;
    MessageBoxPresenter presenter_;
    cSystemClipboard clipboard_;
    StringCodeEditorService stringCodes_;
    PrintPresenter printPresenter_;
    PrintServices printing_{printPresenter_};
    DocumentWindowServices windows_;
    LibraryWindowServices library_;
    SearchWindowServices searchServices_;
    BatchWindowServices batchWindows_;
    DocumentMenuCommandServices menuWindows_;
    ScriptDialogBoxes scriptDialogs_;
    ShellWindowServices shell_;
    DesktopFrontApplication desktopFront_;
    AppFrontApplication frontApplication_;
    HotTaskKit hotTasks_{frontApplication_};
    AppGlobalMenuCommands globalMenuCommands_;
    QObject activation_;
    bool active_ = false;
    // Every window shown from here on fits the screen and names its controls.
    WindowConventions conventions_;
    // Last, so that the slots are emptied before what they name goes.
    std::optional<ServiceSlots> slots_;
};

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    auto application = std::make_unique<QApplication>(argc, argv);
    DesktopIdentity::Apply();
    return application;
}

std::shared_ptr<void> install(Vorlane& app) {
    return std::make_shared<Installation>(app);
}

} // namespace

namespace WindowLayer {

const ProgramRun::WindowLayer& Get() {
    static const ProgramRun::WindowLayer layer{makeApplication, install};
    return layer;
}

} // namespace WindowLayer
