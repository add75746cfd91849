/*
 * Tests for CXmlDocument: parsing with error reports, navigation, reading content and attributes,
 * and editing the text in place. Parse cases pass a text to setDoc, then compare its return value
 * and the getResult text, which names the first error and gives the offset of the tag involved.
 * Navigation uses findElem, intoElem and leaveElem. These keep a current element and a parent, and
 * findElem only moves forward among siblings. Edit tests call setAttrib or addElem on the current
 * element, compare getDoc character for character, and then check that the element index still
 * finds the same elements.
 */
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The writer tests start from this declaration alone. Each expected text begins with it unchanged,
// and the added elements follow it.
const wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// One parse case. label names the generated test, wellFormed is the expected return of setDoc, and
// result is the expected getResult text, which is empty when there is no error.
struct ParseCase {
    const char* label;
    const wchar_t* text;
    bool wellFormed;
    const wchar_t* result;
};

class XmlParseTest : public ::testing::TestWithParam<ParseCase> {};

// Offsets count wide characters from the start of the text to the '<' of the tag named in the
// message. In "<a><b></a>" the end tag starts at 6 and the open b at 3.
TEST_P(XmlParseTest, ReportsFirstErrorWithOffset) {
    const ParseCase& c = GetParam();
    CXmlDocument doc;
    EXPECT_EQ(doc.setDoc(c.text), c.wellFormed);
    EXPECT_EQ(doc.getResult(), c.result);
}

// A wrong end tag is reported against the innermost open start tag, not the tag it names:
// InnerEndTagMismatch reports c at 6. An empty text gives "Empty document", while a text holding
// only a comment or blanks gives "No root element". A '>' inside a quoted attribute value does not
// end the tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParseTest,
    ::testing::Values(
        ParseCase{"Empty", L"", false, L"Empty document"}, ParseCase{"OneElement", L"<a/>", true, L""},
        ParseCase{"DeclarationCommentAndText", L"<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<a x='1'>t</a>\r\n", true,
                  L""},
        ParseCase{"RootWithSibling", L"<a/><b/>", false, L"Root element has sibling"},
        ParseCase{"CommentOnly", L"<!-- x -->", false, L"No root element"},
        ParseCase{"BlanksOnly", L"   ", false, L"No root element"},
        ParseCase{"EndTagMismatch", L"<a><b></a>", false,
                  L"End tag 'a' at offset 6 does not match start tag 'b' at offset 3"},
        ParseCase{"EndTagWithoutStart", L"<a></b></a>", false, L"No start tag for end tag 'b' at offset 3"},
        ParseCase{"BadTagNameCharacter", L"<a><1/></a>", false, L"Incorrect tag name character at offset 3"},
        ParseCase{"ElementNotEnded", L"<a>x", false, L"Element 'a' at offset 0 not ended"},
        ParseCase{"BadBangTag", L"<a><!x></a>", false, L"Incorrect ! tag at offset 3"},
        ParseCase{"BadCommentTag", L"<a><!-x></a>", false, L"Incorrect comment tag at offset 3"},
        ParseCase{"BadBracketTag", L"<a><![x]></a>", false, L"Incorrect tag at offset 3"},
        ParseCase{"TagUnterminated", L"<a><b x='>", false, L"Element tag at offset 3 unterminated"},
        ParseCase{"EndTagUnterminated", L"<a></a", false, L"Element end tag at offset 3 unterminated"},
        ParseCase{"CdataUnterminated", L"<a><![CDATA[x</a>", false, L"CDATA Section at offset 3 unterminated"},
        ParseCase{"ProcessingInstructionUnterminated", L"<a><?pi x</a>", false,
                  L"Processing instruction at offset 3 unterminated"},
        ParseCase{"CommentUnterminated", L"<a><!-- x</a>", false, L"Comment at offset 3 unterminated"},
        ParseCase{"DoctypeUnterminated", L"<a><!DOCTYPE a [<!ELEMENT a ANY>", false,
                  L"Doctype at offset 3 unterminated"},
        ParseCase{"TrailingTagUnterminated", L"<a/><", false, L"tag at offset 4 unterminated"},
        ParseCase{"DoctypeBeforeRoot", L"<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", true, L""},
        ParseCase{"GreaterThanInAttribute", L"<a b='x>y'>z</a>", true, L""},
        ParseCase{"InnerEndTagMismatch", L"<a><b><c></a>", false,
                  L"End tag 'a' at offset 9 does not match start tag 'c' at offset 6"},
        ParseCase{"ChineseTagName", L"<\u4e2d\u6587/>", true, L""}),
    [](const auto& info) { return std::string(info.param.label); });

