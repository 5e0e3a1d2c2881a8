/*
 * Turns the program's arguments into one request or one error text. Each argument goes through a
 * RawArguments object into the Qt parser, and file names, filter names and the text come back
 * through that same object as the bytes first given. The kind of request is then chosen in a fixed
 * order: help, version, filter, print, and otherwise open.
 */
#include "app/ipc/CommandLine.h"

#include "common/QtText.h"
#include "core/text/streams/Utf8Validation.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Arguments are bytes: a file's name need not be UTF-8 text, and converting it would make two
// names one. An argument (or the value after an option's "=") that is not UTF-8 passes the
// parser as a placeholder that no UTF-8 text can give, a lone surrogate before the index of its
// bytes, and is given back as those bytes.
constexpr char16_t kPlaceholderMark = 0xD800;

// A placeholder holds only an index into this object's list, so the object that made it must also
// be the one that turns it back.
class RawArguments {
public:
    QString ForParser(const std::string& argument) {
        if (isWellFormedUtf8(argument.data(), argument.size()))
            return QtText::fromUtf8(argument);
        // The option's name stays readable to the parser: for "--filter=" followed by the lone
        // byte FF, only that byte is replaced, giving "--filter=", the mark and "0".
        const size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string::npos &&
            isWellFormedUtf8(argument.data(), equals))
            return QtText::fromUtf8(std::string_view(argument).substr(0, equals + 1)) +
                   placeholder(argument.substr(equals + 1));
        // Starting with the mark and not a dash, this reaches the parser as a file or as the value
        // of the option before it.
        return placeholder(argument);
    }

    std::string Bytes(const QString& value) const {
        if (value.size() > 1 && value.front() == QChar(kPlaceholderMark)) {
            bool ok = false;
            const qulonglong index = value.mid(1).toULongLong(&ok);
            // A value that starts with the mark but has no valid index falls through to the plain
            // conversion below.
            if (ok && index < raw_.size())
                return raw_[index];
        }
        return QtText::toUtf8(value);
    }

    std::vector<std::string> Bytes(const QStringList& values) const {
        std::vector<std::string> result;
        for (const QString& value : values)
            result.push_back(Bytes(value));
        return result;
    }

private:
    QString placeholder(std::string bytes) {
        // The bytes are stored first, so the index is the new size less one: the first placeholder
        // carries 0.
        raw_.push_back(std::move(bytes));
        return QChar(kPlaceholderMark) + QString::number(raw_.size() - 1);
    }

    std::vector<std::string> raw_;
};

CommandLine::Parsed failure(const std::string& error) {
    return {std::nullopt, error};
}

} // namespace

namespace CommandLine {

Parsed Parse(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    // Makes "-print" mean the same as "--print" instead of a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption print("print");
    // The value name is what makes an option take a value; print has none, so "--print=x" is a
    // parse error.
    const QCommandLineOption filter("filter", "", "NAME");
    const QCommandLineOption text("string", "", "TEXT");
    parser.addOptions({help, version, print, filter, text});
    RawArguments raw;
    QStringList list;
    for (const std::string& argument : arguments)
        list << raw.ForParser(argument);
    // Unlike process(), parse() returns false on an error and does not end the program. Such an
    // error wins even over --help.
    if (!parser.parse(list))
        return failure(QtText::toUtf8(parser.errorText()));

    Request request;
    request.Files = raw.Bytes(parser.positionalArguments());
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
        request.FilterNames = raw.Bytes(parser.values(filter));
        // Checked by count because value() would quietly return only the last text.
        if (parser.values(text).size() > 1)
            return failure("Give one --string at most.");
        // Tested by presence, not content: --string "" sets an empty Text, while no --string
        // leaves none, which means files or standard input.
        if (parser.isSet(text)) {
            if (!request.Files.empty())
                return failure("Give either --string or files, not both.");
            request.Text = raw.Bytes(parser.value(text));
        }
        return {request, {}};
    }
    if (parser.isSet(text))
        return failure("--string needs at least one --filter.");
    // Without --print the request keeps its default, Open, for which an empty file list is valid.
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
