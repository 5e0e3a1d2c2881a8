// Filter services for the tests of the library windows: the real library's names and owner, and an
// editor window that records which filter it was opened on and saves (optionally under a new
// name) or cancels as the test says. It installs itself while it lives.
#pragma once

#include "app/application/Vorlane.h"
#include "filters/model/ModelEditors.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/iFilterServices.h"
#include "library/cFilterManager.h"

#include <memory>
#include <string>
#include <vector>

class FakeEditorServices : public iFilterServices {
public:
    explicit FakeEditorServices(Vorlane& app) : app_(app) {}

    std::vector<std::string> GetNamesAll() override {
        return app_.GetFilterManager().GetNamesAll();
    }
    iFilterOwner* GetFilterOwner() override { return &app_.GetFilterManager(); }
    std::unique_ptr<iFilterEditor> NewFilterEditor(int32_t) override {
        return std::make_unique<Editor>(*this);
    }
    std::unique_ptr<iTextPatternEditor> NewTextPatternEditor() override { return nullptr; }
    std::unique_ptr<iCaseTableEditor> NewCaseTableEditor() override { return nullptr; }
    void Beep() override {}
    void FilterApplyExternal(const std::vector<std::shared_ptr<cQNFilter>>&) override {}

    // The names of the filters the editor was opened on, in order.
    std::vector<std::string> edited;
    std::string renameTo;
    bool save = true;

private:
    class Editor : public iFilterEditor {
    public:
        explicit Editor(FakeEditorServices& host) : host_(host) {}
        void SetFilter(cQNFilter& filter) override { filter_ = &filter; }
        void SetFilterOwner(iFilterOwner*) override {}
        void SetResponse(bool response) override { response_ = response; }
        bool GetResponse() const override { return response_; }
        void ShowModal() override {
            host_.edited.push_back(filter_->GetName());
            if (host_.save && !host_.renameTo.empty())
                filter_->SetName(host_.renameTo);
            response_ = host_.save;
        }
        void Close() override {}

    private:
        FakeEditorServices& host_;
        cQNFilter* filter_ = nullptr;
        bool response_ = false;
    };

    Vorlane& app_;
    const ServiceSlot<iFilterServices>::Scoped installed_{FilterServices::Slot, this};
};
