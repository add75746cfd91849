/*
 * Tests the include rules and the tree walk. allowed combines moduleOfFile, moduleOfInclude and
 * mayInclude as checkTree does, and the table covers ranks, peers, platform, crypto, the shared
 * headers, the updater, the player and the engine. The fixture writes small files under a
 * per-process temporary root and runs checkTree on them, checking both the count and the report's
 * wording.
 */
#include "tools/includecheck/IncludeCheck.h"
#include "tools/includecheck/IncludeRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using includecheck::checkTree;
using includecheck::mayInclude;
using includecheck::moduleOfFile;
using includecheck::moduleOfInclude;

namespace {

struct IncludeCase {
    const char* file;
    const char* include;
    bool allowed;
};

bool allowed(const IncludeCase& c) {
    const std::string from = moduleOfFile(c.file);
    const std::string to = moduleOfInclude(c.include);
    // Mirrors checkTree: an include naming no module is refused before mayInclude is asked.
    return !to.empty() && mayInclude(from, to, c.include);
}

}  // namespace

TEST(IncludeRules, ModulesIncludeOnlyWhatIsBelowThem) {
    // Several pairs cross one boundary both ways, such as xml on files allowed and files on xml
    // refused. chat including av is refused although both are rank 10.
    const IncludeCase cases[] = {
        {"client/pc_client/xml/XmlTextFile.cpp", "files/AtomicFile.h", true},
        {"client/pc_client/files/AtomicFile.cpp", "xml/XmlDocument.h", false},
        {"client/pc_client/config/AppConfig.cpp", "model/UserObj.h", true},
        {"client/pc_client/model/UserObj.cpp", "config/AppConfig.h", false},
        {"client/pc_client/core/AppContext.cpp", "frame/WndHall.h", false},
        {"client/pc_client/webapi/WebsSockt.cpp", "channels/Envelope.h", true},
        {"client/pc_client/channels/RoomSocket.cpp", "webapi/WebsRecords.h", false},
        {"client/pc_client/chat/RoomLines.cpp", "facade/AppSendMsg.h", true},
        {"client/pc_client/chat/tests/Gift_test.cpp", "av/VideoHall.h", false},
        {"client/pc_client/controls/ClientKit.cpp", "chat/ChatPanes.h", false},
        {"client/pc_client/frame/WndHall.cpp", "client/pc_client/controls/ClientKit.h", true},
        {"client/pc_client/main.cpp", "frame/MainFrm.h", true},
        {"client/pc_client/frame/WndHallPageant.cpp", "anim_engine/pageant/Pageant.h", true},
        {"client/pc_client/frame/WndHall.cpp", "anim_engine/AnimWidget.h", false},
        {"client/pc_client/core/AppRoute.cpp", "platform/win/Paths.h", true},
        {"client/pc_client/files/CipherFile.h", "crypto/Rijndael.h", true},
        {"platform/uikit/Markup.cpp", "core/AppContext.h", false},
        {"platform/uikit/Markup.cpp", "crypto/Rijndael.h", false},
        {"platform/uikit/Markup.cpp", "platform/win/TextCodec.h", true},
        {"crypto/Rijndael.cpp", "platform/win/TextCodec.h", true},
        {"client/pc_update/UpdaterMain.cpp", "client/pc_client/controls/EncipheredSkinReader.h", true},
        {"client/pc_update/UpdaterMain.cpp", "client/pc_client/controls/ClientKit.h", false},
        {"client/pc_update/AppControl.cpp", "xml/XmlDocument.h", true},
        {"client/pc_update/AppControl.cpp", "config/AppConfig.h", false},
        {"client/pc_player/PlayerMain.cpp", "core/AppRoute.h", false},
        {"anim_engine/AnimWidget.cpp", "frame/WndHall.h", false},
        {"client/pc_client/core/AppContext.cpp", "somewhere/Thing.h", false},
    };
    for (const auto& c : cases) {
        // Each failure names the file and the include, so the row that broke is visible.
        EXPECT_EQ(allowed(c), c.allowed) << c.file << " includes " << c.include;
    }
}

class IncludeCheckTree : public ::testing::Test {
protected:
    // The process id keeps parallel test runs apart. The root is emptied on entry and removed on
    // exit.
    IncludeCheckTree()
        : m_root(std::filesystem::temp_directory_path() / ("include_check." + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_root);
    }
    ~IncludeCheckTree() override { std::filesystem::remove_all(m_root); }

    void write(const std::string& relative, const std::string& text) const {
        // The parents are made here, so any path in the tree can be written in one call.
        std::filesystem::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << text;
    }

    std::filesystem::path m_root;
};

TEST_F(IncludeCheckTree, APlantedUpwardIncludeFailsWithItsPlaceAndTheWayRound) {
    // This header has no includes, so the only finding must come from AppContext.cpp.
    write("client/pc_client/frame/WndHall.h", "#pragma once\n");
    write("client/pc_client/core/AppContext.cpp",
          "#include \"core/AppContext.h\"\n#include \"config/AppConfig.h\"\n\n"
          "  #  include \"frame/WndHall.h\"\n#include <vector>\n");
    std::ostringstream out;
    EXPECT_EQ(checkTree(m_root, out), 1);
    const std::string report = out.str();
    EXPECT_NE(report.find("client/pc_client/core/AppContext.cpp:4: includes \"frame/WndHall.h\""), std::string::npos)
        << report;
    // The report names the way round: core declares the interface and frame implements it.
    EXPECT_NE(report.find("through an interface that core declares and frame implements"), std::string::npos) << report;
}

TEST_F(IncludeCheckTree, ATreeThatPointsDownPasses) {
    // "Local.h" has no slash and is skipped, and core lies below frame.
    write("client/pc_client/frame/WndHall.cpp", "#include \"core/AppContext.h\"\n#include \"Local.h\"\n");
    write("platform/win/Window.cpp", "#include \"platform/win/Window.h\"\n");
    // A .txt file is not a source file, so the upward include inside it is never read.
    write("client/pc_client/tests/data/notes.txt", "#include \"frame/WndHall.h\"\n");
    std::ostringstream out;
    EXPECT_EQ(checkTree(m_root, out), 0) << out.str();
}
