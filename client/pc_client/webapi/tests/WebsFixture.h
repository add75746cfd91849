// The web client against the local web service over loopback, with an
// application side that tests can read back.
#pragma once

#include "WebService.h"
#include "model/UserObj.h"
#include "webapi/WebsContext.h"
#include "webapi/WebsSockt.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TestWebsContext : public IWebsContext {
public:
    TestWebsContext();

    std::wstring getAppUrl() override { return url; }
    std::wstring getAppPayUrl() override { return payUrl; }
    std::shared_ptr<CUserObj> getCurrentUser() override { return user; }
    int getRoomId() override { return roomId; }
    void setRoomId(int roomid) override { roomId = roomid; }
    void setRoomPort(int port) override { roomPort = port; }
    void setRoomHost(std::wstring host) override { roomHost = std::move(host); }
    void setCarMall(std::vector<_tagCarItems> cars) override { carMall = std::move(cars); }
    void setMyCars(std::vector<_tagCarItems> cars) override { myCars = std::move(cars); }

    std::wstring url;
    std::wstring payUrl;
    std::shared_ptr<CUserObj> user = std::make_shared<CUserObj>();
    int roomId = 10001;
    int roomPort = 0;
    std::wstring roomHost = L"old.host";
    std::optional<std::vector<_tagCarItems>> carMall;
    std::optional<std::vector<_tagCarItems>> myCars;
};

// How often a callback ran, and whether always on the thread that made the request.
struct CallbackLog {
    int count = 0;
    bool onCallingThread = true;
    std::thread::id caller = std::this_thread::get_id();

    void called() {
        ++count;
        onCallingThread = onCallingThread && std::this_thread::get_id() == caller;
    }
};

// A record callback that logs its call and takes the record it is given.
template <class Record>
libWebsSockt::RecordCallback<Record> take(CallbackLog& log) {
    return [&log](Record*& record) {
        log.called();
        EXPECT_NE(record, nullptr);
        libWebsSockt::adopt(record);
    };
}

class WebsTest : public ::testing::Test {
protected:
    WebsTest();
    void SetUp() override;

    // The demo reply data of a request type, from the shipped demo file.
    static Json::Value demoData(const std::string& requestType);
    // Answers the request type with this "data".
    void reply(const std::string& requestType, const Json::Value& data);
    void replyBody(const std::string& requestType, const std::string& body, unsigned status = 200);
    // The one request received so far.
    webservice::WebRequest onlyRequest() const;

    webservice::WebService service;
    TestWebsContext context;
    libWebsSockt client{context};
};

Json::Value JsonFromText(const std::string& text);

// The request body the services read, written out by hand for a document
// whose objects hold only plain values: three-space indent, " : ", members
// in byte order, text bytes as they are (quotes and backslashes escaped), a
// line feed at the end.
std::string StyledBody(const Json::Value& document, const std::string& indent = "");
