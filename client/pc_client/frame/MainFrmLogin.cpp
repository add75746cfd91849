// The login channel's results: the greeting, the heart beat's reply, the QR
// page's address, the sign-in and its refusals.
#include "frame/MainFrm.h"

#include "controls/WebBrowserUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "config/ConnectLoginServiceResp.h"
#include "files/FileSnapshot.h"
#include "config/LoginUserList.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientProgram.h"
#include "frame/WndHall.h"
#include "frame/WndLogin.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/FileLock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Process.h"

namespace {

template <class Record>
std::unique_ptr<Record> TakeRecord(win::Payload* payload) {
    return payload ? payload->Take<Record>() : nullptr;
}

// Asks for one catalogue when the login service has a newer one. The
// catalogue is written first and its version raised only then, so a download
// that fails is tried again at the next start.
template <class Reply>
void RefreshCatalogue(CAppConfig& config, int localVersion, int announcedVersion,
                      void (CAppSendMsg::*request)(int, CAppSendMsg::RecordCallback<Reply>),
                      bool (CAppConfig::*save)(const Reply&, int), CAppSendMsg& sendMsg) {
    if (localVersion >= announcedVersion) {
        return;
    }
    (sendMsg.*request)(announcedVersion, [&config, save, announcedVersion](Reply*& reply) {
        const std::unique_ptr<Reply> owned = libWebsSockt::adopt(reply);
        if (owned && (config.*save)(*owned, announcedVersion)) {
            config.saveConf();
        }
    });
}

}  // namespace

std::wstring CWndMainFrm::loginErrorText(int serviceCode, bool hallExists) {
    switch (serviceCode) {
        case 0:
            return L"对不起，您输入的账号密码错误";
        case 1:
            return L"对不起，您输入的账号已被冻结";
        case 2:
            return hallExists ? L"危险，您的账号已在别处登录" : L"网络错误";
        case 3:
            return L"对不起，您登录的账号不存在";
        default:
            return L"";
    }
}

void CWndMainFrm::awaitGreeting() {
    m_loginWait = LoginWait::Greeting;
    startTimer(TIMER_LOGIN_WAIT, m_loginBounds.greetingMs);
}

void CWndMainFrm::signInSent(bool sent) {
    if (!sent) {
        failLogin(kNetworkErrorText);
        return;
    }
    m_loginWait = LoginWait::SignIn;
    startTimer(TIMER_LOGIN_WAIT, m_loginBounds.replyMs);
}

bool CWndMainFrm::endLoginWait() {
    if (m_loginWait == LoginWait::GivenUp) {
        return false;
    }
    if (m_loginWait != LoginWait::None) {
        stopTimer(TIMER_LOGIN_WAIT);
        m_loginWait = LoginWait::None;
    }
    return true;
}

// The connection is closed, so that nothing more of it reaches the user, and
// the login window offers a new one. Results of the old connection that
// were already on their way are dropped.
void CWndMainFrm::failLogin(const std::wstring& text) {
    m_loginWait = LoginWait::GivenUp;
    stopTimer(TIMER_LOGIN_WAIT);
    stopTimer(TIMER_LOGIN_HEART_BEAT);
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeLogin();
    }
    if (m_login) {
        m_login->showConnectFailure(text);
    }
}

