// Parses a generated catalogue of about 1 MB, shaped like the gift catalogue
// the client reads, with CXmlDocument and with pugixml, and prints the time of
// each and their ratio: parsing alone (ours from the wide text the document
// keeps), parsing from the UTF-8 bytes (ours then includes the conversion to
// wide text that the readers do), and parsing plus reading every attribute
// the way the catalogue readers do.
#include "xml/XmlDocument.h"
#include "platform/win/TextCodec.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Rows are appended until the text reaches 1 << 20 bytes, so the last row makes it slightly
// larger.
constexpr size_t kTargetBytes = 1 << 20;
constexpr int kRounds = 40;

// Every GiftChild row carries these seven attributes. Both readers walk them in this order.
const char* const kAttributes[] = {"id", "classid", "name", "price", "unit", "type", "pic"};

// Builds 20 GiftClass rows, then GiftChild rows until the size target is met. classid = id % 20 +
// 1 cycles through 1..20 and so always names an existing class; id 20 gives classid 1. Names hold
// multi-byte UTF-8 and an &amp; entity, so both parsers must decode characters and expand
// entities.
std::string MakeCatalogue() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (int id = 1; id <= 20; ++id) {
        xml += "<GiftClass id=\"" + std::to_string(id) + "\" name=\"\xe7\xb1\xbb " + std::to_string(id) + "\"/>\r\n";
    }
    for (int id = 1; xml.size() < kTargetBytes; ++id) {
        xml += "<GiftChild id=\"" + std::to_string(id) + "\" classid=\"" + std::to_string(id % 20 + 1) +
               "\" name=\"\xe7\xa4\xbc\xe7\x89\xa9 &amp; " + std::to_string(id) + "\" price=\"" +
               std::to_string(id * 10 % 99991) + "\" unit=\"\xe4\xb8\xaa\" type=\"" + std::to_string(id % 3) +
               "\" pic=\"prop/" + std::to_string(id) + ".zip\"/>\r\n";
    }
    xml += "</root>\r\n";
    return xml;
}

// The best seconds for each parser, plus the value each returned on its last run. Two returned
// values are compared afterwards to show that both did the same work.
struct Timing {
    double ours = 1e9;
    double pugi = 1e9;
    size_t oursCheck = 0;
    size_t pugiCheck = 0;
};

// Times a single call of run and stores its result in check, so that result is part of the timed
// work.
double Seconds(const std::function<size_t()>& run, size_t& check) {
    const auto start = std::chrono::steady_clock::now();
    check = run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Best times over the rounds, the two parsers taking turns so that both meet
// the same machine load; `prepare` runs untimed before each run of ours.
Timing Compare(const std::function<void()>& prepare, const std::function<size_t()>& ours,
               const std::function<size_t()>& pugi) {
    Timing timing;
    for (int round = 0; round < kRounds; ++round) {
        // Untimed, so restoring ours' input does not count against it.
        prepare();
        timing.ours = std::min(timing.ours, Seconds(ours, timing.oursCheck));
        timing.pugi = std::min(timing.pugi, Seconds(pugi, timing.pugiCheck));
    }
    return timing;
}

// Returns the total wide characters of all attribute values read, or 0 when there is no root
// element. The GiftClass loop runs before the GiftChild loop, matching the catalogue, where all
// GiftClass rows come first.
size_t ReadCatalogue(CXmlDocument& doc) {
    // The names are converted to wide text once, on the first call, which keeps that conversion
    // out of every timed read after it.
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> wide;
        for (const char* name : kAttributes) {
            wide.push_back(win::Utf8ToWide(name));
        }
        return wide;
    }();
    size_t total = 0;
    if (!doc.findElem(L"root") || !doc.intoElem()) {
        return 0;
    }
    while (doc.findElem(L"GiftClass")) {
        total += doc.getAttrib(L"name").size();
    }
    while (doc.findElem(L"GiftChild")) {
        for (const std::wstring& name : names) {
            total += doc.getAttrib(name).size();
        }
    }
    return total;
}

// Each value is converted to wide text, so the total counts wide characters, as ReadCatalogue's
// does. A missing attribute yields pugixml's empty value and adds 0.
size_t PugiRead(const pugi::xml_document& doc) {
    size_t total = 0;
    const pugi::xml_node root = doc.child("root");
    for (pugi::xml_node node : root.children("GiftClass")) {
        total += win::Utf8ToWide(node.attribute("name").value()).size();
    }
    for (pugi::xml_node node : root.children("GiftChild")) {
        for (const char* name : kAttributes) {
            total += win::Utf8ToWide(node.attribute(name).value()).size();
        }
    }
    return total;
}

// A ratio above 1 means CXmlDocument was slower; for example, 12 ms against 8 ms prints 1.50x.
void Report(const char* what, const Timing& timing) {
    std::printf("%-21s CXmlDocument %8.3f ms   pugixml %8.3f ms   ratio %.2fx\n", what, timing.ours * 1e3,
                timing.pugi * 1e3, timing.ours / timing.pugi);
}

}  // namespace

int main() {
    const std::string xml = MakeCatalogue();
    // Converted once outside any timing. It has fewer characters than the UTF-8 text has bytes,
    // because each multi-byte sequence becomes one character.
    const std::wstring wide = win::Utf8ToWide(xml);
    std::printf("catalogue: %zu bytes, %zu characters, best of %d rounds\n", xml.size(), wide.size(), kRounds);

    std::wstring text;
    // The timed run moves text into setDoc, which leaves text empty. This untimed copy refills it
    // before every run, so only parsing is measured.
    const auto copyText = [&] { text = wide; };
    const auto nothing = [] {};
    const auto pugiParse = [&] {
        pugi::xml_document doc;
        return doc.load_buffer(xml.data(), xml.size()) ? size_t{1} : size_t{0};
    };

    Report("parse", Compare(
                        copyText,
                        [&] {
                            CXmlDocument doc;
                            return doc.setDoc(std::move(text)) ? size_t{1} : size_t{0};
                        },
                        pugiParse));

    // Here the UTF-8 to wide conversion is inside the timed run, which is the cost the catalogue
    // readers pay.
    Report("UTF-8 bytes + parse", Compare(
                                      nothing,
                                      [&] {
                                          CXmlDocument doc;
                                          return doc.setDoc(win::Utf8ToWide(xml)) ? size_t{1} : size_t{0};
                                      },
                                      pugiParse));

    const Timing read = Compare(
        nothing,
        [&] {
            CXmlDocument doc;
            // The parse result is not checked here. The comparison of the two totals at the end is
            // the only check of this pass.
            doc.setDoc(win::Utf8ToWide(xml));
            return ReadCatalogue(doc);
        },
        [&] {
            pugi::xml_document doc;
            doc.load_buffer(xml.data(), xml.size());
            return PugiRead(doc);
        });
    Report("bytes + parse + read", read);
    // Both readers walk the same rows and attributes, so equal work gives equal totals. A
    // difference exits with 1 instead of reporting a ratio over unlike work.
    if (read.oursCheck != read.pugiCheck) {
        std::printf("mismatch: CXmlDocument read %zu characters, pugixml %zu\n", read.oursCheck, read.pugiCheck);
        return 1;
    }
    return 0;
}
