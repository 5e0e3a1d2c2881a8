// Editing a symbol mask or a text pattern in its editor window: the window works on a copy, and
// only a saved edit reaches the object, which stays the same object.
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/iFilterServices.h"

#include <gtest/gtest.h>

namespace {

// An editor that changes the object it is given in place (an existing row and a new one), as
// the real windows may while they run, and then answers as set.
std::shared_ptr<cStringPair> pair(const std::string& find, const std::string& replace) {
    auto made = std::make_shared<cStringPair>();
    made->Setup(find, replace);
    return made;
}

// ShowModal runs edit() to its end before it sets the answer, so the object the editor was given
// has been changed even when the answer is then false. That is what lets a cancelled case show
// whether the change leaked out of the copy.
template <class Base> class InPlaceEditor : public Base {
public:
    explicit InPlaceEditor(bool save) : save_(save) {}
    void SetResponse(bool response) override { response_ = response; }
    bool GetResponse() const override { return response_; }
    void ShowModal() override {
        edit();
        response_ = save_;
    }
    void Close() override {}

protected:
    virtual void edit() = 0;

private:
    bool save_;
    bool response_ = false;
};

class MaskEditor : public InPlaceEditor<iCaseTableEditor> {
public:
    using InPlaceEditor::InPlaceEditor;
    // Keeps only the address: this has to be called before ShowModal, since edit() follows mask_
    // unchecked, and the mask must live until the edit is over.
    void SetSymbolMask(cSymbolMask& mask) override { mask_ = &mask; }

private:
    void edit() override {
        // Changes the row through its shared pointer, without SetLookupTable. A working copy that
        // shared its rows with the original would show "edited" there even after a cancel.
        mask_->GetLookupTable().front()->SetReplace("edited");
        // This is a copy of the list, so the new row stays local until SetLookupTable hands the
        // longer list back.
        auto pairs = mask_->GetLookupTable();
        pairs.push_back(pair("b", "B"));
        mask_->SetLookupTable(pairs);
    }
    cSymbolMask* mask_ = nullptr;
};

class PatternEditor : public InPlaceEditor<iTextPatternEditor> {
public:
    using InPlaceEditor::InPlaceEditor;
    void SetTextPattern(cTextPattern& pattern) override { pattern_ = &pattern; }

private:
    void edit() override {
        // As with the mask, the part itself is changed first and the list second, so a working
        // copy of the list alone would fail the cancelled case.
        pattern_->GetPattern().front()->SetTable("edited");
        auto parts = pattern_->GetPattern();
        parts.push_back(MakePart("b", 1, 2, true));
        pattern_->SetPattern(parts);
    }
    cTextPattern* pattern_ = nullptr;
};

class FakeFilterServices : public iFilterServices {
public:
    // Puts itself in the global slot for just its own lifetime, so it must be built before
    // UserEdit is called, and only one may live at a time.
    explicit FakeFilterServices(bool save) : save_(save) { FilterServices::Slot.Install(this); }
    ~FakeFilterServices() override { FilterServices::Slot.Reset(); }
    std::vector<std::string> GetNamesAll() override { return {}; }
    iFilterOwner* GetFilterOwner() override { return nullptr; }
    std::unique_ptr<iFilterEditor> NewFilterEditor(int32_t) override { return nullptr; }
    std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() override {
        return std::make_unique<PatternEditor>(save_);
    }
    std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() override {
        return std::make_unique<MaskEditor>(save_);
    }
    void Beep() override {}
    void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>&) override {}

private:
    bool save_;
};

std::vector<std::string> maskRows(const cSymbolMask& mask) {
    std::vector<std::string> rows;
    for (const auto& pair : mask.GetLookupTable())
        rows.push_back(pair->GetFind() + ">" + pair->GetReplace());
    return rows;
}

std::vector<std::string> patternTables(const cTextPattern& pattern) {
    std::vector<std::string> tables;
    for (const auto& part : pattern.GetPattern())
        tables.push_back(part->GetTable());
    return tables;
}

} // namespace

TEST(ValueEditing, OnlyASavedEditReachesTheMask) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        FakeFilterServices host(save);
        cSymbolMask mask;
        mask.SetLookupTable(cSymbolMask::Pairs{pair("a", "A")});
        // Holding the pointer keeps the first row alive, so the comparison after a cancel cannot
        // match a new row that happens to reuse its address.
        const auto firstPair = mask.GetLookupTable().front();

        EXPECT_EQ(mask.UserEdit(), save);
        if (save) {
            // The row a>A became a>edited in place, and b>B came with the longer list.
            EXPECT_EQ(maskRows(mask), (std::vector<std::string>{"a>edited", "b>B"}));
        } else {
            EXPECT_EQ(maskRows(mask), (std::vector<std::string>{"a>A"}));
            EXPECT_EQ(mask.GetLookupTable().front(), firstPair);
        }
    }
}

TEST(ValueEditing, OnlyASavedEditReachesThePattern) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        FakeFilterServices host(save);
        cTextPattern pattern;
        pattern.SetPattern(cTextPattern::Parts{MakePart("a", 0, 0, true)});
        const auto firstPart = pattern.GetPattern().front();

        EXPECT_EQ(pattern.UserEdit(), save);
        if (save) {
            EXPECT_EQ(patternTables(pattern), (std::vector<std::string>{"edited", "b"}));
        } else {
            EXPECT_EQ(patternTables(pattern), (std::vector<std::string>{"a"}));
            // An equal part is not enough: a cancel must leave the very same object in the
            // pattern.
            EXPECT_EQ(pattern.GetPattern().front(), firstPart);
        }
    }
}