// A new document gives the same result as setDoc with an empty text, and it has no element to
// find.
TEST(XmlDocument, NewDocumentIsEmpty) {
    CXmlDocument doc;
    EXPECT_EQ(doc.getResult(), L"Empty document");
    EXPECT_FALSE(doc.findElem());
}

// setDoc returns false but still builds an index. After a wrong end tag, the unclosed b remains a
// child of a. An end tag with no start tag leaves a with no child.
TEST(XmlDocument, RecoveredElementsStayNavigable) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.setDoc(L"<a><b></a>"));
    ASSERT_TRUE(doc.findElem(L"a"));
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.findElem(L"b"));
    EXPECT_EQ(doc.getData(), L"");

    EXPECT_FALSE(doc.setDoc(L"<a></b></a>"));
    ASSERT_TRUE(doc.findElem(L"a"));
    EXPECT_FALSE(doc.intoElem() && doc.findElem());
}

// When r's end tag closes the unended a and c, their children move up to become siblings in
// document order, so a, b, c and d are all found under r.
TEST(XmlDocument, RecoveryMovesChildrenUpInOrder) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.setDoc(L"<r><a><b/><c><d/></r>"));
    ASSERT_TRUE(doc.findElem(L"r"));
    ASSERT_TRUE(doc.intoElem());
    std::wstring order;
    while (doc.findElem()) {
        order += doc.getTagName();
    }
    EXPECT_EQ(order, L"abcd");
}

// findElem searches forward from the current element only. After the second c no c is left, and d,
// which comes before it, is not found either.
TEST(XmlDocument, FindElemOnlyMovesForward) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r><c n='1'/><d/><c n='3'/></r>"));
    ASSERT_TRUE(doc.findElem(L"r"));
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.findElem(L"c"));
    EXPECT_EQ(doc.getAttrib(L"n"), L"1");
    ASSERT_TRUE(doc.findElem(L"c"));
    EXPECT_EQ(doc.getAttrib(L"n"), L"3");
    EXPECT_FALSE(doc.findElem(L"c"));
    EXPECT_FALSE(doc.findElem(L"d"));
}

// intoElem needs a current element, and leaveElem fails at the top level. leaveElem makes the
// parent current again, so the next findElem continues with the parent's following sibling.
TEST(XmlDocument, IntoAndLeaveElem) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r><g id='1'><h/><h/></g><g id='2'/></r>"));
    EXPECT_FALSE(doc.intoElem());
    EXPECT_FALSE(doc.leaveElem());
    ASSERT_TRUE(doc.findElem(L"r"));
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.findElem(L"g"));
    ASSERT_TRUE(doc.intoElem());
    int heads = 0;
    while (doc.findElem(L"h")) {
        ++heads;
    }
    EXPECT_EQ(heads, 2);
    ASSERT_TRUE(doc.leaveElem());
    EXPECT_EQ(doc.getAttrib(L"id"), L"1");
    ASSERT_TRUE(doc.findElem(L"g"));
    EXPECT_EQ(doc.getAttrib(L"id"), L"2");
}

// The text after the name, here "[1]", is ignored, and names match with case. findSibling takes
// the parent position, the position to search after (0 means from the start) and a name, and
// returns 0 when nothing matches.
TEST(XmlDocument, SearchNameIgnoresWhatFollowsIt) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r><item/></r>"));
    ASSERT_TRUE(doc.findElem(L"r"));
    ASSERT_TRUE(doc.intoElem());
    EXPECT_TRUE(doc.findElem(L"item[1]"));
    EXPECT_EQ(doc.findSibling(doc.getParentPos(), 0, L"item"), doc.getCurrentPos());
    EXPECT_EQ(doc.findSibling(doc.getParentPos(), 0, L"Item"), 0);
}

// One content case: data is what getData returns for the root element.
struct DataCase {
    const char* label;
    const wchar_t* text;
    const wchar_t* data;
};

class XmlDataTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(XmlDataTest, DecodesContent) {
    CXmlDocument doc;
    doc.setDoc(GetParam().text);
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getData(), GetParam().data);
}

