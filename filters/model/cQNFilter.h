// The root of every filter type. It holds what all filters share (library metadata, hot trigger,
// dates, edit protection, the line break of produced text and the hooks of a run under way) and
// declares, with base answers, every operation that the rest of the program calls on a filter.
// The root itself is never made: each filter type derives from it and overrides what its kind
// needs.
//
// A run: the type keeps Reporter, ReporterStart and ReporterSize for the range it works on, and
// native work calls back YieldTime, which reports progress, lets other threads run and asks the
// controller whether to go on.
#pragma once

#include "core/interfaces/iFilterController.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/interfaces/iYieldCallback.h"
#include "filters/model/ModelEditors.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/iHotTask.h"
#include "filters/model/iXmlStreamObject.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class osMemoryBlock;

class cQNFilter : public iXmlStreamObject, public iYieldCallback, public iHotTask {
public:
    cQNFilter();
    ~cQNFilter() override = default;

    // Capabilities: which operations the type offers. The root offers none.
    virtual bool IsEditable() { return false; }
    virtual bool IsPublicFilter() { return false; }
    virtual bool CanFilter() { return false; }
    virtual bool CanCount() { return false; }
    virtual bool CanSearch() { return false; }
    virtual bool CanExtract() { return false; }
    // Whether the type's operations touch nothing but the filter and the text (no library lookup,
    // host, script or web request), so that clones may run at once on several system threads,
    // each on a text of its own. The root answers no, and so does every type that does not say.
    virtual bool CanRunOnAnyThread() { return false; }

    // Metadata. Setters store what they are given; keeping names unique is the library's task.
    const std::string& GetName() const { return Name; }
    void SetName(std::string name) { Name = std::move(name); }
    const std::string& GetCategory() const { return Category; }
    void SetCategory(std::string category) { Category = std::move(category); }
    bool GetIsFavorite() const { return IsFavorite; }
    void SetIsFavorite(bool favorite) { IsFavorite = favorite; }
    const std::string& GetNotes() const { return Notes; }
    void SetNotes(std::string notes) { Notes = std::move(notes); }
    int32_t GetVersion() const { return Version; }
    void SetVersion(int32_t version) { Version = version; }
    bool GetIsUserModified() const { return IsUserModified; }
    void SetIsUserModified(bool modified) { IsUserModified = modified; }
    const QDateTime& GetDateCreated() const { return DateCreated; }
    const QDateTime& GetDateModified() const { return DateModified; }
    bool GetEditProtected() const { return EditProtected; }
    void SetEditProtected(bool editProtected) { EditProtected = editProtected; }

    // The type name shown to users.
    virtual std::string GetUserType() { return "Base"; }

    // A new filter of the same type with the common fields and the type's settings copied
    // deeply; the root answers none.
    virtual std::shared_ptr<cQNFilter> Clone();
    // Renames the filter to a free numbered "Copy" name when a library filter bears its name;
    // false, with the name unchanged, when no free name is left.
    [[nodiscard]] bool MakeUniqueName();

