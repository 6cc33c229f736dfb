#include "data/content/ContentValidator.h"

#include <regex>

#include <fmt/format.h>

#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"

namespace korvath {

namespace fs = std::filesystem;

std::string ContentFault::ToText() const {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, cause) : fmt::format("{}: {}", file, cause);
}

std::vector<ContentFault> ContentValidator::Run() {
    std::vector<ContentFault> faults;
    if (!fs::is_directory(dir_)) {
        faults.push_back({dir_.string(), 0, "not a content package folder"});
        return faults;
    }
    CheckCatalog(faults);
    if (faults.empty()) CheckTemplates(faults);
    return faults;
}

void ContentValidator::CheckCatalog(std::vector<ContentFault>& faults) {
    const char* fix = "run `korvath-sim content catalog` after changing the package";
    if (!fs::exists(dir_ / Catalog::kFileName)) {
        faults.push_back({Catalog::kFileName, 0, fmt::format("missing; {}", fix)});
        return;
    }
    LogCapture capture;
    auto listed = Catalog::Load(dir_ / Catalog::kFileName);
    if (!listed) {
        std::string cause = capture.lines().empty() ? "cannot be read" : capture.lines().back().text;
        std::string prefix = (dir_ / Catalog::kFileName).string() + ": ";
        if (cause.rfind(prefix, 0) == 0) cause = cause.substr(prefix.size());
        faults.push_back({Catalog::kFileName, 0, cause});
        return;
    }
    Catalog actual = Catalog::Build(dir_);
    files_ = int(actual.entries().size());
    for (const CatalogEntry& e : actual.entries()) {
        const CatalogEntry* l = listed->Find(e.key);
        if (!l) faults.push_back({e.file, 0, fmt::format("not in the catalog; {}", fix)});
        else if (l->file != e.file || l->size != e.size || l->sha256 != e.sha256 || l->dependencies != e.dependencies)
            faults.push_back({e.file, 0, fmt::format("its catalog entry is out of date; {}", fix)});
    }
    for (const CatalogEntry& l : listed->entries())
        if (!actual.Find(l.key)) faults.push_back({l.file, 0, "listed in the catalog but missing"});
}

void ContentValidator::CheckTemplates(std::vector<ContentFault>& faults) {
    WorldOptions options;
    options.contentDir = dir_;
    World world(options);
    auto& library = PrefabLibrary::Current();
    Catalog catalog = Catalog::Build(dir_);
    static const std::regex lineOf(R"(line (\d+))");
    for (const CatalogEntry& e : catalog.entries()) {
        if (e.file.rfind("prefabs/", 0) != 0 && e.file.rfind("maps/", 0) != 0) continue;
        LogCapture capture;
        library.Get(e.key);
        for (const LogLine& l : capture.lines()) {
            if (l.level != LogLevel::Error) continue;
            // Errors start with the file's full path; show it relative to the package.
            std::string cause = l.text;
            std::string full = (dir_ / e.file).string();
            if (cause.rfind(full, 0) == 0) cause = cause.substr(full.size() + (cause.size() > full.size() + 1 ? 2 : 0));
            std::smatch m;
            int line = std::regex_search(cause, m, lineOf) ? std::stoi(m[1]) : 0;
            faults.push_back({e.file, line, cause});
        }
    }
}

} // namespace korvath
