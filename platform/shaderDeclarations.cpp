// SPDX-License-Identifier: MIT
// shaderDeclarations.cpp -- a token scanner for the top-level declarations of a GLSL source
#include "platform/shaderDeclarations.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace {

// Struct definitions nested deeper than this are skipped: GLSL never needs more, and it keeps the
// recursion shallow whatever the text.
constexpr int kMaxStructNesting = 8;

enum class TokenKind { Identifier, Number, Symbol };

struct Token {
    TokenKind kind;
    std::string text;
};

bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Splits source into identifiers, numbers and one-character symbols. Comments and preprocessor
// lines (with their backslash continuations) are dropped.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> tokens;
    const size_t n = s.size();
    size_t i = 0;
    bool lineStart = true;
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            if (std::find(s.begin() + i, s.begin() + stop, '\n') != s.begin() + stop)
                lineStart = true;
            i = stop;
        } else if (c == '#' && lineStart) {
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n')
                    ++i; // a continued line belongs to the directive
                else if (s[i] == '\\' && i + 2 < n && s[i + 1] == '\r' && s[i + 2] == '\n')
                    i += 2;
                ++i;
            }
        } else if (isIdentifierStart(c)) {
            const size_t start = i;
            while (i < n && isIdentifierChar(s[i]))
                ++i;
            tokens.push_back({TokenKind::Identifier, s.substr(start, i - start)});
            lineStart = false;
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) {
            const size_t start = i;
            while (i < n &&
                   (isIdentifierChar(s[i]) || s[i] == '.' ||
                    ((s[i] == '+' || s[i] == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
                ++i;
            tokens.push_back({TokenKind::Number, s.substr(start, i - start)});
            lineStart = false;
        } else {
            tokens.push_back({TokenKind::Symbol, std::string(1, c)});
            lineStart = false;
            ++i;
        }
    }
    return tokens;
}

// A decimal, octal or hexadecimal integer literal (with an optional u suffix) within
// [0, kMaxGlslArraySize], or -1.
int parseArraySize(std::string text) {
    if (!text.empty() && (text.back() == 'u' || text.back() == 'U'))
        text.pop_back();
    if (text.empty() || text.size() > 12)
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || value < 0 || value > kMaxGlslArraySize)
        return -1;
    return static_cast<int>(value);
}

bool isIgnoredQualifier(const std::string& word) {
    static const char* const kQualifiers[] = {
        "const",  "varying",       "invariant", "centroid", "in",   "out",     "inout",  "flat",
        "smooth", "noperspective", "highp",     "mediump",  "lowp", "precise", "sample", "patch"};
    for (const char* q : kQualifiers)
        if (word == q)
            return true;
    return false;
}

class Scanner {
  public:
    explicit Scanner(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    GlslDeclarations run() {
        while (pos_ < t_.size())
            topLevelStatement();
        return std::move(out_);
    }

  private:
    std::vector<Token> t_;
    size_t pos_ = 0;
    GlslDeclarations out_;
    std::unordered_map<std::string, int> constants_;   // top-level `const int` values, first wins
    std::unordered_map<std::string, int> structIndex_; // named structs: the latest definition

    bool atEnd() const { return pos_ >= t_.size(); }
    bool atSymbol(char c) const {
        return !atEnd() && t_[pos_].kind == TokenKind::Symbol && t_[pos_].text[0] == c;
    }
    bool atIdentifier() const { return !atEnd() && t_[pos_].kind == TokenKind::Identifier; }
    bool atWord(const char* word) const { return atIdentifier() && t_[pos_].text == word; }

    // At `open`: consumes through its matching `close`, or to the end.
    void skipBalanced(char open, char close) {
        int depth = 0;
        while (!atEnd()) {
            if (atSymbol(open))
                ++depth;
            else if (atSymbol(close) && --depth == 0) {
                ++pos_;
                return;
            }
            ++pos_;
        }
    }

    // Skips a bracketed group if one starts here; returns whether it did.
    bool skipGroup() {
        if (atSymbol('{'))
            skipBalanced('{', '}');
        else if (atSymbol('('))
            skipBalanced('(', ')');
        else if (atSymbol('['))
            skipBalanced('[', ']');
        else
            return false;
        return true;
    }

    // Consumes up to and including the next `;` outside brackets.
    void skipStatement() { skipThroughSemicolon(false); }

    // Inside a struct: up to and including the next `;`, or up to (not through) its closing `}`.
    void skipMember() { skipThroughSemicolon(true); }

    void skipThroughSemicolon(bool stopAtClosingBrace) {
        while (!atEnd() && !(stopAtClosingBrace && atSymbol('}'))) {
            if (skipGroup())
                continue;
            if (atSymbol(';')) {
                ++pos_;
                return;
            }
            ++pos_;
        }
    }

    // After `=`: up to (not through) the `,` or `;` that ends the initialiser.
    void skipInitializer() {
        while (!atEnd() && !atSymbol(',') && !atSymbol(';') && !atSymbol('}')) {
            if (!skipGroup())
                ++pos_;
        }
    }

    // Lookups by name go through maps: a scan of every earlier struct or constant per lookup
    // would make a long source quadratic.
    int findStruct(const std::string& name) const {
        const auto found = structIndex_.find(name);
        return found == structIndex_.end() ? -1 : found->second;
    }

    int findConstant(const std::string& name) const {
        const auto found = constants_.find(name);
        return found == constants_.end() ? -1 : found->second;
    }

    // At `[`: one or more array suffixes. Arrays of arrays are not read: their size is unreadable.
    void readArraySuffixes(GlslVariable& v) {
        int suffixes = 0;
        int size = -1;
        while (atSymbol('[')) {
            const size_t open = pos_;
            skipBalanced('[', ']');
            ++suffixes;
            if (pos_ == open + 3) { // "[ token ]"
                const Token& inside = t_[open + 1];
                if (inside.kind == TokenKind::Number)
                    size = parseArraySize(inside.text);
                else if (inside.kind == TokenKind::Identifier)
                    size = findConstant(inside.text);
            }
        }
        v.isArray = true;
        v.arraySize = (suffixes == 1 && size > 0) ? size : 0;
    }

    // A type: a struct definition or a type name. False when none starts here.
    bool readType(GlslVariable& type, int nesting) {
        if (atWord("struct")) {
            ++pos_;
            if (atIdentifier()) {
                type.type = t_[pos_].text;
                ++pos_;
            }
            type.structIndex = atSymbol('{') ? readStructBody(type.type, nesting) : -1;
            if (type.structIndex < 0 && !type.type.empty())
                type.structIndex = findStruct(type.type);
            return true;
        }
        if (!atIdentifier())
            return false;
        type.type = t_[pos_].text;
        type.structIndex = findStruct(type.type);
        ++pos_;
        return true;
    }

    // At `{` of a struct definition: reads its members, returns its index (or -1 if too deep).
    int readStructBody(const std::string& name, int nesting) {
        if (nesting >= kMaxStructNesting) {
            skipBalanced('{', '}');
            return -1;
        }
        ++pos_;
        GlslStruct s;
        s.name = name;
        while (!atEnd()) {
            if (atSymbol('}')) {
                ++pos_;
                break;
            }
            readMember(s, nesting);
        }
        const int index = static_cast<int>(out_.structs.size());
        if (!name.empty())
            structIndex_[name] = index;
        out_.structs.push_back(std::move(s));
        return index;
    }

    // One member statement of a struct: `type a, b[2];`.
    void readMember(GlslStruct& s, int nesting) {
        while (atIdentifier() && isIgnoredQualifier(t_[pos_].text))
            ++pos_;
        GlslVariable base;
        if (!readType(base, nesting + 1)) {
            if (!atSymbol('}'))
                ++pos_;
            skipMember();
            return;
        }
        if (atSymbol('['))
            readArraySuffixes(base);
        while (atIdentifier()) {
            GlslVariable member = base;
            member.name = t_[pos_].text;
            ++pos_;
            if (atSymbol('['))
                readArraySuffixes(member);
            s.members.push_back(std::move(member));
            if (!atSymbol(','))
                break;
            ++pos_;
        }
        skipMember();
    }

    void topLevelStatement() {
        if (!atIdentifier()) {
            if (!skipGroup())
                ++pos_; // `;`, a stray symbol or number
            return;
        }
        if (atWord("precision")) {
            skipStatement();
            return;
        }
        bool hasStorage = false, isConst = false;
        GlslStorage storage = GlslStorage::Uniform;
        while (atIdentifier()) {
            const std::string& word = t_[pos_].text;
            if (word == "uniform" || word == "attribute") {
                hasStorage = true;
                storage = word == "uniform" ? GlslStorage::Uniform : GlslStorage::Attribute;
            } else if (word == "layout") {
                ++pos_;
                if (atSymbol('('))
                    skipBalanced('(', ')');
                continue;
            } else if (word == "const") {
                isConst = true;
            } else if (!isIgnoredQualifier(word)) {
                break;
            }
            ++pos_;
        }
        const bool isStructType = atWord("struct");
        GlslVariable base;
        if (!readType(base, 0)) {
            skipStatement();
            return;
        }
        if (!isStructType && atSymbol('{')) { // an interface block: not a parameter
            skipStatement();
            return;
        }
        if (atSymbol('['))
            readArraySuffixes(base);
        readDeclarators(base, hasStorage, storage, isConst);
    }

    // The names after a type: `a, b[2] = ..., c;`, or a function's name and parameters.
    void readDeclarators(const GlslVariable& base, bool hasStorage, GlslStorage storage,
                         bool isConst) {
        while (atIdentifier()) {
            GlslVariable v = base;
            v.name = t_[pos_].text;
            ++pos_;
            if (atSymbol('(')) { // a function prototype or definition
                skipBalanced('(', ')');
                if (atSymbol('{'))
                    skipBalanced('{', '}');
                else
                    skipStatement();
                return;
            }
            if (atSymbol('['))
                readArraySuffixes(v);
            if (atSymbol('=')) {
                ++pos_;
                const bool integer = base.type == "int" || base.type == "uint";
                if (isConst && integer && !v.isArray && !atEnd() &&
                    t_[pos_].kind == TokenKind::Number && pos_ + 1 < t_.size() &&
                    t_[pos_ + 1].kind == TokenKind::Symbol &&
                    (t_[pos_ + 1].text[0] == ',' || t_[pos_ + 1].text[0] == ';'))
                    constants_.emplace(v.name, parseArraySize(t_[pos_].text));
                skipInitializer();
            }
            if (hasStorage)
                out_.declarations.push_back({storage, std::move(v)});
            if (!atSymbol(','))
                break;
            ++pos_;
        }
        skipStatement();
    }
};

} // namespace

GlslDeclarations scanDeclarations(const std::string& source) {
    return Scanner(tokenize(source)).run();
}
