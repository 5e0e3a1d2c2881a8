// Prints through a QPrinter writing PDF and reads the file back with poppler's pdftotext.
#include "ui/print/PrintTaskTestSupport.h"

#include "app/values/HeaderFooterCodes.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/print/PrintPresenter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

using namespace PrintTesting;

namespace {

// A4 with no margins kept by the printer; the layout's margins are the page's.
constexpr const char* kA4 =
    "version=1 width=595.2755905511812 height=841.8897637795276 orientation=portrait left=0 "
    "top=0 right=0 bottom=0";

QString run(const QStringList& arguments) {
    QProcess process;
    process.start("pdftotext", arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of the file, as text.
QStringList pagesOf(const std::string& file) {
    QStringList pages = run({"-layout", QString::fromStdString(file), "-"}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString lastLine(const QString& page) {
    const QStringList lines = page.trimmed().split('\n');
    return lines.last().trimmed();
}

} // namespace

class PrintPdfTest : public PrintTaskTest {
protected:
    void SetUp() override {
        PrintTaskTest::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty());
        presenter.pdfFile = (directory.path() + "/printed.pdf").toStdString();
        window->SetPageSetup(kA4);
        layout->MarginTop = layout->MarginBottom = layout->MarginLeft = layout->MarginRight = 1;
        layout->BodyFont->SetFontName("DejaVu Sans Mono");
        layout->FooterCenter = HeaderFooterCodes::kPageNumber;
    }
    // Enough lines for pages pages of 1-inch margins, 12-point lines and a footer.
    static std::string pagesOfLines(int pages) { return numberedLines(pages * 44 - 10); }

    QTemporaryDir directory;
};

TEST_F(PrintPdfTest, TwoCopiesOfThreePagesComeOutCollated) {
    presenter.settings.copies = 2;
    print(pagesOfLines(3));
    const QStringList pages = pagesOf(presenter.pdfFile);
    QStringList numbers;
    for (const QString& page : pages)
        numbers << lastLine(page);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "1", "2", "3"}));
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(pages[3].trimmed().startsWith("l1\n")) << "a copy begins from its first page";
}

TEST_F(PrintPdfTest, ARangeOfTwoPagesGivesTwoPages) {
    presenter.settings.firstPage = 3;
    presenter.settings.lastPage = 4;
    print(pagesOfLines(5));
    QStringList numbers;
    for (const QString& page : pagesOf(presenter.pdfFile))
        numbers << lastLine(page);
    EXPECT_EQ(numbers, (QStringList{"3", "4"}));
}

TEST_F(PrintPdfTest, TheFirstWordStandsAtTheMargins) {
    print("Hello world\n");
    const QString boxes =
        run({"-bbox", "-f", "1", "-l", "1", QString::fromStdString(presenter.pdfFile), "-"});
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Hello<)re");
    const auto match = word.match(boxes);
    ASSERT_TRUE(match.hasMatch()) << boxes.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), 72, 1);
    EXPECT_NEAR(match.captured(2).toDouble(), 72, 3);
}

TEST_F(PrintPdfTest, AccentedLettersReadBack) {
    print("caf\u00e9 Stra\u00dfe\n");
    const QStringList pages = pagesOf(presenter.pdfFile);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("caf\u00e9 Stra\u00dfe")))
        << pages[0].toStdString();
}

TEST_F(PrintPdfTest, WithoutAPrinterThePrintDialogPrintsToAPdfFileWithTheHeaderInItsBand) {
    // No printer, whatever the machine has: the print server is one that is not there.
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    PrintPresenter real;
    if (real.PrinterAvailable())
        GTEST_SKIP() << "a printer is installed";
    // The dialog offers a PDF file in the home folder, named after the document.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", directory.path().toUtf8());
    PrintServices printing(real);
    const InstalledPrinting installedReal(printing);
    window->SetPageSetup(kA4);
    layout->MarginTop = 0;
    layout->HeaderLeft = HeaderFooterCodes::kPageNumber;
    QString offered;
    ModalAnswer answer([&](QWidget* dialog) {
        offered = dialog->windowTitle();
        clickButton(dialog, QStringLiteral("&Print"));
    });
    print(numberedLines(60));
    qputenv("HOME", home);
    EXPECT_TRUE(answer.answered());
    const QStringList made =
        QDir(directory.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(made.size(), 1) << offered.toStdString();
    const std::string file = directory.filePath(made[0]).toStdString();

    QStringList lines;
    for (const QString& page : pagesOf(file))
        for (const QString& line : page.split('\n'))
            if (line.trimmed().startsWith('l'))
                lines << line.trimmed();
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("l%1").arg(i);
    EXPECT_EQ(lines, expected);

    // The header's page number lies on the page, above the first body line; the footer's lies
    // below it.
    const QString boxes = run({"-bbox", "-f", "1", "-l", "1", QString::fromStdString(file), "-"});
    const QRegularExpression number(R"re(<word xMin="[\d.]+" yMin="([-\d.]+)"[^>]*>1<)re");
    const QRegularExpression first(R"re(<word xMin="[\d.]+" yMin="([-\d.]+)"[^>]*>l1<)re");
    double header = 1e9;
    for (auto found = number.globalMatch(boxes); found.hasNext();)
        header = std::min(header, found.next().captured(1).toDouble());
    const auto body = first.match(boxes);
    ASSERT_TRUE(header < 1e9 && body.hasMatch()) << boxes.toStdString();
    // The word's box is the font's, a little taller than its glyphs: a fraction of a point
    // above the page stays on it. A header standing on the top edge lies an ascent above.
    EXPECT_GE(header, -1);
    EXPECT_LT(header, body.captured(1).toDouble());
}