// Known named entities become characters; these include HTML names and the uppercase AMP, as well
// as numeric references. Unknown names such as &bogus; and &abcdefghij; stay as written, and so do
// &#0; and references above 0x10FFFF. Comments and processing instructions are dropped, CDATA is
// kept as it stands, and child elements add no text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDataTest,
    ::testing::Values(DataCase{"EntityLt", L"<v>1 &lt; 2</v>", L"1 < 2"},
                      DataCase{"Cdata", L"<v><![CDATA[<x>]]> y</v>", L"<x> y"},
                      DataCase{"NumericAndUnknownEntities", L"<v>&#x41;&#66;&bogus;</v>", L"AB&bogus;"},
                      DataCase{"ChildElementOnly", L"<v><w/></v>", L""}, DataCase{"EmptyElement", L"<v/>", L""},
                      DataCase{"EmptyContent", L"<v></v>", L""},
                      DataCase{"CommentsAndInstructionsSkipped", L"<v>a<!-- c -->b<?p?> <![CDATA[]]>c</v>", L"abc"},
                      DataCase{"NamedEntitiesAndOutOfRangeNumbers", L"<v>&AMP;&Oslash;&oslash;&apos;&#0;&#x110000;</v>",
                               L"&\u00d8\u00f8'&#0;&#x110000;"},
                      DataCase{"AstralCharacterAndLongName", L"<v>&#x1F600;&abcdefghij;</v>",
                               L"\U0001F600&abcdefghij;"},
                      DataCase{"HtmlEntities", L"<v>&euro;&hArr;&harr;</v>", L"\u20ac\u21d4\u2194"}),
    [](const auto& info) { return std::string(info.param.label); });

// One attribute case: value is what getAttrib(name) returns on the root element.
struct AttribCase {
    const char* label;
    const wchar_t* text;
    const wchar_t* name;
    const wchar_t* value;
};

class XmlAttribTest : public ::testing::TestWithParam<AttribCase> {};

TEST_P(XmlAttribTest, ReadsValue) {
    CXmlDocument doc;
    doc.setDoc(GetParam().text);
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getAttrib(GetParam().name), GetParam().value);
}

// Entities in a value are decoded. A name given with no value returns the name itself, and a
// missing name returns an empty string. Names match whole and with case, so nn and N do not match
// n. When a name appears twice, the first one wins.
INSTANTIATE_TEST_SUITE_P(Cases, XmlAttribTest,
                         ::testing::Values(AttribCase{"EntityInValue", L"<e n='a&amp;b' m=2>", L"n", L"a&b"},
                                           AttribCase{"Missing", L"<e m=2>", L"n", L""},
                                           AttribCase{"NoValue", L"<e n>", L"n", L"n"},
                                           AttribCase{"SpacedDoubleQuoted", L"<e m=2 n = \"x y\"/>", L"n", L"x y"},
                                           AttribCase{"LongerNameFirst", L"<e nn='1' n='2'/>", L"n", L"2"},
                                           AttribCase{"FirstOfTwo", L"<e n='1' n='2'/>", L"n", L"1"},
                                           AttribCase{"OtherCase", L"<e N='1'/>", L"n", L""}),
                         [](const auto& info) { return std::string(info.param.label); });

// setAttrib escapes quotes, apostrophes, <, > and & and writes the value in double quotes. It adds
// a new attribute just before "/>", or replaces an existing value in place; setAttribInt writes a
// decimal number. Each edit shifts the positions of later elements, so finding f afterwards checks
// that the index moved with the text, and parse() must find the edited text well formed.
TEST(XmlDocument, SetAttribInsertsThenReplaces) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r><e/><f/></r>"));
    ASSERT_TRUE(doc.findElem(L"r") && doc.intoElem() && doc.findElem(L"e"));
    ASSERT_TRUE(doc.setAttrib(L"n", L"a\"b"));
    EXPECT_EQ(doc.getDoc(), L"<r><e n=\"a&quot;b\"/><f/></r>");
    EXPECT_EQ(doc.getAttrib(L"n"), L"a\"b");
    ASSERT_TRUE(doc.setAttrib(L"n", L"x"));
    EXPECT_EQ(doc.getDoc(), L"<r><e n=\"x\"/><f/></r>");
    ASSERT_TRUE(doc.setAttribInt(L"m", -12));
    EXPECT_EQ(doc.getDoc(), L"<r><e n=\"x\" m=\"-12\"/><f/></r>");
    // The index followed the edits: the next sibling is still found and read.
    ASSERT_TRUE(doc.findElem(L"f"));
    ASSERT_TRUE(doc.setAttrib(L"k", L"<'&>"));
    EXPECT_EQ(doc.getDoc(), L"<r><e n=\"x\" m=\"-12\"/><f k=\"&lt;&apos;&amp;&gt;\"/></r>");
    EXPECT_TRUE(doc.parse());
}

