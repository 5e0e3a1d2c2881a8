// Splits script source into tokens. Comments ("'", "//", "Rem") end at the line break; a "_"
// as the last thing on a line joins the next line to it. Identifiers and keywords are ASCII and
// matched without regard to letter case (Key holds the lower-case form).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ScriptTokenKind : uint8_t { End, Newline, Identifier, Integer, Double, String, Symbol };

struct ScriptToken {
    ScriptTokenKind Kind = ScriptTokenKind::End;
    std::string Text; // identifier as written, string contents, or the symbol
    std::string Key;  // identifiers: lower case
    int64_t Integer = 0;
    double Double = 0;
    int32_t Line = 1;

    bool Is(const char* keyOrSymbol) const {
        return (Kind == ScriptTokenKind::Identifier && Key == keyOrSymbol) ||
               (Kind == ScriptTokenKind::Symbol && Text == keyOrSymbol);
    }
};

namespace ScriptLexer {

// Raises ScriptCompileError (syntax) at the line of a character that starts no token or of a
// text literal that is not closed on its line.
std::vector<ScriptToken> Tokenize(const std::string& source);

} // namespace ScriptLexer
