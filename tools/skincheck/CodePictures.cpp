/*
 * Finds picture names in C++ source text and hands them to a PictureCheck. Statements splits the
 * text into statements, each with its string literals. CodePictureConstants collects the constants
 * that are assigned a picture path. CheckCodeText checks each literal that is a path or holds a
 * "file='...'" description, then checks "l,t,r,b" literals against the one picture a statement
 * names. CheckCodePictures reads every source file and merges their constants before it checks any
 * file, so a file can use a constant that another file defines.
 */
#include "tools/skincheck/CodePictures.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/uikit/AttributeParser.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// A string literal's text, unescaped only for \" and \\, with the line on which it opens.
struct Literal {
    std::string text;
    int line;
};

// A statement's string literals and the rest of its text.
struct Statement {
    std::vector<Literal> literals;
    // Everything outside literals and comments since the last separator, separators excluded; a
    // wide literal's L prefix stays here, so for kStrip = L"a/b.png"; the code ends in "kStrip =
    // L" and the literal is a/b.png.
    std::string code;
};

// Splits C++ text into statements at ';', '{' and '}' outside literals and
// comments; a literal's escapes are kept as written but for \" and \\.
std::vector<Statement> Statements(const std::string& text) {
    // The first statement starts empty and each separator opens a new one, so text after the last
    // separator still forms a final statement.
    std::vector<Statement> statements(1);
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The inner loop stops on the newline and this counts it; the outer loop's ++i then
            // steps past it, so it is not counted twice.
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        // Character literals are skipped so that a quote or separator inside one, as in '"' or
        // ';', splits nothing.
        if (c == '\'') {
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c == '"') {
            Literal literal{{}, line};
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                    if (text[i] != '"' && text[i] != '\\') literal.text += '\\';
                }
                literal.text += text[i];
            }
            statements.back().literals.push_back(std::move(literal));
            continue;
        }
        if (c == ';' || c == '{' || c == '}') {
            statements.emplace_back();
            continue;
        }
        statements.back().code += c;
    }
    return statements;
}

const std::regex& PicturePath() {
    // Needs at least two segments joined by '/', the first without dots, ending in a picture
    // extension of any case: "skinicons/app_skin.png" matches, but "app.png" and "/skin/a.png" do
    // not.
    static const std::regex path(R"(^[A-Za-z0-9_]+(/[A-Za-z0-9_.-]+)+\.(png|gif|jpg|jpeg|bmp)$)", std::regex::icase);
    return path;
}

const std::regex& PieceText() {
    // Four unsigned integers with commas and optional spaces: "4, 2, 24, 10" matches, "-1,0,2,3"
    // does not.
    static const std::regex piece(R"(^ *\d+ *, *\d+ *, *\d+ *, *\d+ *$)");
    return piece;
}

const std::regex& Description() {
    // Searched inside a literal, from file='...' over any following lowercase name='value' pairs;
    // in bkimage="file='a/b.png' source='0,5,20,15'" it takes file='a/b.png' source='0,5,20,15'.
    static const std::regex description(R"(file='[^']*'( *[a-z]+ *= *'[^']*')*)");
    return description;
}

}  // namespace

PictureConstants CodePictureConstants(const std::string& code) {
    PictureConstants constants;
    // Anchored to the end of the code, so it takes a path assigned to a name, not one passed to a
    // call.
    static const std::regex constant(R"(([A-Za-z_][A-Za-z0-9_]*) *=\s*L?$)");
    for (const Statement& statement : Statements(code)) {
        std::smatch name;
        // Needs exactly one literal in the statement; within one file, a later assignment to the
        // same name overwrites an earlier one.
        if (statement.literals.size() == 1 && std::regex_match(statement.literals[0].text, PicturePath()) &&
            std::regex_search(statement.code, name, constant))
            constants[name[1]] = statement.literals[0].text;
    }
    return constants;
}

void CheckCodeText(const std::string& code, const std::string& where, const PictureConstants& constants,
                   PictureCheck& check, std::vector<std::string>& problems) {
    const std::vector<Statement> statements = Statements(code);
    for (const Statement& statement : statements) {
        std::set<std::string> pictures;
        for (const Literal& literal : statement.literals) {
            const std::string at = where + ":" + std::to_string(literal.line);
            // A literal holding '%' is skipped whole, both as a path and when searching for
            // descriptions.
            if (literal.text.find('%') != std::string::npos) continue;
            if (std::regex_match(literal.text, PicturePath())) {
                // A path from the installation's root names the skin folder
                // first.
                const std::string file = literal.text.rfind("skin/", 0) == 0 ? literal.text.substr(5) : literal.text;
                pictures.insert(file);
                // An empty Rect asks only whether the picture is installed.
                check.checkPiece(win::Utf8ToWide(file), {}, at, problems);
            }
            for (std::sregex_iterator it(literal.text.begin(), literal.text.end(), Description()), end; it != end;
                 ++it) {
                const std::string description = it->str();
                // An empty name (the rest comes from variables) or a path
                // outside the skin folder is not the skin's.
                if (description.rfind("file=''", 0) == 0 || description.find("file='/") == 0) continue;
                check.checkDescription(win::Utf8ToWide(description), at, problems);
            }
        }
        // A constant counts when its name appears as a whole word in the statement's code, e.g.
        // kStrip in return Image(kStrip, L"4,2,24,10", L"4,4,4,4").
        for (const auto& [name, picture] : constants) {
            if (std::regex_search(statement.code, std::regex("\\b" + name + "\\b"))) pictures.insert(picture);
        }
        // Pieces are checked only against an unambiguous picture: a statement that names kStrip
        // and also the literal "skinicons/none.png" holds two pictures, so its "0,0,20,10" is not
        // checked.
        if (pictures.size() != 1) continue;
        for (const Literal& literal : statement.literals) {
            if (!std::regex_match(literal.text, PieceText())) continue;
            const ui::Rect piece = ui::ParseRect(win::Utf8ToWide(literal.text));
            // A rect for which IsEmpty is true is not treated as a piece.
            if (!piece.IsEmpty())
                check.checkPiece(win::Utf8ToWide(*pictures.begin()), piece, where + ":" + std::to_string(literal.line),
                                 problems);
        }
    }
}

int CheckCodePictures(const fs::path& codeFolder, PictureCheck& check, std::vector<std::string>& problems) {
    std::error_code error;
    std::vector<fs::path> files;
    // Iteration stops at the first filesystem error; the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(codeFolder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // A tests folder is visited as an entry but not descended into, wherever it lies in the
        // tree.
        if (it->is_directory() && it->path().filename() == "tests") {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        // Extensions compare case-sensitively.
        if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(it->path());
    }
    // Sorting fixes both the order of the problems and which file's constant wins: map::merge
    // leaves an existing key in place, so for a name defined in two files the file that sorts
    // first keeps it.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    PictureConstants constants;
    for (const fs::path& file : files) {
        // A file that cannot be opened yields empty text but is still counted.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
        constants.merge(CodePictureConstants(texts.back()));
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        CheckCodeText(texts[i], files[i].lexically_relative(codeFolder).string(), constants, check, problems);
    return static_cast<int>(files.size());
}