    // Persistence.
    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "invalidtype"; }
    int32_t GetXmlVersion() const override { return 1; }

    // Editing in the editor window of the filter's type; true when the user saved. An
    // edit-protected filter is refused without a word: the windows that offer editing show
    // kEditProtectedNotice instead.
    virtual bool UserEdit();
    static constexpr const char* kEditProtectedNotice =
        "This filter cannot be edited. You may create a duplicate and edit the duplicate filter.";

    // The hot trigger is handed out and taken as the object itself; it may be none.
    std::shared_ptr<cHotTrigger> GetHotTrigger() const { return HotTrigger; }
    void SetHotTrigger(std::shared_ptr<cHotTrigger> trigger) { HotTrigger = std::move(trigger); }
    // Takes the value when it holds a hot trigger; anything else is ignored.
    void SetHotTrigger(const Variant& value);
    virtual bool IsHotTask();
    bool HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) override;
    // Beeps, waits a second and runs a clone on the front application's selection.
    void HotTaskDo() override;
    bool ReleaseKeys() override { return true; }
    bool BackgroundOnly() override { return false; }
    std::vector<int32_t> HotKeysAlone() override;

    // The operations on a byte range [start, finish) of a text; each is offered only when its
    // capability says so. The range is clamped to the text and moved back to character
    // boundaries here, once for every type, before the type's operation sees it; the root's
    // operations do nothing and change no other argument.
    void Apply(osMemoryBlock& text, int32_t& start, int32_t& finish, int32_t& cursorOffset,
               iProgressReporter& reporter);
    int32_t Count(osMemoryBlock& text, int32_t& start, int32_t& finish,
                  iProgressReporter& reporter);
    bool FindNext(osMemoryBlock& text, int32_t start, int32_t finish, iProgressReporter& reporter,
                  int32_t& foundStart, int32_t& foundFinish);
    bool FindPrevious(osMemoryBlock& text, int32_t start, int32_t finish,
                      iProgressReporter& reporter, int32_t& foundStart, int32_t& foundFinish);
    bool FindAll(osMemoryBlock& text, int32_t start, int32_t finish, iProgressReporter& reporter,
                 std::shared_ptr<osMemoryBlock>& selections, int32_t& count);
    void Extract(osMemoryBlock& text, int32_t& start, int32_t& finish, iProgressReporter& reporter);
    virtual std::string GetProgressMessage() { return {}; }

    // Reports the percentage of the run's range that position has reached, yields once to the
    // other threads and answers the controller's verdict (true without a controller).
    bool YieldTime(int32_t position) override;
    virtual void SetController(iFilterController* controller) { Controller = controller; }
    virtual void ClearController() { Controller = nullptr; }
    virtual iFilterController* GetController() { return Controller; }

    // The offset limited to the text and moved back to the first byte of its character.
    static int32_t characterStart(osMemoryBlock& text, int64_t offset);

    // Reference queries, answered by filters made of other filters.
    virtual bool IsReferenced(const std::string&) { return false; }
    virtual bool ReferenceCheck() { return true; }
    virtual bool IsCircularReference() { return false; }

    // The line break written into text the filter produces; callers set it before a run.
    std::string Linebreak;

protected:
    // The operations of a type, given a range that lies inside the text on character boundaries.
    virtual void applyRange(osMemoryBlock&, int32_t&, int32_t&, int32_t&, iProgressReporter&) {}
    virtual int32_t countRange(osMemoryBlock&, int32_t&, int32_t&, iProgressReporter&) { return 0; }
    virtual bool findNextRange(osMemoryBlock&, int32_t, int32_t, iProgressReporter&, int32_t&,
                               int32_t&) {
        return false;
    }
    virtual bool findPreviousRange(osMemoryBlock&, int32_t, int32_t, iProgressReporter&, int32_t&,
                                   int32_t&) {
        return false;
    }
    virtual bool findAllRange(osMemoryBlock&, int32_t, int32_t, iProgressReporter&,
                              std::shared_ptr<osMemoryBlock>&, int32_t&) {
        return false;
    }
    virtual void extractRange(osMemoryBlock&, int32_t&, int32_t&, iProgressReporter&) {}

    // Copies the common fields into a filter of the same type; the hot trigger is cloned.
    virtual void CopyTo(cQNFilter& target);
    virtual void PropertiesToStream(XmlStreamer& streamer, XmlNode& node);
    virtual void PropertiesFromStream(XmlStreamer& streamer, const XmlNode& node);
    // A new editor window for the filter's type; none for the root.
    virtual std::unique_ptr<iFilterEditor> GetEditor();
    // The cursor offset moved by the change of the range's finish, kept inside the text and on
    // a character boundary.
    static int32_t AdjustOffset(osMemoryBlock& text, int32_t oldFinish, int32_t newFinish,
                                int32_t offset);
    static void clampRange(osMemoryBlock& text, int32_t& start, int32_t& finish);
    virtual bool IsFilterCalled(const std::string& name);
    virtual bool IsMultiFilterCalled(const std::string&) { return false; }

    // The run convention around one operation on [start, finish): the reporter is set up for the
    // range on construction and cleared, with the run fields, on destruction.
    class RunScope {
    public:
        RunScope(cQNFilter& filter, iProgressReporter& reporter, int32_t start, int32_t finish);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        cQNFilter& filter_;
    };

    std::string Name;
    std::string Category;
    bool IsFavorite = false;
    std::string Notes;
    int32_t Version = 1;
    bool IsUserModified = false;
    std::shared_ptr<cHotTrigger> HotTrigger;
    iProgressReporter* Reporter = nullptr;
    int32_t ReporterStart = 0;
    int32_t ReporterSize = 0;
    QDateTime DateCreated;
    QDateTime DateModified;
    bool EditProtected = false;
    iFilterController* Controller = nullptr;

private:
    // The stored fields every filter shares, which copies, writes and reads walk.
    static auto storedFields();
};
