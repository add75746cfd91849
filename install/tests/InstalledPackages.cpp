// installed_packages_check <prop folder> <name>...: each installed package
// opens with the package password and not with another one.
#include <cstdio>
#include <string>

#include "anim_engine/PackagePassword.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"

// Checks, for each package name after the folder argument, that <folder>/<name>.zip opens with the
// package password and holds the LAYOUT/AnimCfg resource, and that it refuses both that password
// with "x" appended and an empty password. Each failing name goes to stderr with the two results.
// Exits with 2 when arguments are missing, 1 on any failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    int failures = 0;
    std::string password = win::WideToAnsi(pageant::PackagePassword());
    for (int i = 2; i < argc; ++i) {
        std::wstring path = win::Utf8ToWide(std::string(argv[1]) + "/" + argv[i] + ".zip");
        sui::SResProviderZip right, wrong, none;
        bool opens = right.Init(path, password) && right.HasResource(L"LAYOUT", L"AnimCfg");
        bool refusesOther = !wrong.Init(path, password + "x") && !none.Init(path, "");
        if (!opens || !refusesOther) {
            std::fprintf(stderr, "%s: opens with the password %d, refuses others %d\n", argv[i], opens, refusesOther);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
