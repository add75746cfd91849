/*
 * Tests for loading and saving CXmlDocument files through the layer that turns bytes into text,
 * and for the encoding helpers it uses. Each test works in its own temporary folder. It writes or
 * saves bytes there, then compares the text, the mark flags from getDocFlags and the notes in
 * getResult. The notes name the encoding, the byte and wide lengths, and any detection, removed
 * zero bytes or lost characters. The last tests check the code page lookup by name, the search for
 * a declared encoding and the UTF-8 check on their own.
 */
#include "xml/XmlDocument.h"
#include "xml/XmlEncoding.h"
#include "xml/XmlTextFile.h"
#include "files/tests/TestFolderName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class XmlTextFileTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test's folder name, so separate runs and
    // separate tests do not share files. Anything left from an earlier run is removed first.
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / ("xml_text_file_test." + std::to_string(::getpid()) + "." + TestFolderName());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes unchanged in binary mode and returns the wide path that load and save take.
    // The temporary stream closes at the end of the statement, before the path is used.
    std::wstring write(const std::string& bytes, const char* name = "doc.xml") {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return (m_dir / name).wstring();
    }
    std::string read(const std::wstring& path) {
        std::ifstream in(fs::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

// One load case. parses is the return value of load, text is the expected getDoc (null skips that
// check), result holds the expected notes and flags the expected mark bits.
struct LoadCase {
    const char* name;
    std::string bytes;
    bool parses;
    const wchar_t* text;
    const wchar_t* result;
    unsigned flags;
};

// Lengths in the notes count the bytes after the mark, then the wide characters; a UTF-16 file
// reports only its unit count, plus "endian swap" when it is big endian. Text that starts with '<'
// is read as UTF-8 without detection. Other undeclared text goes through the UTF-8 check and falls
// back to ANSI when the check fails, which turns the two bytes into U+FFFD twice. A declared
// UTF-32 is read as UTF-8 and keeps its name in the notes. A zero byte is dropped and counted.
const LoadCase kLoadCases[] = {
    {"empty", "", false, L"", L"ANSI 0 length  Empty document", 0},
    {"plain_utf8", "<a/>", true, L"<a/>", L"UTF-8 length 4 to 4 wide chars ", 0},
    {"blank_then_utf8", " <a>\xe4\xb8\xad</a>", true, L" <a>\u4e2d</a>",
     L"UTF-8 length 11 (used UTF-8 detection) to 9 wide chars ", 0},
    {"blank_then_gb2312_bytes", " <a>\xb0\xa1</a>", true, L" <a>\ufffd\ufffd</a>",
     L"ANSI length 10 (used UTF-8 detection) to 10 wide chars ", 0},
    {"declared_gb2312", "<?xml version=\"1.0\" encoding=\"gb2312\"?><a>\xd6\xd0</a>", true,
     L"<?xml version=\"1.0\" encoding=\"gb2312\"?><a>\u4e2d</a>", L"gb2312 length 48 to 47 wide chars ", 0},
    {"declared_utf32_reads_as_utf8", "<?xml version=\"1.0\" encoding=\"UTF-32\"?><a>\xe4\xb8\xad</a>", true,
     L"<?xml version=\"1.0\" encoding=\"UTF-32\"?><a>\u4e2d</a>", L"UTF-32 length 49 to 47 wide chars ", 0},
    {"utf8_mark", "\xef\xbb\xbf<a>\xe4\xb8\xad</a>", true, L"<a>\u4e2d</a>", L"UTF-8 BOM + length 10 to 8 wide chars ",
     CXmlDocument::kUtf8Mark},
    {"utf16le_mark", std::string("\xff\xfe<\0a\0/\0>\0", 10), true, L"<a/>", L"UTF-16LE BOM + length 4 ",
     CXmlDocument::kUtf16LeMark},
    {"utf16be_mark", std::string("\xfe\xff\0<\0a\0/\0>", 10), true, L"<a/>", L"UTF-16BE BOM + length 4 endian swap ",
     CXmlDocument::kUtf16BeMark},
    {"utf16le_surrogate_pair", std::string("\xff\xfe<\0a\0>\0\x3d\xd8\x00\xde<\0/\0a\0>\0", 20), true,
     L"<a>\U0001F600</a>", L"UTF-16LE BOM + length 9 ", CXmlDocument::kUtf16LeMark},
    {"zero_byte", std::string("<a>x\0y</a>", 10), true, L"<a>xy</a>",
     L"UTF-8 length 10 (1 nulls removed) to 9 wide chars ", 0},
    {"mark_only", "\xef\xbb\xbf", false, L"", L"UTF-8 BOM + 0 length  Empty document", CXmlDocument::kUtf8Mark},
    {"html_meta",
     "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=ISO-8859-1\">"
     "</head><body>\xe9</body></html>",
     false, nullptr,
     L"ISO-8859-1 length 112 to 112 wide chars  End tag 'head' at offset 84 does not match "
     L"start tag 'meta' at offset 12",
     0},
};

class XmlLoadTest : public XmlTextFileTest, public ::testing::WithParamInterface<LoadCase> {};

// text is compared only when the case gives one. The html case checks its body in a separate test.
TEST_P(XmlLoadTest, DetectsEncodingAndNotes) {
    const LoadCase& c = GetParam();
    CXmlDocument doc;
    EXPECT_EQ(doc.load(write(c.bytes)), c.parses);
    if (c.text != nullptr) {
        EXPECT_EQ(doc.getDoc(), c.text);
    }
    EXPECT_EQ(doc.getResult(), c.result);
    EXPECT_EQ(doc.getDocFlags(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The meta charset decides how the byte after <body> is read, even though the page fails to parse
// as XML.
TEST_F(XmlTextFileTest, HtmlMetaCharsetDecidesEncoding) {
    CXmlDocument doc;
    doc.load(
        write("<html><head><meta http-equiv=\"content-type\" "
              "content=\"text/html; charset=ISO-8859-1\"></head><body>\xe9</body></html>"));
    EXPECT_NE(doc.getDoc().find(L"<body>\u00e9</body>"), std::wstring::npos);
}

// A failed open replaces the earlier document with an empty one, and the result holds the system's
// error text.
TEST_F(XmlTextFileTest, MissingFileLeavesEmptyDocumentWithSystemMessage) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<old/>"));
    EXPECT_FALSE(doc.load((m_dir / "missing.xml").wstring()));
    EXPECT_EQ(doc.getResult(), L"No such file or directory");
    EXPECT_EQ(doc.getDoc(), L"");
    EXPECT_FALSE(doc.findElem());
}

// 67 wide characters become 69 bytes, because the one CJK character takes three bytes in UTF-8; no
// mark is written.
TEST_F(XmlTextFileTest, SavesWriterDocumentAsUtf8WithoutMark) {
    CXmlDocument doc;
    doc.setDoc(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    ASSERT_TRUE(doc.addElem(L"root"));
    ASSERT_TRUE(doc.addElem(L"k", L"\u4e2d", CXmlDocument::kAddChild));
    const std::wstring path = (m_dir / "out.xml").wstring();
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(read(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<root>\r\n<k>\xe4\xb8\xad</k>\r\n</root>\r\n");
    EXPECT_EQ(doc.getResult(), L"UTF-8 length 69 from wide length 67 ");
}

// load records each file's mark in the document flags and save writes it back, so UTF-8, UTF-16LE
// and UTF-16BE files come back byte for byte.
TEST_F(XmlTextFileTest, SaveKeepsTheMarkTheFileHad) {
    for (const std::string& bytes :
         {std::string("\xef\xbb\xbf<a>\xe4\xb8\xad</a>"), std::string("\xff\xfe<\0a\0/\0>\0", 10),
          std::string("\xfe\xff\0<\0a\0/\0>", 10)}) {
        const std::wstring path = write(bytes);
        CXmlDocument doc;
        ASSERT_TRUE(doc.load(path));
        ASSERT_TRUE(doc.save(path));
        EXPECT_EQ(read(path), bytes);
    }
}

// A character the declared code page lacks is written as '?', and the notes end with the loss
// message. The lengths in between are not checked.
TEST_F(XmlTextFileTest, SaveInDeclaredCodePageReportsLostCharacters) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\u00e9\u4e2d</a>"));
    const std::wstring path = (m_dir / "latin.xml").wstring();
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(read(path), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\xe9?</a>");
    const std::wstring& result = doc.getResult();
    EXPECT_EQ(result.rfind(L"iso-8859-1 length ", 0), 0u) << result;
    EXPECT_EQ(result.substr(result.size() - 28), L"(chars lost in conversion!) ");
}

// A document that declares UTF-16 but has no mark flag is saved as UTF-16 little endian with its
// mark, and load then reports that mark in the flags.
TEST_F(XmlTextFileTest, SaveDocumentDeclaringUtf16WritesMarkedUtf16) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u4e2d</a>"));
    const std::wstring path = (m_dir / "wide.xml").wstring();
    ASSERT_TRUE(doc.save(path));
    CXmlDocument back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.getDoc(), doc.getDoc());
    EXPECT_EQ(back.getDocFlags(), CXmlDocument::kUtf16LeMark);
}

// Mode 0444 makes the file read-only, so save fails and the old bytes must remain. Saving into
// folders that do not exist fails too. The loop checks that neither failed save left any other
// file in the folder.
TEST_F(XmlTextFileTest, FailedSaveKeepsTheOldFile) {
    const std::wstring path = write("<old/>");
    ::chmod(fs::path(path).c_str(), 0444);
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<new/>"));
    EXPECT_FALSE(doc.save(path));
    EXPECT_EQ(read(path), "<old/>");
    EXPECT_FALSE(doc.save((m_dir / "no" / "such" / "folder.xml").wstring()));
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename(), "doc.xml");
    }
}

struct CodePageCase {
    const wchar_t* name;
    unsigned codePage;
};

class CodePageTest : public ::testing::TestWithParam<CodePageCase> {};

// Names match without regard to case. An empty or unknown name gives 0, and UTF-32 names give
// kUtf32PseudoCodePage.
TEST_P(CodePageTest, LooksUpNameWithoutCase) {
    EXPECT_EQ(CodePageFromEncodingName(GetParam().name), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodePageTest,
                         ::testing::Values(CodePageCase{L"", 0}, CodePageCase{L"GB2312", 936},
                                           CodePageCase{L"gbk", 936}, CodePageCase{L"UTF-8", 65001},
                                           CodePageCase{L"Shift_JIS", 932}, CodePageCase{L"iso-8859-1", 28591},
                                           CodePageCase{L"x-mac-ce", 10029}, CodePageCase{L"ebcdic-cp-us", 37},
                                           CodePageCase{L"utf-32be", kUtf32PseudoCodePage},
                                           CodePageCase{L"UTF-16", 1200}, CodePageCase{L"unknown-name", 0},
                                           CodePageCase{L"Windows-1252", 1252}),
                         [](const auto& info) {
                             // gtest test names allow only letters, digits and underscores. So '-'
                             // becomes '_', the empty name becomes "NoName", and the other ASCII
                             // characters are narrowed one by one.
                             std::string name = info.param.name[0] == L'\0' ? "NoName" : "";
                             for (const wchar_t* c = info.param.name; *c != L'\0'; ++c)
                                 name += *c == L'-' ? '_' : static_cast<char>(*c);
                             return name;
                         });

// An encoding counts only from the first declaration, written '<?xml' in either case, placed
// before the first element; comments may come before it. A meta charset found after </head> is
// ignored. Blanks around the '=' after charset are allowed.
TEST(XmlEncoding, DeclarationMustComeBeforeTheFirstElement) {
    EXPECT_EQ(FindDeclaredEncoding(L"<?xml version='1.0' encoding='big5'?><a/>"), L"big5");
    EXPECT_EQ(FindDeclaredEncoding(L"<!-- c --><?XML encoding=\"koi8-r\"?><a/>"), L"koi8-r");
    EXPECT_EQ(FindDeclaredEncoding(L"<a/><?xml encoding='big5'?>"), L"");
    EXPECT_EQ(FindDeclaredEncoding(L"<?xml version='1.0'?><?xml encoding='big5'?><a/>"), L"");
    EXPECT_EQ(FindDeclaredEncoding(L"<html><head></head><meta http-equiv='Content-Type' "
                                   L"content='text/html; charset=big5'></html>"),
              L"");
    EXPECT_EQ(FindDeclaredEncoding(L"<html><meta http-equiv='Content-Type' "
                                   L"content='text/html;charset = big5'></html>"),
              L"big5");
}

// Plain ASCII and well-formed multibyte sequences pass the check. A stray continuation byte, a
// sequence cut off at the end and a five-byte lead all fail. In the last case the 0xFF after the
// zero byte is not rejected.
TEST(XmlEncoding, Utf8Test) {
    EXPECT_TRUE(LooksLikeUtf8("plain"));
    EXPECT_TRUE(LooksLikeUtf8("\xe4\xb8\xad\xf0\x9f\x98\x80"));
    EXPECT_FALSE(LooksLikeUtf8("\xb0\xa1<"));
    EXPECT_FALSE(LooksLikeUtf8("\xe4\xb8"));
    EXPECT_FALSE(LooksLikeUtf8("\xf8\x80\x80\x80\x80"));
    EXPECT_TRUE(LooksLikeUtf8(std::string_view("ok\0\xff", 4)));
}

}  // namespace
