// packagemaker <folder> <package.zip>: packs the folder's files and folders,
// with their modes, into an update package.
#include "PackageMaker.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: packagemaker <folder> <package.zip>\n";
        return 2;
    }
    try {
        const std::string bytes = packagemaker::MakePackage(packagemaker::EntriesOfFolder(argv[1]));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
