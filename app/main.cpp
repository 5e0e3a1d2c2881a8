// Vorlane's entry point.
#include <QCommandLineParser>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Vorlane");
    QCoreApplication::setOrganizationName("Kelmorn Works");
    QCoreApplication::setApplicationVersion(VORLANE_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Reusable text filters for documents, the clipboard and files.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    parser.showVersion();
}
