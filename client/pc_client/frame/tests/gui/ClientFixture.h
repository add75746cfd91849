// The fixture the real-window client tests share: skipped without a display
// or a built installation, it runs the client from a copy of the installation
// against the local services.
#pragma once

#include "ClientHarness.h"
#include "LocalServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace clienttest {

class ClientWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Forks the client before any service thread exists, then starts the
    // services, points the installation at them and lets the client run.
    std::unique_ptr<ClientChild> launch(std::vector<Step> steps, ChildEnd end = ChildEnd::Immediate);
    ChildResult run(std::vector<Step> steps, std::chrono::milliseconds deadline = std::chrono::seconds(60),
                    ChildEnd end = ChildEnd::Immediate);

    LocalServices& services() { return m_services; }

private:
    std::unique_ptr<InstallationCopy> m_installation;
    LocalServices m_services;
};

}  // namespace clienttest