// Once the hall is open a lost login connection goes unnoticed, as before.
// A reply that cannot be read matters only while the user waits for it.
ui::LRESULT CWndMainFrm::onLoginServiceFailed(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (m_hall || !m_login || m_loginWait == LoginWait::GivenUp) {
        return 0;
    }
    switch (static_cast<int>(wParam)) {
        case LoginFailureNoServer:
            failLogin(kNoServerText);
            break;
        case LoginFailureConnect:
        case LoginFailureDropped:
            failLogin(kNetworkErrorText);
            break;
        case LoginFailureUnreadable: {
            const auto* pages =
                dynamic_cast<ui::CTabLayoutUI*>(m_login->GetPaintManager().FindControl(L"tab_login_page"));
            const bool awaited =
                (lParam == LoginReplyGreeting && m_loginWait == LoginWait::Greeting) ||
                (lParam == LoginReplySignIn && m_loginWait == LoginWait::SignIn) ||
                (lParam == LoginReplyWechatCode && pages && pages->GetCurSel() == CWndLogin::PageWechat);
            if (awaited) {
                failLogin(kUnreadableText);
            }
            break;
        }
        default:
            break;
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onConnectLoginService(UINT, WPARAM, LPARAM, bool&) {
    const auto greeting = TakeRecord<_tagConnectLoginServiceResp>(GetCurrentPayload());
    if (!endLoginWait()) {
        return 0;
    }
    startTimer(TIMER_LOGIN_HEART_BEAT, kHeartBeatPeriodMs);
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->sendLoginHeartBeat();
    }
    if (greeting && m_context.m_pSendMsg) {
        refreshCatalogues(*greeting);
        if (greeting->updateWinVersion > m_context.m_pConfig->getClientVersion() && startClientUpdate(*greeting)) {
            return 0;
        }
    }
    showLoginForm();
    return 0;
}

void CWndMainFrm::refreshCatalogues(const _tagConnectLoginServiceResp& greeting) {
    CAppConfig& config = *m_context.m_pConfig;
    CAppSendMsg& sendMsg = *m_context.m_pSendMsg;
    RefreshCatalogue(config, config.getPropVersion(), greeting.propVersion, &CAppSendMsg::requestPropItems,
                     &CAppConfig::savePropXml, sendMsg);
    RefreshCatalogue(config, config.getSealVersion(), greeting.sealVersion, &CAppSendMsg::requestSealItems,
                     &CAppConfig::saveSealXml, sendMsg);
    RefreshCatalogue(config, config.getLevelVersion(), greeting.levelVersion, &CAppSendMsg::requestLevelItems,
                     &CAppConfig::saveLevelXml, sendMsg);
    RefreshCatalogue(config, config.getFlowerVersion(), greeting.flowerVersion, &CAppSendMsg::requestFlowerItems,
                     &CAppConfig::saveFlowerXml, sendMsg);
    RefreshCatalogue(config, config.getLimitsVersion(), greeting.limitsVersion, &CAppSendMsg::requestLimitsItems,
                     &CAppConfig::saveLimitsXml, sendMsg);
    RefreshCatalogue(config, config.getEmotionVersion(), greeting.emotionVersion, &CAppSendMsg::requestEmotionItems,
                     &CAppConfig::saveEmotionXml, sendMsg);
    RefreshCatalogue(config, config.getJoinRoomVersion(), greeting.joinroomVersion,
                     &CAppSendMsg::requestJoinRoomUserItems, &CAppConfig::saveJoinRoomXml, sendMsg);
}

// The updater replaces the installation's files, so no copy of this
// installation may keep running; this one ends through its own message loop.
// When the updater cannot be started, the client goes on as it is, and the
// update description goes back to the installed version: left announcing the
// new one, the next start would take that as installed and never update.
// While an updater runs (this client was started meanwhile and reads the
// description it marked), neither the description nor the processes are
// touched: that updater ends this client when it swaps the files.
bool CWndMainFrm::startClientUpdate(const _tagConnectLoginServiceResp& greeting) {
    if (win::IsFileLockHeld(m_context.m_pRoute->getUpdaterLockPath())) return false;
    const CFileSnapshot installed(m_context.m_pRoute->getLastverXmlPath());
    m_context.m_pConfig->saveLastver(greeting);
    if (!startUpdater(m_context.m_pRoute->getUpdateExePath())) {
        installed.restore();
        return false;
    }
    endClientProcesses();
    return true;
}

bool CWndMainFrm::startUpdater(const std::wstring& updaterPath) { return win::LaunchProcess(updaterPath, {}); }

void CWndMainFrm::endClientProcesses() {
    KillProcessesByName(g_exeFileName);
    win::PostQuitMessage(0);
}

void CWndMainFrm::showLoginForm() {
    if (!m_login) {
        return;
    }
    if (auto* pages = dynamic_cast<ui::CTabLayoutUI*>(m_login->GetPaintManager().FindControl(L"tab_login_page"))) {
        pages->SelectItem(CWndLogin::PageLogin);
    }
    m_login->loadSavedAccounts();
}

ui::LRESULT CWndMainFrm::onLoginHeartBeat(UINT, WPARAM, LPARAM, bool&) { return 0; }

ui::LRESULT CWndMainFrm::onWechatCode(UINT, WPARAM, LPARAM, bool&) {
    const auto address = TakeRecord<std::wstring>(GetCurrentPayload());
    if (!address || !m_login) {
        return 0;
    }
    if (auto* pane = dynamic_cast<ui::CWebBrowserUI*>(m_login->GetPaintManager().FindControl(L"wechat_login"))) {
        pane->Navigate(*address);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserLoginSuccess(UINT, WPARAM, LPARAM lParam, bool&) {
    if (!endLoginWait()) {
        return 0;
    }
    const auto user = m_context.getCurrentUser();
    if (!user || lParam != user->getUserId() || !m_context.m_pSendMsg) {
        return 0;
    }
    bool keepPassword = false;
    if (user->getLoginType() != 0 && m_login) {
        auto* option = dynamic_cast<ui::COptionUI*>(m_login->GetPaintManager().FindControl(L"btn_save_passwd"));
        keepPassword = option && option->IsSelected();
    }
    bool answered = false;
    m_context.m_pSendMsg->requestInitResConf([this, keepPassword, &answered](_msg_init_res_conf_resp*& reply) {
        answered = true;
        onInitResConf(reply, keepPassword);
    });
    // Without the start-up configuration the hall cannot open; the user
    // hears why and may sign in again.
    if (!answered && m_login) {
        showToolTip(m_login->GetHWND(), L"网络错误");
    }
    return 0;
}

void CWndMainFrm::onInitResConf(_msg_init_res_conf_resp*& reply, bool keepPassword) {
    const std::unique_ptr<_msg_init_res_conf_resp> settings = libWebsSockt::adopt(reply);
    if (!settings) {
        return;
    }
    CAppConfig& config = *m_context.m_pConfig;
    config.setAppId(settings->appid);
    config.setAppKey(settings->appkey);
    config.setAppSign(settings->appsign);
    config.setAppSecret(settings->appsecret);
    config.setAppPushUrl(settings->apppushurl);
    config.setAppPlayUrl(settings->appplayurl);
    m_context.initAvEngine();
    createHall();

    const auto user = m_context.getCurrentUser();
    const auto findSaved = [this](int userid) -> const _tagLoginUserItems* {
        for (const _tagLoginUserItems* item : m_context.m_pLoginUsers->copyTo()) {
            if (item->userid == userid) {
                return item;
            }
        }
        return nullptr;
    };
    if (const _tagLoginUserItems* saved = findSaved(user->getUserId())) {
        user->setUserAttr(saved->userattr);
        config.addLoginUser(user, keepPassword);
    } else {
        config.addLoginUser(user, keepPassword);
        if (const _tagLoginUserItems* added = findSaved(user->getUserId())) {
            user->setUserAttr(added->userattr);
        }
    }
}

// Code 2 with the hall open: the account signed in elsewhere, and this copy
// ends.
ui::LRESULT CWndMainFrm::onUserLoginError(UINT, WPARAM, LPARAM lParam, bool&) {
    if (!endLoginWait()) {
        return 0;
    }
    const int serviceCode = static_cast<int>(lParam);
    const std::wstring text = loginErrorText(serviceCode, m_hall != nullptr);
    if (text.empty()) {
        return 0;
    }
    if (serviceCode == 2 && m_hall) {
        m_hall->exitRoom();
        showToolTip(m_hall->GetHWND(), text);
        if (m_context.m_pSendMsg) {
            m_context.m_pSendMsg->closeLogin();
            m_context.m_pSendMsg->closeRoom();
        }
        m_hall->closeHall();
        return 0;
    }
    showToolTip(m_login ? m_login->GetHWND() : ui::HWND(), text);
    return 0;
}
