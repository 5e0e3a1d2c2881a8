#include "ui/desktop/FileTypes.h"

#include "ui/desktop/KWUniversals.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

TEST(FileTypes, TextFilesAreKnownByTheirExtensionInAnyCase) {
    struct Case {
        const char* file;
        const char* type;
        bool matches;
    };
    const Case cases[] = {
        {"a.txt", "Text", true},  {"a.TEXT", "Text", true},           {"a.Txt", "Text", true},
        {"a.xml", "Text", false}, {"noext", "Text", false},           {"a.xml", "Any", true},
        {"noext", "Any", true},   {"f.XML", "Vorlane Filters", true}, {"a.txt", "Nonsense", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileTypes::IsOfType(c.file, c.type), c.matches);
    }
    EXPECT_EQ(FileTypes::DialogFilters("Text;Any"), QStringLiteral("Text (*.txt *.text);;Any (*)"));
    EXPECT_EQ(FileTypes::DialogFilters("Vorlane Filters"),
              QStringLiteral("Vorlane Filters (*.xml)"));
}

namespace {
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};
} // namespace

TEST(KWUniversals, TheMakerLinksOpenTheWebPageAndANewMail) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    KWUniversals::GoKWWeb();
    KWUniversals::GoKWEmail();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(catcher.opened[1].scheme(), QStringLiteral("mailto"));
}

#include "FileTypes_test.moc"
