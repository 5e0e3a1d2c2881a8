#include "CommandLine.h"

#include "QtText.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

std::vector<std::string> utf8(const QStringList& values) {
    std::vector<std::string> result;
    for (const QString& value : values)
        result.push_back(value.toStdString());
    return result;
}

CommandLine::Parsed failure(const std::string& error) {
    return {std::nullopt, error};
}

} // namespace

namespace CommandLine {

Parsed Parse(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption print("print");
    const QCommandLineOption filter("filter", "", "NAME");
    const QCommandLineOption text("string", "", "TEXT");
    parser.addOptions({help, version, print, filter, text});
    QStringList list;
    for (const std::string& argument : arguments)
        list << QtText::fromUtf8(argument);
    if (!parser.parse(list))
        return failure(parser.errorText().toStdString());

    Request request;
    request.Files = utf8(parser.positionalArguments());
    if (parser.isSet(help)) {
        request.What = Action::Help;
        return {request, {}};
    }
    if (parser.isSet(version)) {
        request.What = Action::Version;
        return {request, {}};
    }
    if (parser.isSet(filter)) {
        if (parser.isSet(print))
            return failure("--print and --filter cannot be used together.");
        request.What = Action::Filter;
        request.FilterNames = utf8(parser.values(filter));
        if (parser.values(text).size() > 1)
            return failure("Give one --string at most.");
        if (parser.isSet(text)) {
            if (!request.Files.empty())
                return failure("Give either --string or files, not both.");
            request.Text = parser.value(text).toStdString();
        }
        return {request, {}};
    }
    if (parser.isSet(text))
        return failure("--string needs at least one --filter.");
    if (parser.isSet(print)) {
        if (request.Files.empty())
            return failure("--print needs at least one file.");
        request.What = Action::Print;
    }
    return {request, {}};
}

std::string HelpText() {
    return "Usage:\n"
           "  vorlane [FILE...]               open the files in document windows\n"
           "  vorlane --print FILE...         open the files and print them\n"
           "  vorlane --filter NAME [--filter NAME...] [--string TEXT | FILE...]\n"
           "                                  filter with the library filters of those names, in\n"
           "                                  order: the text, or each file in place, or standard\n"
           "                                  input when neither is given; filtered texts go to\n"
           "                                  standard output\n"
           "  vorlane --help | --version\n"
           "A request goes to the running Vorlane when there is one.\n";
}

} // namespace CommandLine
