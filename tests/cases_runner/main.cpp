// tavlo_cases EDITOR CASES [FILTER...]: plays every scenario folder under
// CASES (a folder holding a `keys` file) whose path relative to CASES starts
// with one of the filters, one line per case, and ends with "N passed,
// M failed". Exit status 0 when every case passed.
#include "scenario.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A filter may be given relative to CASES, or as a path that lies inside it.
std::string RelativeFilter(const fs::path& root, const std::string& filter)
{
    std::error_code error;
    fs::path full = fs::weakly_canonical(fs::absolute(filter), error);
    fs::path base = fs::weakly_canonical(fs::absolute(root), error);
    std::string f = full.string(), b = base.string() + "/";
    if (f.rfind(b, 0) == 0)
        return f.substr(b.size());
    if (f + "/" == b)
        return "";
    return filter;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavlo_cases EDITOR CASES [FILTER...]\n");
        return 2;
    }
    fs::path editor = argv[1], root = argv[2];
    std::vector<std::string> filters;
    for (int i = 3; i < argc; ++i)
        filters.push_back(RelativeFilter(root, argv[i]));

    std::vector<std::string> cases;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (!it->is_directory() || !fs::is_regular_file(it->path() / "keys"))
            continue;
        std::string name = fs::relative(it->path(), root).string();
        bool wanted = filters.empty();
        for (const std::string& f : filters)
            wanted = wanted || name.rfind(f, 0) == 0;
        if (wanted)
            cases.push_back(name);
    }
    std::sort(cases.begin(), cases.end());

    int passed = 0, failed = 0;
    for (const std::string& name : cases) {
        CaseResult result = RunCase(editor, root / name);
        std::printf("%s %s\n", result.passed ? "ok  " : "FAIL", name.c_str());
        if (!result.passed)
            std::fputs(result.report.c_str(), stdout);
        std::fflush(stdout);
        ++(result.passed ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
