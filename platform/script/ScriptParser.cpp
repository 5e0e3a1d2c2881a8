/*
 * Builds the typed statement tree of a script from its tokens by recursive descent. ParseProgram
 * goes over the tokens twice: collectMethods registers the method headers, so that they are known
 * before the first statement is read, then parseBlock reads the main code and parseMethod fills in
 * each body where it stands. state_ carries the method being filled, its open scopes and its open
 * loops, and is set aside while a Sub or Function is read. Names become slots and types are
 * checked on the way; the first error of the second pass ends it by throwing.
 */
#include "platform/script/ScriptParser.h"

#include "platform/script/ScriptExpressions.h"
#include "platform/script/ScriptStatements.h"
#include "platform/script/SorelScriptErrors.h"
#include "platform/script/iScriptContext.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using Errors = ScriptCompileErrors;
namespace Stmt = ScriptStatements;

// Lower case, to be compared with ScriptToken::Key. The type names, such as "integer", are not in
// it, so expectName accepts them as names.
constexpr std::array<std::string_view, 37> kReserved = {
    "and",  "as",    "byref", "byval",    "case",   "dim",    "do",   "else", "elseif", "end",
    "exit", "false", "for",   "function", "if",     "is",     "loop", "me",   "mod",    "next",
    "not",  "or",    "redim", "rem",      "return", "select", "self", "step", "sub",    "super",
    "then", "to",    "true",  "until",    "wend",   "while",  "xor"};

bool isReserved(const std::string& key) {
    return std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end();
}

// Must fold exactly as the lexer does for Key, since names from headers, builtins and the context
// are stored under this form and looked up by Key.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return text;
}

template <class Statement>
ScriptStmtPtr store(std::unique_ptr<ScriptTarget> target, ScriptExprPtr value, int32_t line) {
    auto statement = std::make_unique<Statement>(line);
    statement->Target = std::move(target);
    statement->Value = std::move(value);
    return statement;
}

} // namespace

// parseBlock makes one of these per block, so blocks nested too deeply end in ParserOverflow
// instead of using up the stack.
ScriptParser::Nesting::Nesting(ScriptParser& parser) : parser_(parser) {
    if (++parser_.depth_ > kMaxNesting)
        parser_.fail(Errors::ParserOverflow);
}

ScriptParser::ScriptParser(std::vector<ScriptToken> tokens, const iScriptContext* context,
                           bool expressionOnly)
    : tokens_(std::move(tokens)), context_(context), expressionOnly_(expressionOnly),
      program_(std::make_unique<ScriptProgram>()) {
    // Several builtins may share a name, hence a list under each key. A lone expression sees just
    // those marked Math.
    for (const ScriptBuiltin& builtin : ScriptBuiltins::Table())
        if (builtin.Math || !expressionOnly)
            builtins_[lower(builtin.Name)].push_back(&builtin);
    // Without a context both maps stay empty. They hold positions in the context's lists, so those
    // lists must keep their order while the parser is in use. When two properties differ only in
    // letter case, emplace keeps the first.
    if (context_) {
        const auto& methods = context_->ScriptMethods();
        for (size_t i = 0; i < methods.size(); ++i)
            contextMethods_[lower(methods[i].Name)].push_back(i);
        const auto& properties = context_->ScriptProperties();
        for (size_t i = 0; i < properties.size(); ++i)
            contextProperties_.emplace(lower(properties[i].Name), i);
    }
}

