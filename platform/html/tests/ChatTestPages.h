#pragma once

#include <string>

// A chat page skeleton as the chat panes are given it: CR LF lines, a style sheet linked
// from the html folder with a backslash, and the body's own style.
inline std::string chatPageSkeleton() {
    return std::string("<HTML><HEAD>\r\n") +
           "<meta http-equiv=Content-Type content=\"text/html\" charset=\"gb2312\">\r\n" + "<link href=\"" +
           TEST_DATA_DIR + "\\chat.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n" + "</HEAD> \r\n" +
           "<body style=\"BORDER-TOP-STYLE:none;BORDER-LEFT-STYLE:none;BORDER-BOTTOM-STYLE:none;"
           "BORDER-RIGHT-STYLE:none;BACKGROUND-COLOR:#FFFFFF;LINE-HEIGHT:120%\" scroll=\"no\"></body> \r\n" +
           "</HTML>\r\n";
}

inline std::string chatLine(int n) {
    return "<span class=\"time\">12:00:" + std::to_string(10 + n % 50) + "</span> <a href=\"chatid://" +
           std::to_string(1000 + n) + "\">用户" + std::to_string(n) +
           "</a> 对 所有人 说：<font style=\"font-family:宋体;font-size:9pt;color:#C00000\">第 " + std::to_string(n) +
           " 条消息 hello</font>";
}
