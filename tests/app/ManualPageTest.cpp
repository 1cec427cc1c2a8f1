// The manual page (dist/flingkeep.6) against the program: its OPTIONS name exactly the
// options the program's own command-line table parses (read from --help, which CLI11
// prints from that table), and its EXIT STATUS lists exactly the statuses that runs of
// each kind return.

#include "RunSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

using namespace apptest;

namespace {

// Reads the page's source from the source tree, so the tests need no installed or compressed copy.
std::string ManualPage()
{
    return ReadFile(std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "dist" / "flingkeep.6");
}

// The lines of one section (".SH NAME" up to the next ".SH").
std::vector<std::string> Section(const std::string& page, const std::string& name)
{
    // The whole line must equal ".SH " plus the name, so a heading with quotes or trailing spaces
    // starts no section and the result is empty. The heading line itself is left out.
    std::vector<std::string> lines;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH ", 0) == 0) {
            inside = line == ".SH " + name;
            continue;
        }
        if (inside) lines.push_back(line);
    }
    return lines;
}

// The lines that head a tagged paragraph (the line after each ".TP").
std::vector<std::string> Headings(const std::vector<std::string>& section)
{
    std::vector<std::string> headings;
    // Testing i + 1 keeps the read of the next line in range: a .TP that ends the section heads
    // nothing, and an empty section gives no headings.
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        if (section[i] == ".TP") headings.push_back(section[i + 1]);
    }
    return headings;
}

// The long option names that `form` finds in `text`. Group 1 of `form` must capture the name
// without its dashes, and the set folds repeated names into one. The iterator refers to both
// arguments, so they have to outlive the loop.
std::set<std::string> LongOptions(const std::string& text, const std::regex& form)
{
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), form); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// Turns the page's escaped hyphens into plain ones, so that \-\-data\-dir becomes --data-dir. Each
// step erases only the backslash and searches on from the hyphen left in its place.
std::string Unescape(std::string text)
{
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    return text;
}

}  // namespace

TEST(ManualPage, NamesEveryOptionOfTheProgramsTableAndNoOther)
{
    const RunResult help = RunFlingKeep("--help");
    ASSERT_EQ(help.status, 0) << help.output;
    // CLI11 lists each option at the start of a line: "  --frames INT ..." or "  -h,--help ...".
    const std::set<std::string> program =
        LongOptions(help.output, std::regex(R"((?:^|\n) +(?:-[A-Za-z],)?--([a-z][a-z0-9-]*))"));
    // A floor on the count: if the pattern stopped matching the help text, the set would be empty
    // and the first loop below would check nothing.
    ASSERT_GT(program.size(), 20u) << help.output;

    // Only the tagged headings are searched, so an option mentioned merely in another option's
    // description does not count as documented. Without Unescape the pattern's plain dashes would
    // not match.
    std::string headings;
    for (const std::string& line : Headings(Section(ManualPage(), "OPTIONS"))) headings += Unescape(line) + "\n";
    const std::set<std::string> manual = LongOptions(headings, std::regex(R"(--([a-z][a-z0-9-]*))"));

    for (const std::string& name : program) EXPECT_TRUE(manual.count(name)) << "the manual page lacks --" << name;
    for (const std::string& name : manual) {
        EXPECT_TRUE(program.count(name)) << "the manual page names --" << name << ", which the program does not have";
    }
}

// The statuses are compared as sets in both directions: one that the page lists but no case
// returns fails, and so does one returned but not listed. A new status therefore needs a case here
// as well as an entry in the page.
TEST(ManualPage, ListsTheExitStatusesRunsReturn)
{
    const auto dir = ScratchDirectory("manual-exit-status");
    // Serves two cases: as the parent of a report path, which a regular file cannot be, and as an
    // input script that is not JSON.
    WriteFile(dir / "a-file", "not a directory");
    std::filesystem::create_directories(dir / "no-content");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Case {
        std::string what, arguments;
        int status;
    };
    const Case cases[] = {
        {"a headless run that plays out", "--headless --frames 5" + data, 0},
        {"--help", "--help", 0},
        {"--version", "--version", 0},
        {"--validate of the game's content", "--validate", 0},
        {"an --invoke that finds nothing", "--headless --frames 5 --invoke NoSuchType.Method@2" + data, 1},
        {"--validate of a directory without content", "--validate --content '" + (dir / "no-content").string() + "'", 1},
        {"an unknown option", "--no-such-option", 2},
        {"a window option without --headless", "--frames 5" + data, 2},
        {"a value out of range", "--headless --autoplay-skill 2" + data, 2},
        {"a report named under a file", "--headless --frames 5 --report '" + (dir / "a-file" / "r.json").string() + "'" + data, 2},
        {"content that does not load", "--headless --frames 5 --content '" + (dir / "no-content").string() + "'" + data, 2},
        {"an input script that is not JSON", "--headless --input-script '" + (dir / "a-file").string() + "'" + data, 2},
    };
    std::set<int> returned;
    for (const Case& c : cases) {
        const RunResult run = RunFlingKeep(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.output;
        // Collects the status the program really returned, not the expected one, so the last
        // comparison holds the page against its behaviour.
        returned.insert(run.status);
    }

    std::set<int> listed;
    for (const std::string& heading : Headings(Section(ManualPage(), "EXIT STATUS"))) {
        std::smatch match;
        // A heading has to be exactly .B and a number, such as ".B 2"; anything else ends the test
        // before stoi sees it.
        ASSERT_TRUE(std::regex_match(heading, match, std::regex(R"(\.B ([0-9]+))"))) << heading;
        listed.insert(std::stoi(match[1].str()));
    }
    EXPECT_EQ(listed, returned);
}