// Looking past the end gives the last token again. The list must therefore not be empty and should
// finish with End, as Tokenize leaves it.
const ScriptToken& ScriptParser::peek(size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

// Consumes nothing when the token does not match. A text literal cannot match, because Is compares
// only identifiers and symbols.
bool ScriptParser::accept(const char* keyOrSymbol) {
    if (!peek().Is(keyOrSymbol))
        return false;
    next();
    return true;
}

void ScriptParser::expect(const char* keyOrSymbol) {
    if (!accept(keyOrSymbol))
        fail(Errors::Syntax);
}

// The reference points into tokens_, which stays unchanged during the parse, so callers may keep
// it.
const ScriptToken& ScriptParser::expectName() {
    const ScriptToken& token = peek();
    if (token.Kind != ScriptTokenKind::Identifier || isReserved(token.Key))
        fail(Errors::Syntax);
    return next();
}

// "else" counts as an end for the sake of the one-line If: in "If a Then Return Else Return" the
// first Return has no value.
bool ScriptParser::atStatementEnd() const {
    const ScriptToken& token = peek();
    return token.Kind == ScriptTokenKind::Newline || token.Kind == ScriptTokenKind::End ||
           token.Is("else");
}

void ScriptParser::expectLineEnd() {
    if (peek().Kind != ScriptTokenKind::Newline && peek().Kind != ScriptTokenKind::End)
        fail(Errors::Syntax);
    next();
}

void ScriptParser::skipNewlines() {
    while (peek().Kind == ScriptTokenKind::Newline)
        next();
}

// Reports the line of the next unread token; code that has already read past the culprit passes
// the line itself.
void ScriptParser::fail(ScriptCompileErrors number) const {
    fail(number, peek().Line);
}

void ScriptParser::fail(ScriptCompileErrors number, int32_t line) const {
    throw ScriptCompileError(number, line);
}

// Good for one call, since the program is moved out.
std::unique_ptr<ScriptProgram> ScriptParser::ParseProgram() {
    collectMethods();
    ScriptMethodBody& main = program_->Main;
    main.Name = "";
    // Starts with one empty scope; parseBlock adds another, so the top level of the main code has
    // two. parseStatement relies on that number.
    state_ = MethodState{&main, {{}}, {}};
    parseBlock(main.Body, {});
    return std::move(program_);
}

ScriptExprPtr ScriptParser::ParseLoneExpression() {
    ScriptExprPtr expression = parseExpression();
    skipNewlines();
    if (peek().Kind != ScriptTokenKind::End)
        fail(Errors::Syntax);
    // Arrays are passed on to ConvertTo instead of being refused here.
    if (!expression->Type.IsNumber() && !expression->Type.IsArray())
        fail(Errors::TypeMismatch);
    return ScriptExpressions::ConvertTo(std::move(expression), {ScriptBase::Double, 0},
                                        int32_t(Errors::TypeMismatch), peek().Line);
}

// Registers the first well-formed header of each name; the main pass reports everything else
// in the order of the source.
void ScriptParser::collectMethods() {
    // Only a word at the start of a line can open a method, so the "sub" in "End Sub" or "Exit
    // Sub" is not taken for a header.
    bool statementStart = true;
    while (peek().Kind != ScriptTokenKind::End) {
        if (statementStart && (peek().Is("sub") || peek().Is("function"))) {
            try {
                auto header = parseMethodHeader();
                const std::string key = lower(header->Name);
                // The first header of a name wins. methods_ keeps a plain pointer while the
                // program owns the method, and that pointer survives growth of the vector.
                if (!methods_.contains(key)) {
                    methods_[key] = header.get();
                    program_->Methods.push_back(std::move(header));
                }
            } catch (const ScriptCompileError&) {
            }
            // After a good or a bad header the scan goes on from where parsing stopped and waits
            // for the next line break; a header never reads past one.
            statementStart = false;
            continue;
        }
        statementStart = next().Kind == ScriptTokenKind::Newline;
    }
    // Back to the first token for the main pass.
    pos_ = 0;
}

// Runs twice for a well-formed method: collectMethods keeps the result, parseMethod uses it for
// the checks and the parameter names. The names come back as tokens so that declare can report
// their lines.
std::unique_ptr<ScriptMethodBody>
ScriptParser::parseMethodHeader(std::vector<const ScriptToken*>* parameterNames) {
    auto method = std::make_unique<ScriptMethodBody>();
    method->Line = peek().Line;
    const bool isFunction = next().Is("function");
    method->Name = expectName().Text;
    if (accept("(") && !accept(")")) {
        do {
            const bool byRef = accept("byref");
            // "ByVal" is optional and changes nothing, as a parameter without "ByRef" is by value.
            if (!byRef)
                accept("byval");
            const ScriptToken& parameter = expectName();
            if (parameterNames)
                parameterNames->push_back(&parameter);
            // Empty parentheses after the name make an array of rank 1; "a() As Integer" gives
            // {Integer, 1}. For a result they follow the type instead.
            uint8_t rank = 0;
            if (accept("(")) {
                expect(")");
                rank = 1;
            }
            expect("as");
            method->Parameters.push_back({parseBaseType(), rank});
            method->ByRef.push_back(byRef);
        } while (accept(","));
        expect(")");
    }
    if (isFunction) {
        expect("as");
        method->Result = {parseBaseType(), 0};
        if (accept("(")) {
            expect(")");
            method->Result.Rank = 1;
        }
    }
    return method;
}

ScriptBase ScriptParser::parseBaseType() {
    const ScriptToken& name = peek();
    if (name.Kind != ScriptTokenKind::Identifier)
        fail(Errors::Syntax);
    static const std::array<std::pair<std::string_view, ScriptBase>, 4> kTypes = {{
        {"integer", ScriptBase::Integer},
        {"double", ScriptBase::Double},
        {"string", ScriptBase::String},
        {"boolean", ScriptBase::Boolean},
    }};
    for (const auto& [key, base] : kTypes) {
        if (name.Key == key) {
            next();
            return base;
        }
    }
    // A keyword in place of a type is a syntax error, another unknown word an undefined
    // identifier.
    fail(isReserved(name.Key) ? Errors::Syntax : Errors::UndefinedIdentifier);
}

// Fills in the body that collectMethods registered and adds no statement to the block around it.
void ScriptParser::parseMethod() {
    const int32_t line = peek().Line;
    const bool isFunction = peek().Is("function");
    std::vector<const ScriptToken*> parameterNames;
    const auto header = parseMethodHeader(&parameterNames);
    const auto found = methods_.find(lower(header->Name));
    // The line tells the registered header from a later one of the same name, which is the
    // duplicate. Two headers cannot share a line, since each must begin one.
    if (found == methods_.end() || found->second->Line != line)
        fail(Errors::DuplicateIdentifier, line);
    ScriptMethodBody& method = *found->second;
    expectLineEnd();

    // The body starts with scopes and loops of its own, so it cannot see locals of the main code
    // or leave its loops.
    MethodState outer = std::move(state_);
    state_ = MethodState{&method, {{}}, {}};
    // Parameter i has slot i.
    for (size_t i = 0; i < parameterNames.size(); ++i)
        declare(*parameterNames[i], method.Parameters[i]);
    // An inner If or Select reads its own "End", so the "End" that stops this block belongs to the
    // method.
    parseBlock(method.Body, {"end"});
    expect("end");
    expect(isFunction ? "function" : "sub");
    state_ = std::move(outer);
}

int32_t ScriptParser::declare(const ScriptToken& name, ScriptType type) {
    if (isReserved(name.Key))
        fail(Errors::Syntax, name.Line);
    // Looks through the outer scopes too, so an inner block cannot hide a name of the block or
    // parameters around it.
    if (findLocal(name.Key))
        fail(Errors::DuplicateIdentifier, name.Line);
    // Slots are not reused: two blocks side by side may both declare i, but they get different
    // slots, say 0 and 1.
    const int32_t slot = state_.Method->SlotCount++;
    state_.Scopes.back().emplace(name.Key, Local{slot, type});
    return slot;
}

// Searches from the innermost scope outwards.
const ScriptParser::Local* ScriptParser::findLocal(const std::string& key) const {
    for (auto scope = state_.Scopes.rbegin(); scope != state_.Scopes.rend(); ++scope) {
        const auto found = scope->find(key);
        if (found != scope->end())
            return &found->second;
    }
    return nullptr;
}

// Reads statements up to a terminator and leaves that word unread, so the caller can see which one
// it was. An empty list means the main code, which runs to End.
void ScriptParser::parseBlock(ScriptBlock& block, std::initializer_list<const char*> terminators) {
    Nesting nesting(*this);
    state_.Scopes.emplace_back();
    for (;;) {
        skipNewlines();
        if (peek().Kind == ScriptTokenKind::End) {
            // The tokens ran out inside a block that still needs its closing word.
            if (terminators.size() > 0)
                fail(Errors::Syntax);
            break;
        }
        if (std::any_of(terminators.begin(), terminators.end(),
                        [&](const char* t) { return peek().Is(t); }))
            break;
        parseStatement(block);
        expectLineEnd();
    }
    // The names go out of scope here; their slots stay counted in the method.
    state_.Scopes.pop_back();
}

// Takes the block instead of returning a statement, because a Dim may add several and a method
// adds none. The line end is left to the caller.
void ScriptParser::parseStatement(ScriptBlock& into) {
    const ScriptToken& token = peek();
    if (token.Kind != ScriptTokenKind::Identifier)
        fail(Errors::Syntax);
    const std::string& key = token.Key;
    if (key == "sub" || key == "function") {
        // Methods stand at the top level of the main code. Inside an If or a loop there are more
        // than two scopes, inside a method another state_.Method.
        if (state_.Method != &program_->Main || state_.Scopes.size() != 2)
            fail(Errors::Syntax);
        parseMethod();
        return;
    }
    if (key == "dim") {
        parseDim(into);
        return;
    }
    ScriptStmtPtr statement;
    if (key == "redim")
        statement = parseRedim();
    else if (key == "if")
        statement = parseIf();
    else if (key == "select")
        statement = parseSelect();
    else if (key == "for")
        statement = parseFor();
    else if (key == "while" || key == "do")
        statement = parseLoop();
    else if (key == "exit")
        statement = parseExit();
    else if (key == "return")
        statement = parseReturn();
    else
        statement = parseNameStatement();
    into.Statements.push_back(std::move(statement));
}

// Names before one "As" share its type, and a comma after the type starts a new group: "Dim a,
// b(3) As Integer, c As String" makes three Declare statements.
void ScriptParser::parseDim(ScriptBlock& into) {
    next();
    do {
        struct Declared {
            const ScriptToken* Name;
            uint8_t Rank = 0;
            std::vector<ScriptExprPtr> Bounds;
        };
        std::vector<Declared> names;
        do {
            Declared declared{&expectName(), 0, {}};
            // "a()" is an array of rank 1 without bounds; "a(2, 3)" has rank 2, one for each
            // bound.
            if (accept("(")) {
                declared.Rank = 1;
                if (!accept(")")) {
                    do {
                        const int32_t line = peek().Line;
                        ScriptExprPtr bound = parseExpression();
                        // A Double bound is refused, not rounded.
                        if (bound->Type != ScriptType{ScriptBase::Integer, 0})
                            fail(Errors::BoundsNotInteger, line);
                        declared.Bounds.push_back(std::move(bound));
                        if (declared.Bounds.size() > ScriptType::kMaxRank)
                            fail(Errors::TooManySubscripts, line);
                    } while (accept(","));
                    expect(")");
                    declared.Rank = uint8_t(declared.Bounds.size());
                }
            }
            names.push_back(std::move(declared));
        } while (accept(","));
        expect("as");
        const ScriptBase base = parseBaseType();
        ScriptExprPtr initial;
        const int32_t line = peek().Line;
        if (accept("=")) {
            // An initial value needs a single name without bounds, which is why the loop below can
            // move it into the first statement.
            if (names.size() != 1 || !names[0].Bounds.empty())
                fail(Errors::Syntax);
            initial = ScriptExpressions::ConvertTo(parseExpression(), {base, names[0].Rank},
                                                   int32_t(Errors::IncompatibleAssignment), line);
        }
        for (Declared& declared : names) {
            auto statement = std::make_unique<Stmt::Declare>(declared.Name->Line);
            statement->Type = {base, declared.Rank};
            // Declared after its bounds and initial value were parsed, so "Dim x As Integer = x"
            // does not find the new x.
            statement->Slot = declare(*declared.Name, statement->Type);
            statement->Initial = std::move(initial);
            statement->Bounds = std::move(declared.Bounds);
            into.Statements.push_back(std::move(statement));
        }
    } while (accept(","));
}

ScriptStmtPtr ScriptParser::parseRedim() {
    auto statement = std::make_unique<Stmt::Redimension>(next().Line);
    const ScriptToken& name = expectName();
    const Local* local = findLocal(name.Key);
    if (!local)
        fail(Errors::UndefinedIdentifier, name.Line);
    if (!local->Type.IsArray())
        fail(Errors::NotAnArray, name.Line);
    statement->Array = ScriptExpressions::Local(local->Slot, local->Type);
    // The declared type goes along to parseIndices, as the rank is part of the static type and
    // Redim does not change it.
    statement->Bounds = parseIndices(local->Type);
    return statement;
}

ScriptExprPtr ScriptParser::parseCondition() {
    const int32_t line = peek().Line;
    return ScriptExpressions::ConvertTo(parseExpression(), {ScriptBase::Boolean, 0},
                                        int32_t(Errors::TypeMismatch), line);
}

// Leaves one branch for each condition, in the same order, plus a last one without a condition
// when there is an Else.
ScriptStmtPtr ScriptParser::parseIf() {
    auto statement = std::make_unique<Stmt::If>(next().Line);
    statement->Conditions.push_back(parseCondition());
    expect("then");
    // Something after "Then" on the same line makes it the one-line form, which has no "End If".
    // Its parts are single statements read by parseStatement, so in "If a Then If b Then x = 1
    // Else x = 2" the Else goes to the inner If.
    if (!atStatementEnd()) {
        // One line: If condition Then statement [Else statement]
        ScriptBlock& then = statement->Branches.emplace_back();
        state_.Scopes.emplace_back();
        parseStatement(then);
        // Keeps a name declared after Then out of the Else part, as two separate blocks would.
        state_.Scopes.back().clear();
        if (accept("else"))
            parseStatement(statement->Branches.emplace_back());
        state_.Scopes.pop_back();
        return statement;
    }
    for (;;) {
        parseBlock(statement->Branches.emplace_back(), {"elseif", "else", "end"});
        if (accept("elseif")) {
            statement->Conditions.push_back(parseCondition());
            expect("then");
            continue;
        }
        if (accept("else"))
            parseBlock(statement->Branches.emplace_back(), {"end"});
        break;
    }
    expect("end");
    expect("if");
    return statement;
}

// Checks types while parsing, so that a test has the subject's type or is a number compared with a
// number.
ScriptStmtPtr ScriptParser::parseSelect() {
    auto statement = std::make_unique<Stmt::Select>(next().Line);
    expect("case");
    const int32_t line = peek().Line;
    statement->Subject = parseExpression();
    const ScriptType subject = statement->Subject->Type;
    if (subject.IsArray() || subject.Base == ScriptBase::Nothing)
        fail(Errors::SelectCaseType, line);
    expectLineEnd();
    skipNewlines();
    auto value = [&] {
        const int32_t at = peek().Line;
        ScriptExprPtr e = parseExpression();
        if (e->Type.IsArray())
            fail(Errors::ArrayInExpression, at);
        if (e->Type != subject && !(e->Type.IsNumber() && subject.IsNumber()))
            fail(Errors::TypeMismatch, at);
        return e;
    };
    bool sawElse = false;
    while (!peek().Is("end")) {
        // "Case Else" must come last; another Case after it is a syntax error.
        if (sawElse)
            fail(Errors::Syntax);
        expect("case");
        Stmt::Select::Case& c = statement->Cases.emplace_back();
        if (accept("else")) {
            sawElse = true;
        } else {
            do {
                Stmt::Select::Test& test = c.Tests.emplace_back();
                if (accept("is")) {
                    // The order must match ScriptBinaryOp from Equal on, because the position is
                    // added to it below: "<=" is at 4 and gives Equal + 4.
                    static const char* const kRelations[] = {"=", "<>", "<", ">", "<=", ">="};
                    const auto relation = std::find_if(std::begin(kRelations), std::end(kRelations),
                                                       [&](const char* r) { return peek().Is(r); });
                    if (relation == std::end(kRelations))
                        fail(Errors::Syntax);
                    test.Kind = Stmt::Select::Test::Kinds::Relation;
                    test.Relation = int(ScriptBinaryOp::Equal) + int(relation - kRelations);
                    // Booleans have no order, so only the first two relations, "=" and "<>", are
                    // allowed; a range is refused below for the same reason.
                    if (subject.Base == ScriptBase::Boolean && relation - kRelations > 1)
                        fail(Errors::UndefinedOperator);
                    next();
                    test.Low = value();
                } else {
                    test.Low = value();
                    if (accept("to")) {
                        if (subject.Base == ScriptBase::Boolean)
                            fail(Errors::UndefinedOperator);
                        test.Kind = Stmt::Select::Test::Kinds::Range;
                        test.High = value();
                    }
                }
            } while (accept(","));
        }
        expectLineEnd();
        parseBlock(c.Body, {"case", "end"});
    }
    expect("end");
    expect("select");
    return statement;
}

// The counter must be a numeric local that is already declared; For does not declare it.
ScriptStmtPtr ScriptParser::parseFor() {
    auto statement = std::make_unique<Stmt::For>(next().Line);
    const ScriptToken& name = expectName();
    const Local* counter = findLocal(name.Key);
    if (!counter)
        fail(Errors::UndefinedIdentifier, name.Line);
    if (!counter->Type.IsNumber())
        fail(Errors::TypeMismatch, name.Line);
    statement->Slot = counter->Slot;
    const ScriptType type = counter->Type;
    // Start, limit and step are converted to the counter's type, so the loop works in one type.
    auto number = [&] {
        const int32_t line = peek().Line;
        return ScriptExpressions::ConvertTo(parseExpression(), type, int32_t(Errors::TypeMismatch),
                                            line);
    };
    expect("=");
    statement->Start = number();
    expect("to");
    statement->Limit = number();
    // Step stays null when it is not written.
    if (accept("step"))
        statement->Step = number();
    expectLineEnd();
    // Open just while the body is parsed, which is what lets parseExit check an "Exit For".
    state_.Loops.push_back(ScriptFlow::ExitFor);
    parseBlock(statement->Body, {"next"});
    state_.Loops.pop_back();
    expect("next");
    // The name after "Next" is optional but must be this loop's counter. Keys are compared, so
    // "Next I" closes "For i".
    if (!atStatementEnd() && expectName().Key != name.Key)
        fail(Errors::Syntax);
    return statement;
}

// Covers While ... Wend and Do ... Loop. A Do may have its condition at the top or at the bottom,
// or none at all, in which case it runs until something leaves it.
ScriptStmtPtr ScriptParser::parseLoop() {
    auto statement = std::make_unique<Stmt::Loop>(peek().Line);
    const bool isWhile = next().Is("while");
    if (isWhile) {
        statement->Before = parseCondition();
    } else if (peek().Is("while") || peek().Is("until")) {
        statement->Until = next().Is("until");
        statement->Before = parseCondition();
    }
    expectLineEnd();
    statement->ExitKind = isWhile ? ScriptFlow::ExitWhile : ScriptFlow::ExitDo;
    state_.Loops.push_back(statement->ExitKind);
    parseBlock(statement->Body, {isWhile ? "wend" : "loop"});
    state_.Loops.pop_back();
    // The closing word's line is kept because a condition after "Loop" stands there and not on the
    // line of the Do.
    statement->AfterLine = next().Line;
    if (!isWhile && (peek().Is("while") || peek().Is("until"))) {
        // One Until flag serves both places, so a second condition is a syntax error.
        if (statement->Before)
            fail(Errors::Syntax);
        statement->Until = next().Is("until");
        statement->After = parseCondition();
    }
    return statement;
}

ScriptStmtPtr ScriptParser::parseExit() {
    const int32_t line = next().Line;
    const auto& loops = state_.Loops;
    // A bare Exit leaves the innermost loop, or the method when no loop is open.
    ScriptFlow kind = loops.empty() ? ScriptFlow::ExitMethod : loops.back();
    if (!atStatementEnd()) {
        const ScriptToken& what = next();
        // The main code has no result and so counts as a Sub: "Exit Sub" is valid there.
        const bool isFunction = state_.Method->Result.Base != ScriptBase::Nothing;
        if (what.Is("for") || what.Is("while") || what.Is("do")) {
            kind = what.Is("for")     ? ScriptFlow::ExitFor
                   : what.Is("while") ? ScriptFlow::ExitWhile
                                      : ScriptFlow::ExitDo;
            // The loop need not be the innermost one. "Exit For" inside a Do inside a For is
            // valid; ScriptBlock passes its flow on outwards. "Do While" counts as a Do, not as a
            // While.
            if (std::find(loops.begin(), loops.end(), kind) == loops.end())
                fail(Errors::Syntax, line);
        } else if ((what.Is("sub") && !isFunction) || (what.Is("function") && isFunction)) {
            kind = ScriptFlow::ExitMethod;
        } else {
            fail(Errors::Syntax, line);
        }
    }
    return std::make_unique<Stmt::Exit>(line, kind);
}

// A Function must return a value and a Sub must not; the value is converted to the declared result
// type.
ScriptStmtPtr ScriptParser::parseReturn() {
    auto statement = std::make_unique<Stmt::Return>(next().Line);
    const ScriptType result = state_.Method->Result;
    if (atStatementEnd()) {
        if (result.Base != ScriptBase::Nothing)
            fail(Errors::Syntax);
        return statement;
    }
    if (result.Base == ScriptBase::Nothing)
        fail(Errors::ReturnValueFromSub);
    const int32_t line = peek().Line;
    statement->Value = ScriptExpressions::ConvertTo(parseExpression(), result,
                                                    int32_t(Errors::TypeMismatch), line);
    return statement;
}

// A local comes first, then a context property that is being assigned to, then a call. A local
// therefore hides a property or method of the same name.
ScriptStmtPtr ScriptParser::parseNameStatement() {
    const ScriptToken& name = peek();
    const int32_t line = name.Line;
    // name still refers to this first token after parseName, so these words do not get past the
    // reserved-word test below.
    if (name.Is("self") || name.Is("me") || name.Is("super"))
        parseName();
    if (isReserved(name.Key))
        fail(Errors::Syntax);
    if (const Local* local = findLocal(name.Key)) {
        next();
        std::unique_ptr<ScriptTarget> target = ScriptExpressions::Local(local->Slot, local->Type);
        if (peek().Is("(")) {
            if (!local->Type.IsArray())
                fail(Errors::NotAnArray);
            target = ScriptExpressions::Element(std::move(target), parseIndices(local->Type));
        }
        return assignment(std::move(target), line);
    }
    const auto property = contextProperties_.find(name.Key);
    // Needs the "=" right behind the name; without it the name is handled as a call. A match also
    // means that context_ is set, as the map is empty otherwise.
    if (property != contextProperties_.end() && peek(1).Is("=")) {
        next();
        const ScriptType type{context_->ScriptProperties()[property->second].Type, 0};
        return assignment(ScriptExpressions::ContextProperty(property->second, type), line);
    }
    auto statement = std::make_unique<Stmt::Evaluate>(line);
    statement->Expression = parseCall(next(), true);
    return statement;
}

// Picks the cheapest statement that can store the value: appending in place, building the text in
// place, or a plain assignment.
ScriptStmtPtr ScriptParser::assignment(std::unique_ptr<ScriptTarget> target, int32_t line) {
    expect("=");
    ScriptExprPtr value = ScriptExpressions::ConvertTo(
        parseExpression(), target->Type, int32_t(Errors::IncompatibleAssignment), line);
    // LocalSlot is -1 for a target that is not a plain local, such as an array element, and those
    // skip the append form.
    const int32_t slot = target->LocalSlot();
    if (slot >= 0 && target->Type == ScriptType{ScriptBase::String, 0}) {
        auto append = std::make_unique<Stmt::Append>(line);
        append->Slot = slot;
        // On success the statement needs just the slot and the pieces, and target is dropped;
        // otherwise value is stored by one of the forms below.
        if (ScriptExpressions::TakeAppendedPieces(value, slot, append->Pieces))
            return append;
    }
    if (value->BuildsText())
        return store<Stmt::AssignText>(std::move(target), std::move(value), line);
    return store<Stmt::Assign>(std::move(target), std::move(value), line);
}
