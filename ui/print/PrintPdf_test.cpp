// Prints through a QPrinter writing PDF and reads the file back with poppler's pdftotext.
#include "ui/print/PrintTaskTestSupport.h"

#include "app/values/HeaderFooterCodes.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/print/PrintPresenter.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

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

// A word pdftotext finds on the first page: its text in logical order and its box in points.
struct Word {
    QString text;
    double left, top, right, bottom;
};

std::vector<Word> wordsOf(const std::string& file) {
    const QString boxes = run({"-bbox", "-f", "1", "-l", "1", QString::fromStdString(file), "-"});
    const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<)re");
    std::vector<Word> words;
    for (auto found = word.globalMatch(boxes); found.hasNext();) {
        const auto match = found.next();
        words.push_back({match.captured(5), match.captured(1).toDouble(),
                         match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(4).toDouble()});
    }
    return words;
}

// The first page drawn at 72 dots per inch, a pixel a point.
QImage pageImage(const std::string& file, const QString& folder) {
    QProcess process;
    process.start("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                               QString::fromStdString(file), folder + "/page"});
    process.waitForFinished();
    return QImage(folder + "/page.png");
}

// Pixels in the box that are not near white.
int inkedPixels(const QImage& image, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::min({pixel.red(), pixel.green(), pixel.blue()}) < 200 ? 1 : 0;
        }
    return count;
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

// A printed page shows the rows as the editor shows them: right-to-left words from the right in
// their logical order, Arabic letters joined, marks on their letters, emoji sequences and flags
// drawn whole (as pictures: their colour glyphs have no outlines for the PDF).
TEST_F(PrintPdfTest, ScriptsComeOutShapedAndInTheirOrder) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty());
    print("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 123\n"
          "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645\n"
          "caf\u0065\u0301 n\u0303o\n"
          "flag \U0001F1E9\U0001F1EA\n"
          "family \U0001F468\u200D\U0001F469\u200D\U0001F467\n");
    // The lines as pdftotext reads them, in logical order, without the direction marks it adds
    // around right-to-left text; Arabic in the presentation forms of its joined letters.
    QStringList lines;
    for (QString line : run({QString::fromStdString(presenter.pdfFile), "-"}).split('\n')) {
        line.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
        if (!line.trimmed().isEmpty())
            lines << line.normalized(QString::NormalizationForm_C);
    }
    const QStringList expected = {
        QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 123"),
        QString::fromUtf8("\uFEE3\uFEAE\uFEA3\uFE92\uFE8E "
                          "\uFE91\uFE8E\uFEDF\uFECC\uFE8E\uFEDF\uFEE2"),
        QString::fromUtf8("caf\u00E9 \u00F1o"),
        "flag",
        "family",
        "1",
    };
    EXPECT_EQ(lines, expected);

    // Right-to-left text is put in visual order: its last logical word, the number, stands
    // leftmost, on the margin.
    const std::vector<Word> words = wordsOf(presenter.pdfFile);
    const auto left = [&](const QString& text) {
        const auto word = std::ranges::find(words, text, &Word::text);
        return word == words.end() ? -1.0 : word->left;
    };
    EXPECT_NEAR(left("123"), 72, 1);

    const QImage page = pageImage(presenter.pdfFile, directory.path());
    ASSERT_FALSE(page.isNull());
    for (const char* marker : {"flag", "family"}) {
        const auto word = std::ranges::find(words, QString(marker), &Word::text);
        ASSERT_NE(word, words.end()) << marker;
        const QRect after(int(word->right) + 1, int(word->top), 40, int(word->bottom - word->top));
        EXPECT_GT(inkedPixels(page, after), 20) << "the emoji after \"" << marker << "\"";
    }
}
