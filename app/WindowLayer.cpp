#include "WindowLayer.h"

#include "CommonDialogs.h"
#include "DesktopIdentity.h"
#include "DocumentWindows.h"
#include "MessageBoxPresenter.h"
#include "PrintPresenter.h"
#include "PrintServices.h"
#include "SearchWindowHost.h"
#include "Vorlane.h"

#include <QApplication>

namespace {

// Keeps the layer installed while it lives.
class Installation {
public:
    explicit Installation(Vorlane& app) : app_(app) {
        CommonDialogs::SetPresenter(&presenter_);
        app_.SetWindows(&windows_);
    }
    ~Installation() {
        app_.SetWindows(nullptr);
        CommonDialogs::SetPresenter(nullptr);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    Vorlane& app_;
    MessageBoxPresenter presenter_;
    PrintPresenter printPresenter_;
    PrintServices printing_{printPresenter_};
    DocumentWindows windows_;
    SearchWindowHost searchHost_;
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
