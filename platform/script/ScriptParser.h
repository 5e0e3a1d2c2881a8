// Parses tokens into the typed node tree of a program in one pass, after a first pass that
// collects the headers of the Subs and Functions so that calls may come before definitions.
// Names are bound here: variables to frame slots, calls to methods, the context's members to
// their indices. The first error raises ScriptCompileError with its number and line.
#pragma once

#include "platform/script/ScriptBuiltins.h"
#include "platform/script/ScriptLexer.h"
#include "platform/script/ScriptNodes.h"
#include "platform/script/SorelScriptErrors.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class iScriptContext;

struct ScriptProgram {
    std::vector<std::unique_ptr<ScriptMethodBody>> Methods;
    ScriptMethodBody Main;
};

class ScriptParser {
public:
    // Deeper nesting of expressions and blocks is refused with the parser-overflow error.
    static constexpr int kMaxNesting = 100;

    // context may be null; expressionOnly offers no variables, no methods and only the math
    // built-ins.
    ScriptParser(std::vector<ScriptToken> tokens, const iScriptContext* context,
                 bool expressionOnly);

    std::unique_ptr<ScriptProgram> ParseProgram();
    // One expression and nothing after it, as a Double.
    ScriptExprPtr ParseLoneExpression();

private:
    struct Local {
        int32_t Slot;
        ScriptType Type;
    };
    struct MethodState {
        ScriptMethodBody* Method = nullptr;
        std::vector<std::unordered_map<std::string, Local>> Scopes;
        std::vector<ScriptFlow> Loops;
    };
    class Nesting {
    public:
        explicit Nesting(ScriptParser& parser);
        ~Nesting() { --parser_.depth_; }

    private:
        ScriptParser& parser_;
    };

    // Tokens.
    const ScriptToken& peek(size_t ahead = 0) const;
    const ScriptToken& next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool accept(const char* keyOrSymbol);
    void expect(const char* keyOrSymbol);
    const ScriptToken& expectName();
    bool atStatementEnd() const;
    void expectLineEnd();
    void skipNewlines();
    [[noreturn]] void fail(ScriptCompileErrors number) const;
    [[noreturn]] void fail(ScriptCompileErrors number, int32_t line) const;

    // Declarations.
    void collectMethods();
    std::unique_ptr<ScriptMethodBody>
    parseMethodHeader(std::vector<const ScriptToken*>* parameterNames = nullptr);
    ScriptBase parseBaseType();
    void parseMethod();
    int32_t declare(const ScriptToken& name, ScriptType type);
    const Local* findLocal(const std::string& key) const;

    // Statements.
    void parseBlock(ScriptBlock& block, std::initializer_list<const char*> terminators);
    void parseStatement(ScriptBlock& into);
    void parseDim(ScriptBlock& into);
    ScriptStmtPtr parseRedim();
    ScriptStmtPtr parseIf();
    ScriptStmtPtr parseSelect();
    ScriptStmtPtr parseFor();
    ScriptStmtPtr parseLoop();
    ScriptStmtPtr parseExit();
    ScriptStmtPtr parseReturn();
    ScriptStmtPtr parseNameStatement();
    ScriptStmtPtr assignment(std::unique_ptr<ScriptTarget> target, int32_t line);
    ScriptExprPtr parseCondition();

    // Expressions.
    ScriptExprPtr parseExpression();
    ScriptExprPtr parseLogic(int level);
    ScriptExprPtr parseComparison();
    ScriptExprPtr parseAdditive();
    ScriptExprPtr parseMultiplicative();
    ScriptExprPtr parseUnary();
    ScriptExprPtr parsePower();
    ScriptExprPtr parsePrimary();
    ScriptExprPtr parseName();
    std::vector<ScriptExprPtr> parseIndices(const ScriptType& arrayType);
    std::vector<ScriptExprPtr> parseArguments(bool statementForm);
    ScriptExprPtr parseCall(const ScriptToken& name, bool statementForm);
    ScriptExprPtr callMethod(const ScriptMethodBody& method, std::vector<ScriptExprPtr> arguments,
                             int32_t line);
    ScriptExprPtr callContext(const std::vector<size_t>& candidates,
                              std::vector<ScriptExprPtr> arguments, int32_t line);
    ScriptExprPtr callBuiltin(const std::vector<const ScriptBuiltin*>& candidates,
                              std::vector<ScriptExprPtr> arguments, int32_t line);
    ScriptExprPtr passArgument(ScriptExprPtr argument, ScriptType type, bool byRef, int32_t line);

    std::vector<ScriptToken> tokens_;
    size_t pos_ = 0;
    const iScriptContext* context_;
    bool expressionOnly_;
    int depth_ = 0;
    std::unique_ptr<ScriptProgram> program_;
    std::unordered_map<std::string, ScriptMethodBody*> methods_;
    std::unordered_map<std::string, std::vector<size_t>> contextMethods_;
    std::unordered_map<std::string, size_t> contextProperties_;
    std::unordered_map<std::string, std::vector<const ScriptBuiltin*>> builtins_;
    MethodState state_;
};
