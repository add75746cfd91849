/*
 * Gives each real-window client test its own installation copy: SetUp skips without a display or
 * CORVINA_ROOT, and launch builds the child first and only then starts the services, points the
 * copy at their login port and releases the child. TearDown stops the services.
 */
#include "ClientFixture.h"

#include "ClientSteps.h"

namespace clienttest {

void ClientWindowTest::SetUp() {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    if (BuiltRoot().empty()) GTEST_SKIP() << "CORVINA_ROOT is not set";
    m_installation = std::make_unique<InstallationCopy>(BuiltRoot());
}

void ClientWindowTest::TearDown() { m_services.stop(); }

std::unique_ptr<ClientChild> ClientWindowTest::launch(std::vector<Step> steps, ChildEnd end) {
    auto child = std::make_unique<ClientChild>(m_installation->modulePath(), std::move(steps),
                                               std::chrono::milliseconds(20), end);
    m_services.start();
    m_installation->pointAtLoginService(m_services.loginPort());
    child->release();
    return child;
}

ChildResult ClientWindowTest::run(std::vector<Step> steps, std::chrono::milliseconds deadline, ChildEnd end) {
    return launch(std::move(steps), end)->wait(deadline);
}

}  // namespace clienttest
