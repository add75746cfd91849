// The client's layers give the application context the audio/video model:
// the start-up configuration that sign-in fetches from the local web service
// sets the engine up with the demo values, and the context's teardown stops
// it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "WebService.h"
#include "av/AppAvModel.h"
#include "av/CdnPushAddress.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/rtc/RtcTesting.h"
#include "platform/win/TextCodec.h"

namespace {

// Starts the web service from the demo file and makes a per-process install root. It builds the
// context and layers, points the configuration at the service and signs in user 10001. TearDown
// undoes each step.
class ClientLayersAv : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        web.start();
        // The process id in the folder name keeps test processes that run at the same time apart.
        installRoot = std::filesystem::temp_directory_path() / ("layers_av_" + std::to_string(getpid()));
        std::filesystem::create_directories(installRoot / "config");
        context = std::make_unique<CAppContext>();
        layers = std::make_unique<CClientLayers>(*context);
        // The install root is handed over as a wide string that ends with a slash.
        context->init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        // Pointing the app URL at the local service means requestInitResConf is answered from the
        // demo file.
        context->m_pConfig->setAppUrl(win::Utf8ToWide(web.url()));
        const auto user = context->getCurrentUser();
        user->setUserId(10001);
        user->setUserToken(L"demo-token");
        // The log is cleared before it is enabled, so each test sees only the engine calls it
        // caused.
        rtc::testing::clearCallLog();
        rtc::testing::enableCallLog(true);
    }

    void TearDown() override {
        // The context was initialised with a pointer to layers, so it is torn down first, while
        // layers still exist.
        context.reset();
        layers.reset();
        rtc::testing::enableCallLog(false);
        rtc::testing::clearCallLog();
        web.stop();
        std::filesystem::remove_all(installRoot);
    }

    // What the main frame does with the start-up configuration after sign-in.
    void fetchStartUpConfiguration() {
        bool answered = false;
        // The reply comes by reference to a pointer. The callback deletes it and nulls the pointer
        // itself.
        context->m_pSendMsg->requestInitResConf([this, &answered](_msg_init_res_conf_resp*& reply) {
            // An ASSERT inside the lambda leaves only the lambda. answered then stays false, and
            // the ASSERT after the call fails the test.
            ASSERT_NE(nullptr, reply);
            CAppConfig& config = *context->m_pConfig;
            config.setAppId(reply->appid);
            config.setAppKey(reply->appkey);
            config.setAppSign(reply->appsign);
            config.setAppSecret(reply->appsecret);
            config.setAppPushUrl(reply->apppushurl);
            config.setAppPlayUrl(reply->appplayurl);
            delete reply;
            reply = nullptr;
            answered = true;
        });
        // Checked right after the request returns, so the test needs the callback to have run
        // before requestInitResConf returns.
        ASSERT_TRUE(answered);
        // The engine is set up only after the reply's values are in the configuration, so
        // initialisation uses them.
        context->initAvEngine();
    }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};
    std::filesystem::path installRoot;
    std::unique_ptr<CClientLayers> layers;
    // Declared after layers, so if TearDown did not reset it first, member destruction order would
    // still end the context before the layers.
    std::unique_ptr<CAppContext> context;
};

TEST_F(ClientLayersAv, SignInSetsTheEngineUpWithTheDemoValues) {
    ASSERT_NE(nullptr, context->getAvModel());
    // No engine exists until the start-up configuration has been fetched.
    EXPECT_FALSE(context->getAvModel()->hasEngine());
    fetchStartUpConfiguration();
    const std::shared_ptr<CAppAvModel> model = context->getAvModel();
    ASSERT_TRUE(model->hasEngine());
    const auto log = rtc::testing::callLog();
    // The log line must match exactly: the demo's app id and sign, with scenario 5.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(),
                                   "zego_express_engine_init_with_profile({app_id=1700000001, "
                                   "app_sign=\"demo-app-sign\", scenario=5})"));

    ASSERT_EQ(ZEGO_OK, model->loginRoom(8001, {"10001", "demo"}, {0, false, "demo-app-key"}, nullptr));
    ASSERT_EQ(ZEGO_OK, model->startPublishToCdn(10001));
    EXPECT_EQ("rtmp://127.0.0.1/live/10001?hwSecret=", rtc::testing::cdnAddress().substr(0, 37));
    // The full address must match one built from the same base, the demo app key, the user and the
    // default signing time.
    EXPECT_EQ(CdnPushAddress("rtmp://127.0.0.1/live/", "demo-app-key", 10001, DefaultCdnSigningTime()),
              rtc::testing::cdnAddress());
}

TEST_F(ClientLayersAv, TeardownStopsTheEngine) {
    fetchStartUpConfiguration();
    ASSERT_TRUE(context->getAvModel()->hasEngine());
    // Destroying the context must stop the engine. After that, a direct engine call reports that
    // there is no engine.
    context.reset();
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_enable_aec(true));
}

}  // namespace
