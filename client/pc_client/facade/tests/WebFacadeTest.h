// A facade whose web client talks to the local web service with its demo
// replies, as user 7 with the token "token-7"; payments go to the service's
// "pay" path.
#pragma once

#include "facade/AppSendMsg.h"
#include "FacadeTestHost.h"

#include "WebService.h"

#include <gtest/gtest.h>

#include <string>

// A record callback that takes the reply and says whether one came.
template <class Record>
CAppSendMsg::RecordCallback<Record> Receive(bool& received) {
    return [&received](Record*& record) { received = libWebsSockt::adopt(record) != nullptr; };
}

class WebFacadeTest : public ::testing::Test {
protected:
    WebFacadeTest() : web(DemoOptions()) {}

    void SetUp() override {
        web.start();
        const std::string url = web.url();
        host.m_webUrl = std::wstring(url.begin(), url.end());
        host.m_payUrl = host.m_webUrl + L"pay";
        host.m_user->setUserId(7);
        host.m_user->setUserToken(L"token-7");
    }

    static webservice::WebServiceOptions DemoOptions() {
        webservice::WebServiceOptions options;
        options.dataFile = CORVINA_WEB_DEMO_FILE;
        return options;
    }

    // The one request the service received.
    webservice::WebRequest onlyRequest() const {
        const auto requests = web.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? webservice::WebRequest{} : requests.front();
    }

    webservice::WebService web;
    FacadeTestHost host;
    CAppSendMsg facade{host, host};
};
