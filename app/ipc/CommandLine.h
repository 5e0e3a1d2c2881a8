// The command line: what the user asked for, read from the arguments without acting on them.
//   vorlane [FILE...]                                   open the files (or start)
//   vorlane --print FILE...                             open and print the files
//   vorlane --filter NAME [--filter NAME...] [--string TEXT | FILE...]
//                                                       filter a text, standard input or files
//   vorlane --help | --version
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CommandLine {

enum class Action { Open, Print, Filter, Help, Version };

// Every value is the bytes the system gave, whether or not they are UTF-8 text.
struct Request {
    Action What = Action::Open;
    std::vector<std::string> FilterNames;
    // The text of --string; none means files, or standard input when there are no files.
    std::optional<std::string> Text;
    std::vector<std::string> Files;
};

struct Parsed {
    std::optional<Request> Ok;
    // Why the arguments make no request, when they do not.
    std::string Error;
};

// arguments[0] is the program.
Parsed Parse(const std::vector<std::string>& arguments);
std::string HelpText();

} // namespace CommandLine
