// korvath-layering RULES ROOT
// Checks every include of the C++ files under ROOT against the layering rules
// of RULES (see rules.txt for the format). Prints one line per include that
// breaks a rule, `file:line: include "x" breaks rule "name"`, and exits 1 when
// there is any; 2 when the rules cannot be read or a rule applies to no file.
// Includes are read as paths relative to ROOT, or to the including file's
// folder when the file exists there.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fnmatch.h>

namespace fs = std::filesystem;

namespace {

struct Rule {
    std::string name;
    int line = 0;  // where the rule starts in the rules file
    std::vector<std::string> from;
    std::vector<std::string> forbid;
    bool applied = false;
};

struct Include {
    int line = 0;
    std::string written;   // as the file spells it
    std::string resolved;  // relative to the root
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// "**" matches any number of path segments, and at least one at the end
// ("a/**" is what is inside a); other segments match one each, with
// fnmatch's wildcards.
bool MatchSegments(const std::vector<std::string>& pattern, size_t p, const std::vector<std::string>& path, size_t s) {
    if (p == pattern.size()) return s == path.size();
    if (pattern[p] == "**") {
        const bool last = p + 1 == pattern.size();
        for (size_t k = last ? s + 1 : s; k <= path.size(); ++k)
            if (MatchSegments(pattern, p + 1, path, k)) return true;
        return false;
    }
    if (s == path.size() || fnmatch(pattern[p].c_str(), path[s].c_str(), 0) != 0) return false;
    return MatchSegments(pattern, p + 1, path, s + 1);
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& path) {
    const std::vector<std::string> segments = Split(path, '/');
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return MatchSegments(Split(pattern, '/'), 0, segments, 0); });
}

std::optional<std::vector<Rule>> ReadRules(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        fmt::print(stderr, "{}: cannot be read\n", file);
        return std::nullopt;
    }
    static const std::regex ruleLine(R"re(^rule\s+"([^"]+)"\s*$)re");
    std::vector<Rule> rules;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string keyword;
        if (!(words >> keyword) || keyword[0] == '#') continue;
        std::smatch m;
        if (std::regex_match(text, m, ruleLine)) {
            rules.push_back(Rule{m[1], line, {}, {}, false});
            continue;
        }
        if ((keyword != "from" && keyword != "forbid") || rules.empty()) {
            fmt::print(stderr, "{}:{}: expected rule \"name\", or from/forbid patterns after one\n", file, line);
            return std::nullopt;
        }
        auto& into = keyword == "from" ? rules.back().from : rules.back().forbid;
        for (std::string pattern; words >> pattern;) into.push_back(pattern);
    }
    for (const Rule& rule : rules) {
        if (rule.from.empty() || rule.forbid.empty()) {
            fmt::print(stderr, "{}:{}: rule \"{}\" needs from and forbid patterns\n", file, rule.line, rule.name);
            return std::nullopt;
        }
    }
    if (rules.empty()) {
        fmt::print(stderr, "{}: no rules\n", file);
        return std::nullopt;
    }
    return rules;
}

bool IsSource(const fs::path& file) {
    static const std::vector<std::string> kExtensions = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    return std::find(kExtensions.begin(), kExtensions.end(), file.extension().string()) != kExtensions.end();
}

// The includes of one file, outside comments.
std::vector<Include> ReadIncludes(const fs::path& root, const fs::path& relative) {
    static const std::regex includeLine(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
    std::vector<Include> out;
    std::ifstream in(root / relative);
    std::string text;
    bool inComment = false;
    for (int line = 1; std::getline(in, text); ++line) {
        if (inComment) {
            const size_t end = text.find("*/");
            if (end == std::string::npos) continue;
            text.erase(0, end + 2);
            inComment = false;
        }
        std::smatch m;
        if (std::regex_search(text, m, includeLine)) {
            const std::string written = m[2];
            fs::path resolved = fs::path(written).lexically_normal();
            const fs::path beside = relative.parent_path() / written;
            if (m[1] == "\"" && fs::is_regular_file(root / beside)) resolved = beside.lexically_normal();
            out.push_back(Include{line, written, resolved.generic_string()});
        }
        // A block comment left open at the end of the line hides the next lines.
        const size_t open = text.rfind("/*");
        if (open != std::string::npos && text.find("*/", open + 2) == std::string::npos &&
            text.rfind("//", open) == std::string::npos)
            inComment = true;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the includes under a source folder against the layering rules"};
    std::string rulesFile, rootArg;
    app.add_option("rules", rulesFile, "the rules file")->required();
    app.add_option("root", rootArg, "the folder the include paths are relative to (src)")->required();
    CLI11_PARSE(app, argc, argv);

    std::optional<std::vector<Rule>> rules = ReadRules(rulesFile);
    if (!rules) return 2;
    const fs::path root(rootArg);
    if (!fs::is_directory(root)) {
        fmt::print(stderr, "{}: not a folder\n", rootArg);
        return 2;
    }

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path().lexically_relative(root));
    std::sort(files.begin(), files.end());

    int broken = 0;
    for (const fs::path& file : files) {
        const std::string from = file.generic_string();
        std::vector<Rule*> applying;
        for (Rule& rule : *rules) {
            if (!MatchesAny(rule.from, from)) continue;
            rule.applied = true;
            applying.push_back(&rule);
        }
        if (applying.empty()) continue;
        for (const Include& include : ReadIncludes(root, file)) {
            for (const Rule* rule : applying) {
                if (!MatchesAny(rule->forbid, include.resolved)) continue;
                fmt::print("{}:{}: include \"{}\" breaks rule \"{}\"\n", (root / file).generic_string(), include.line,
                           include.written, rule->name);
                ++broken;
            }
        }
    }

    bool unused = false;
    for (const Rule& rule : *rules) {
        if (rule.applied) continue;
        // A rule whose folders were renamed away would pass silently for ever.
        fmt::print(stderr, "{}:{}: rule \"{}\" applies to no file under {}\n", rulesFile, rule.line, rule.name,
                   rootArg);
        unused = true;
    }
    if (unused) return 2;
    if (broken > 0) {
        fmt::print(stderr, "{} include(s) break the layering rules of {}\n", broken, rulesFile);
        return 1;
    }
    return 0;
}