// An existing value is replaced by a double-quoted one whatever its form, whether unquoted or
// missing. Other attributes keep their written form. A new attribute goes after the last
// attribute, before the blanks that close the tag, and the content stays readable.
TEST(XmlDocument, SetAttribReplacesUnquotedAndBareValues) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<e a=1 b c='3'  >t</e>"));
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.setAttrib(L"a", L"one"));
    ASSERT_TRUE(doc.setAttrib(L"b", L"two"));
    ASSERT_TRUE(doc.setAttrib(L"d", L"four"));
    EXPECT_EQ(doc.getDoc(), L"<e a=\"one\" b=\"two\" c='3' d=\"four\"  >t</e>");
    EXPECT_EQ(doc.getData(), L"t");
}

// setAttrib and addElem with kAddChild both need a current element. Empty names and names holding
// a blank or '>' are refused, and a refused edit leaves the text unchanged.
TEST(XmlDocument, EditsNeedACurrentElementAndSafeNames) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r/>"));
    EXPECT_FALSE(doc.setAttrib(L"n", L"v"));
    EXPECT_FALSE(doc.addElem(L"k", L"", CXmlDocument::kAddChild));
    EXPECT_EQ(doc.getDoc(), L"<r/>");
    ASSERT_TRUE(doc.findElem());
    EXPECT_FALSE(doc.setAttrib(L"a b", L"v"));
    EXPECT_FALSE(doc.setAttrib(L"", L"v"));
    EXPECT_FALSE(doc.addElem(L"x>y", L"", CXmlDocument::kAddChild));
    EXPECT_EQ(doc.getDoc(), L"<r/>");
}

// In the first text, adding an attribute would move where the tag ends, so setAttrib refuses and
// the text stays as it was. In the second text the quoted '>' stays inside a value, so id is added
// after f's unquoted value g''.
TEST(XmlDocument, SetAttribRefusesAnEditThatWouldMoveTheTagEnd) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<a b=c=\"d>e\"/>"));
    ASSERT_TRUE(doc.findElem());
    EXPECT_FALSE(doc.setAttrib(L"id", L"v"));
    EXPECT_EQ(doc.getDoc(), L"<a b=c=\"d>e\"/>");

    ASSERT_TRUE(doc.setDoc(L"<a =\"x>y\" f=g''/>"));
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getAttrib(L"f"), L"g''");
    ASSERT_TRUE(doc.setAttrib(L"id", L"v"));
    EXPECT_EQ(doc.getDoc(), L"<a =\"x>y\" f=g'' id=\"v\"/>");
}

// With no current element, addElem adds the root after the declaration, and the root becomes
// current. Adding a child turns an empty-element tag into a start tag and an end tag. Each element
// gets its own CRLF-ended line, '<' in content becomes &lt;, and empty content gives an
// empty-element tag.
TEST(XmlDocument, WriterLayoutByteForByte) {
    CXmlDocument doc;
    doc.setDoc(kDeclaration);
    ASSERT_TRUE(doc.addElem(L"root"));
    ASSERT_TRUE(doc.addElem(L"k", L"1<2", CXmlDocument::kAddChild));
    EXPECT_EQ(doc.getDoc(), std::wstring(kDeclaration) + L"<root>\r\n<k>1&lt;2</k>\r\n</root>\r\n");
    ASSERT_TRUE(doc.addElem(L"v", L"", CXmlDocument::kAddChild));
    EXPECT_EQ(doc.getDoc(), std::wstring(kDeclaration) + L"<root>\r\n<k>1&lt;2</k>\r\n<v/>\r\n</root>\r\n");
}

// Inside root, a plain addElem appends after the current element and makes the new element
// current. Each setAttrib therefore lands on the config just added. The written text is parsed
// again to check that the same values come back.
TEST(XmlDocument, CatalogueWriterLayout) {
    CXmlDocument doc;
    doc.setDoc(kDeclaration);
    ASSERT_TRUE(doc.addElem(L"root"));
    ASSERT_TRUE(doc.intoElem());
    for (int id = 1; id <= 2; ++id) {
        ASSERT_TRUE(doc.addElem(L"config"));
        ASSERT_TRUE(doc.setAttribInt(L"id", id));
        ASSERT_TRUE(doc.setAttrib(L"name", L"a&b"));
    }
    const std::wstring expected = std::wstring(kDeclaration) +
                                  L"<root>\r\n"
                                  L"<config id=\"1\" name=\"a&amp;b\"/>\r\n"
                                  L"<config id=\"2\" name=\"a&amp;b\"/>\r\n"
                                  L"</root>\r\n";
    EXPECT_EQ(doc.getDoc(), expected);

    CXmlDocument reread;
    ASSERT_TRUE(reread.setDoc(doc.getDoc()));
    ASSERT_TRUE(reread.findElem(L"root") && reread.intoElem());
    ASSERT_TRUE(reread.findElem(L"config") && reread.findElem(L"config"));
    EXPECT_EQ(reread.getAttrib(L"id"), L"2");
    EXPECT_EQ(reread.getAttrib(L"name"), L"a&b");
}

