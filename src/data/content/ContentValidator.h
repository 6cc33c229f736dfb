#pragma once
// ContentValidator: checks a content package before anyone plays it: the
// catalog against the files, every template against its schema, the server
// tables against theirs, and every identifier one file gives another (units,
// skills, loot boxes, missions, buildings, sprites, maps, templates, models,
// stage texts) and the settings of config/. Each fault names the file, the line when there is one, and the cause.

#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

struct ContentFault {
    std::string file;  // relative to the package
    int line = 0;      // 0: the fault is not on one line
    std::string cause;
    std::string ToText() const;
};

class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path packageDir) : dir_(std::move(packageDir)) {}
    std::vector<ContentFault> Run();
    int fileCount() const { return files_; }

private:
    void CheckCatalog(std::vector<ContentFault>& faults);
    void CheckTemplates(std::vector<ContentFault>& faults);
    // Every part model of models/ and sprite drawing of sprites/ parses, and
    // every mesh a template's MeshRenderer names is a primitive or one of those models.
    void CheckModels(std::vector<ContentFault>& faults);
    // The tables of server_data/ through the game's loader, then their cross-references.
    void CheckTables(std::vector<ContentFault>& faults);
    // The settings of config/ the game reads beside the tables (the defeat advice).
    void CheckConfig(std::vector<ContentFault>& faults);

    std::filesystem::path dir_;
    int files_ = 0;
};

} // namespace korvath
