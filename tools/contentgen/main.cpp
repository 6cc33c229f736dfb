// korvath-contentgen: writes the default content package's server data from
// the tuning tables (Tuning.h), or checks that a package holds exactly that.
//
//   korvath-contentgen --out content      write content/server_data/ and content/config/dependencies.json
//   korvath-contentgen --check content    exit 1 listing every file that differs

#include <cstring>
#include <iostream>

#include "ContentGenerator.h"

namespace {

int Usage(std::ostream& out, int code) {
    out << "usage: korvath-contentgen --out DIR | --check DIR\n"
           "  --out DIR    write the generated server data into the package folder DIR\n"
           "  --check DIR  compare DIR with what would be written; exit 1 on any difference\n";
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return Usage(std::cout, 0);
    if (argc != 3 || (std::strcmp(argv[1], "--out") != 0 && std::strcmp(argv[1], "--check") != 0))
        return Usage(std::cerr, 2);
    const bool check = std::strcmp(argv[1], "--check") == 0;
    const std::filesystem::path dir = argv[2];

    korvath::contentgen::ContentGenerator generator;
    const auto files = generator.Generate();
    if (!generator.errors().empty()) {
        for (const std::string& e : generator.errors()) std::cerr << "tuning: " << e << "\n";
        return 1;
    }
    if (check) {
        const auto differences = korvath::contentgen::ContentGenerator::Differences(files, dir);
        for (const std::string& d : differences) std::cerr << (dir / d).string() << "\n";
        if (!differences.empty()) {
            std::cerr << differences.size() << " generated files are out of date; run korvath-contentgen --out "
                      << dir.string() << "\n";
            return 1;
        }
        std::cout << files.size() << " generated files are up to date\n";
        return 0;
    }
    if (!korvath::contentgen::ContentGenerator::Write(files, dir)) return 1;
    std::cout << "wrote " << files.size() << " files into " << dir.string() << "\n";
    return 0;
}