// A plain addElem inserts right after the current element and makes it current, so findElem then
// continues with c. A child added to an element that has separate start and end tags goes before
// the end tag, and each child goes on its own line.
TEST(XmlDocument, AddElemInsertsBetweenSiblingsAndIntoOpenParents) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.setDoc(L"<r>\r\n<a/>\r\n<c/>\r\n</r>"));
    ASSERT_TRUE(doc.findElem(L"r") && doc.intoElem() && doc.findElem(L"a"));
    ASSERT_TRUE(doc.addElem(L"b", L"2"));
    EXPECT_EQ(doc.getDoc(), L"<r>\r\n<a/>\r\n<b>2</b>\r\n<c/>\r\n</r>");
    ASSERT_TRUE(doc.findElem(L"c"));
    EXPECT_EQ(doc.getTagName(), L"c");
    ASSERT_TRUE(doc.addElem(L"e", L"", CXmlDocument::kAddChild));
    EXPECT_EQ(doc.getDoc(), L"<r>\r\n<a/>\r\n<b>2</b>\r\n<c>\r\n<e/>\r\n</c>\r\n</r>");

    CXmlDocument open;
    ASSERT_TRUE(open.setDoc(L"<r></r>"));
    ASSERT_TRUE(open.findElem());
    ASSERT_TRUE(open.addElem(L"x", L"", CXmlDocument::kAddChild));
    ASSERT_TRUE(open.addElem(L"y", L"", CXmlDocument::kAddChild));
    EXPECT_EQ(open.getDoc(), L"<r>\r\n<x/>\r\n<y/>\r\n</r>");
    EXPECT_TRUE(open.parse());
}

// r has no end tag, so there is no place to put a child and addElem refuses.
TEST(XmlDocument, AddElemRefusesParentWithoutEndTag) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.setDoc(L"<r><a>"));
    ASSERT_TRUE(doc.findElem(L"r"));
    EXPECT_FALSE(doc.addElem(L"x", L"", CXmlDocument::kAddChild));
}

// Builds root holding g (which holds h) and i, then uses leaveElem to make root current again
// before setting its attribute.
TEST(XmlDocument, EditedIndexStaysNavigable) {
    CXmlDocument doc;
    doc.setDoc(kDeclaration);
    ASSERT_TRUE(doc.addElem(L"root"));
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.addElem(L"g"));
    ASSERT_TRUE(doc.addElem(L"h", L"t", CXmlDocument::kAddChild));
    ASSERT_TRUE(doc.addElem(L"i"));
    ASSERT_TRUE(doc.setAttrib(L"x", L"1"));
    ASSERT_TRUE(doc.leaveElem());
    ASSERT_TRUE(doc.setAttrib(L"version", L"2"));

    EXPECT_EQ(doc.getDoc(), std::wstring(kDeclaration) +
                                L"<root version=\"2\">\r\n<g>\r\n<h>t</h>\r\n</g>\r\n"
                                L"<i x=\"1\"/>\r\n</root>\r\n");
    EXPECT_EQ(doc.getAttrib(L"version"), L"2");

    // The edited index links the same elements as a fresh parse of the text.
    CXmlDocument fresh;
    ASSERT_TRUE(fresh.setDoc(doc.getDoc()));
    // With root, g, h and i there are four elements, so positions 0 to 4 cover every parent and
    // every after position, 0 included.
    for (int parent = 0; parent <= 4; ++parent) {
        for (int after = 0; after <= 4; ++after) {
            EXPECT_EQ(doc.findSibling(parent, after, L""), fresh.findSibling(parent, after, L""))
                << parent << " " << after;
        }
    }
    // intoElem makes i current again, the child that was current when leaveElem was called, with
    // no findElem needed.
    ASSERT_TRUE(doc.intoElem());
    EXPECT_EQ(doc.getTagName(), L"i");
    EXPECT_EQ(doc.getAttrib(L"x"), L"1");
}

}  // namespace
