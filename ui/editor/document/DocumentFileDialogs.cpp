#include "ui/editor/document/DocumentFileDialogs.h"

#include <QFileDialog>

namespace {

DocumentFileDialogs::iFilePresenter* presenter = nullptr;

std::optional<std::filesystem::path> chosen(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    return std::filesystem::path(name.toStdString());
}

} // namespace

namespace DocumentFileDialogs {

void SetPresenter(iFilePresenter* filePresenter) {
    presenter = filePresenter;
}

std::optional<std::filesystem::path> OpenFile(const std::string& title) {
    if (presenter)
        return presenter->OpenFile(title);
    return chosen(QFileDialog::getOpenFileName(nullptr, QString::fromStdString(title)));
}

std::optional<std::filesystem::path> SaveFile(const std::string& title,
                                              const std::string& suggestedName) {
    if (presenter)
        return presenter->SaveFile(title, suggestedName);
    return chosen(QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title),
                                               QString::fromStdString(suggestedName)));
}

} // namespace DocumentFileDialogs
