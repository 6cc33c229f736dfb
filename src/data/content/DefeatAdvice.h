#pragma once
// DefeatAdvice: the advice texts the defeat panel picks from, kept in the
// content package as config/defeat_advice.json: {"proposal": ["...", ...]}.
// A file with any fault gives no advice; each fault names its place.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class DefeatAdvice {
public:
    static constexpr std::string_view kFile = "config/defeat_advice.json";

    struct Fault {
        std::string place;  // the JSON path ("proposal[2]"); "" for the whole file
        int line = 0;       // known only for a text that is not JSON
        std::string cause;
    };
    struct Parsed {
        std::vector<std::string> proposal;
        std::vector<Fault> faults;
    };

    // At least one text; every text non-empty and different from the others; no other member.
    static Parsed Parse(std::string_view text);
    // The texts of the package in `contentDir`, in file order. Without a
    // package: none. A missing or faulty file: none, and one warning per fault.
    static std::vector<std::string> Load(const std::filesystem::path& contentDir);
};

} // namespace korvath
