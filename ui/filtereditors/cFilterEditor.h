// The base window of every filter editor. A filter's UserEdit makes the window of its type, hands
// it the filter itself (SetFilter fills the controls), runs it modally and reads Response. Save
// checks the name and the category with the filter owner and the filter library and only then
// writes the window into the filter (MapToFilter); Cancel, Escape and closing write nothing.
//
// The window also builds the frame all editors share (cFilterEditorFrame.cpp): the tab panel
// with its Info page, the Save and Cancel buttons, the menubar (the Edit-only one or the
// document menubar), the clickable labels over the symbol fields and the tracking of the focused
// symbol field (FocusField), on which the window's Edit commands act.
#pragma once

#include "app/application/MenuCommand.h"
#include "filters/model/ModelEditors.h"
#include "ui/menus/iMenuWindow.h"

#include <QDialog>
#include <QHash>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class cQNFilter;
class cSymbolEditField;
class iFilterOwner;
class xPushButton;

class cFilterEditor : public QDialog, public iFilterEditor, public iMenuWindow {
    Q_OBJECT

public:
    // A new window of the editor class, built (layout, controls, Edit commands) and opened, not
    // yet shown.
    template <class Editor> static std::unique_ptr<Editor> Make() {
        std::unique_ptr<Editor> editor(new Editor);
        editor->Constructor();
        return editor;
    }
    ~cFilterEditor() override;

    // The editing protocol.
    void SetFilter(cQNFilter& filter) override;
    cQNFilter* GetFilter() const { return Filter; }
    void SetFilterOwner(iFilterOwner* owner) override { FilterOwner = owner; }
    iFilterOwner* GetFilterOwner() const { return FilterOwner; }
    void SetResponse(bool response) override { Response = response; }
    bool GetResponse() const override { return Response; }
    // Focus in ef_Name, then the modal run until Save or Cancel hides the window. Refused, with
    // a message and Response unchanged, while another editor runs on the same filter object.
    void ShowModal() override;
    // The opener's close: the subclass's Closing, then the system clipboard's text becomes the
    // program's copy. Once only.
    void Close() override;

    // The save check: the name, then the category; at most one message.
    virtual bool VerifySave();
    void UserSave();
    void UserCancel();

    // The window's Edit commands act on FocusField; false while no symbol field has the focus.
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    bool _mEditCodes_Action();

    // The window's Edit commands: Cut, Copy, Paste and Clear are enabled; Select All and Edit
    // String Codes exactly while a symbol field has the focus.
    static std::span<const MenuCommand<cFilterEditor, cFilterEditor>> CommandTable();
    // A command goes to the focused control's own handler of the item, then to the window's.
    bool MenuAction(std::string_view item, int32_t index) override;
    void MenuEnable() override;

    // Whether a running editor holds this very filter object.
    static bool IsOpenInEditor(const cQNFilter& filter);

    static constexpr const char* kAlreadyOpenMessage = "This filter is already open in an editor.";
    static constexpr const char* kNameMessage =
        "The Name field must not be empty, cannot start with a dash \"-\", and must be unique.";
    static constexpr const char* kCategoryMessage =
        "The category field must not be empty, must not begin with a dash \"-\", and cannot "
        "match any of the special categories (All, Favorites, User Modified, Kelmorn Works).";

    bool Response = false;

protected:
    cFilterEditor();

    // The subclass's window: BuildFrame, then its own controls.
    virtual void Layout() = 0;
    // The subclass's part of the window's Open and Close.
    virtual void Opened() {}
    virtual void Closing() {}
    // Subclasses call the base versions first.
    virtual void MapToEditor();
    virtual void MapToFilter();
    bool VerifyName();
    bool VerifyCategory();

    // The frame. Positions are given in window coordinates of the fixed 564 x 460 content.
    // The Edit-only menubar of editors with symbol fields, or the document menubar.
    enum class FrameMenuBar { EditOnly, Document };
    // The title, the menubar, the tab panel of the named pages, the Info page when
    // pages holds "Info" (notesTop is where its notes field starts), the separator and the two
    // buttons.
    QTabWidget* BuildFrame(const QString& title, const char* panelName, const QStringList& pages,
                           FrameMenuBar menuBar, int32_t notesTop = kNotesTop);
    QWidget* Page(const QString& caption) const;
    // A rectangle of the window given in window coordinates, as a page places it.
    static QRect OnPage(int32_t left, int32_t top, int32_t width, int32_t height);
    // A symbol field under a label whose click edits the field's codes; the field's focus is
    // tracked.
    cSymbolEditField* AddSymbolField(QWidget* page, const char* labelName, const QString& caption,
                                     const QRect& labelRect, const char* fieldName,
                                     const QRect& fieldRect, bool multiline);
    // The help text of the Help page; read-only unless the editor lets it be typed into.
    QPlainTextEdit* AddHelpText(const char* name, const QString& text, bool readOnly);

    // Shows the page that holds the named control, then gives it the focus.
    void RevealAndFocus(const char* name);

    // Lets the user resize the window from the frame's size up and opens it at size: the panel,
    // the separator, the buttons and the Info page follow the window's edges, and each control
    // given to Follow afterwards keeps its distances to the edges it is locked to
    // (EdgeLocks::Edge). Controls are placed as the frame's size draws them.
    void MakeResizable(QSize size);
    void Follow(QWidget* control, int edges);

    static constexpr int32_t kNotesTop = 214;

    cQNFilter* Filter = nullptr;
    cSymbolEditField* FocusField = nullptr;
    iFilterOwner* FilterOwner = nullptr;

private:
    void Constructor();
    void Event_Open();
    void Event_Close();
    void AddInfoPage(QWidget* page, int32_t notesTop);
    void TrackFocus(cSymbolEditField* field);
    bool FocusedControlAction(std::string_view item);
    void CenterOnActiveWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    QTabWidget* panel_ = nullptr;
    QWidget* content_ = nullptr;
    class ResizeLocks* locks_ = nullptr;
    QHash<QObject*, cSymbolEditField*> labels_;
    bool closed_ = false;
};
