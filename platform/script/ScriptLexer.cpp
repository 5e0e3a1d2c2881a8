/*
 * Cuts source text into tokens in one pass from left to right. Tokenize sets a Lexer on the text
 * and runs it once: run looks at the character under i_ and hands over to one method, which moves
 * i_ past what it read and pushes at most one token, stamped with line_. An error throws with the
 * current line, so the caller gets the whole list or nothing.
 */
#include "platform/script/ScriptLexer.h"

#include "platform/script/SorelScriptErrors.h"

#include <charconv>

namespace ScriptLexer {
namespace {

bool isIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Holds the source by reference, so the string must outlive the run, and serves for one run, since
// run moves the tokens out.
class Lexer {
public:
    explicit Lexer(const std::string& source) : s_(source) {}

    std::vector<ScriptToken> run() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == ' ' || c == '\t') {
                ++i_;
            } else if (c == '\r' || c == '\n') {
                newline();
            } else if (c == '\'' || (c == '/' && peek(1) == '/')) {
                skipComment();
            } else if (isIdentifierStart(c)) {
                identifier();
            } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
                number();
            } else if (c == '"') {
                string();
            } else {
                symbol();
            }
        }
        // Ends a last line that has no break of its own. After a final break this gives two
        // Newline tokens in a row, so readers must accept repeats.
        push(ScriptTokenKind::Newline, "");
        push(ScriptTokenKind::End, "");
        return std::move(tokens_);
    }

private:
    // Past the end it answers a zero character, which passes none of the digit, letter or quote
    // tests.
    char peek(size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

    [[noreturn]] void fail() const { throw ScriptCompileError(ScriptCompileErrors::Syntax, line_); }

    // The reference holds until the next push, which may move the tokens.
    ScriptToken& push(ScriptTokenKind kind, std::string text) {
        ScriptToken token;
        token.Kind = kind;
        token.Text = std::move(text);
        token.Line = line_;
        tokens_.push_back(std::move(token));
        return tokens_.back();
    }

    void newline() {
        if (s_[i_] == '\r' && peek(1) == '\n')
            ++i_;
        ++i_;
        // Blank lines add no second token but are still counted. The token carries the line it
        // ends, because line_ moves on afterwards.
        if (tokens_.empty() || tokens_.back().Kind != ScriptTokenKind::Newline)
            push(ScriptTokenKind::Newline, "");
        ++line_;
    }

    void skipComment() {
        while (i_ < s_.size() && s_[i_] != '\r' && s_[i_] != '\n')
            ++i_;
    }

    // A "_" followed by nothing but blanks or a comment before the line break.
    bool continuation() {
        size_t j = i_ + 1;
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t'))
            ++j;
        const bool comment =
            j < s_.size() &&
            (s_[j] == '\'' || (s_[j] == '/' && j + 1 < s_.size() && s_[j + 1] == '/'));
        // The end of the source also counts as a line break here. On false i_ has not moved, so
        // identifier() reads the "_" as a name.
        if (j < s_.size() && s_[j] != '\r' && s_[j] != '\n' && !comment)
            return false;
        i_ = j;
        skipComment();
        if (i_ < s_.size()) {
            if (s_[i_] == '\r' && peek(1) == '\n')
                ++i_;
            ++i_;
            // The break is counted but yields no token, so the statement goes on while later
            // tokens keep their true line.
            ++line_;
        }
        return true;
    }

    void identifier() {
        if (s_[i_] == '_' && !isIdentifierPart(peek(1)) && continuation())
            return;
        const size_t start = i_;
        while (i_ < s_.size() && isIdentifierPart(s_[i_]))
            ++i_;
        std::string text = s_.substr(start, i_ - start);
        std::string key = text;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        // Tested on the whole word, so "remark" stays an identifier.
        if (key == "rem") {
            skipComment();
            return;
        }
        push(ScriptTokenKind::Identifier, std::move(text)).Key = std::move(key);
    }

    void number() {
        const size_t start = i_;
        bool real = false;
        while (isDigit(peek(0)))
            ++i_;
        if (peek(0) == '.' && isDigit(peek(1))) {
            real = true;
            ++i_;
            while (isDigit(peek(0)))
                ++i_;
        }
        // The exponent is taken only with a digit behind it: "2e+3" is one number, while "2e"
        // stops before the "e" and fails just below.
        if ((peek(0) == 'e' || peek(0) == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            real = true;
            i_ += 2;
            while (isDigit(peek(0)))
                ++i_;
        }
        if (isIdentifierPart(peek(0)))
            fail();
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        ScriptToken& token = push(ScriptTokenKind::Integer, std::string(first, last));
        // An integer beyond 64 bits is read again as a Double: 9223372036854775807 stays Integer,
        // 9223372036854775808 does not. A value that a double cannot hold either, such as 1e999,
        // is a syntax error.
        if (!real && std::from_chars(first, last, token.Integer).ec == std::errc())
            return;
        token.Kind = ScriptTokenKind::Double;
        if (std::from_chars(first, last, token.Double).ec != std::errc())
            fail();
    }

    // Text between double quotes; two double quotes stand for one.
    void string() {
        std::string text;
        for (++i_;; ++i_) {
            if (i_ >= s_.size() || s_[i_] == '\r' || s_[i_] == '\n')
                fail();
            if (s_[i_] == '"') {
                // For "a""b" the first inner quote is skipped and the second one appended, giving
                // a"b.
                if (peek(1) != '"')
                    break;
                ++i_;
            }
            text += s_[i_];
        }
        ++i_;
        push(ScriptTokenKind::String, std::move(text));
    }

    void symbol() {
        // Tried before the single characters, or "<=" would come out as "<" and "=".
        static const char* const kTwo[] = {"<>", "<=", ">="};
        for (const char* two : kTwo) {
            if (s_[i_] == two[0] && peek(1) == two[1]) {
                push(ScriptTokenKind::Symbol, two);
                i_ += 2;
                return;
            }
        }
        static const std::string kOne = "+-*/\\^=<>(),";
        if (kOne.find(s_[i_]) == std::string::npos)
            fail();
        push(ScriptTokenKind::Symbol, std::string(1, s_[i_]));
        ++i_;
    }

    const std::string& s_;
    size_t i_ = 0;
    int32_t line_ = 1;
    std::vector<ScriptToken> tokens_;
};

} // namespace

std::vector<ScriptToken> Tokenize(const std::string& source) {
    return Lexer(source).run();
}

} // namespace ScriptLexer
