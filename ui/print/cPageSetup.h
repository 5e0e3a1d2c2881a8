// A page setup: the paper, its orientation and the margins the printer keeps, as a QPageLayout.
// Its setup text is our own line of key=value pairs beginning with a version; a text that does
// not read whole as a valid page gives the default page, so a stored setup can never make a
// page the printer cannot take.
#pragma once

#include <QPageLayout>

#include <cstdint>
#include <string>

class cPageSetup {
public:
    // A4, portrait, no margins kept.
    cPageSetup();

    void SetupString(const std::string& text);
    std::string GetSetupString() const;

    const QPageLayout& PageLayout() const { return Layout; }
    void SetPageLayout(const QPageLayout& layout) { Layout = layout; }

    // The paper's top left corner in the printer surface's coordinates, whose origin is the
    // corner of the printable area: never positive.
    int32_t PageLeft() const;
    int32_t PageTop() const;
    // The paper's size in points.
    double PageWidth() const;
    double PageHeight() const;

private:
    QPageLayout Layout;
};
