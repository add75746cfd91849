// Kinetta refuses what it cannot play before it shows anything: a wrong
// call, an address that is not http or https (never a local file), and an
// effect that cannot be fetched.
#include <glib.h>
#include <sys/wait.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Ran {
    int status = -1;
    std::string errors;
};

Ran RunKinetta(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>(KINETTA_PROGRAM)};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    gchar* errors = nullptr;
    gint wait = 0;
    Ran ran;
    if (g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, &errors,
                     &wait, nullptr) &&
        WIFEXITED(wait))
        ran.status = WEXITSTATUS(wait);
    ran.errors = errors ? errors : "";
    g_free(errors);
    return ran;
}

TEST(KinettaProgram, RefusesWhatItCannotPlay) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{}, 2, "usage"},
        {{"http://a/1.mp4", "http://a/2.mp4"}, 2, "usage"},
        {{"file:///etc/passwd"}, 1, "not an http or https address"},
        {{"/etc/passwd"}, 1, "not an http or https address"},
        {{"ftp://127.0.0.1/effect.mp4"}, 1, "not an http or https address"},
        {{"http://127.0.0.1:9/effect.mp4"}, 1, "cannot fetch"},
    };
    for (const auto& c : cases) {
        const Ran ran = RunKinetta(c.args);
        EXPECT_EQ(ran.status, c.status) << (c.args.empty() ? "" : c.args.front());
        EXPECT_NE(ran.errors.find(c.says), std::string::npos) << ran.errors;
    }
}

}  // namespace
