// The other program of the clipboard tests: xclip, which gives and takes the CLIPBOARD
// selection's bytes unchanged.
#pragma once

#include <QProcess>

#include <string>

// xclip owning the selection with the bytes, from when the toolkit has seen it take the
// selection until another client takes it or this goes.
class OtherProgramsCopy {
public:
    explicit OtherProgramsCopy(const std::string& bytes,
                               const QString& target = QStringLiteral("UTF8_STRING"));
    ~OtherProgramsCopy();
    OtherProgramsCopy(const OtherProgramsCopy&) = delete;
    OtherProgramsCopy& operator=(const OtherProgramsCopy&) = delete;

private:
    QProcess process_;
};

// What another program reads from the selection, the event loop running meanwhile so that this
// process can serve it.
std::string otherProgramsPaste();
