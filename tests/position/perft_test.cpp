#include "position/movegen.h"
#include "position_test_util.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct PerftCase {
    std::string fen;
    int depth;
    uint64_t nodes;
};

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

uint64_t Number(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stoull(text);
}

// The reference counts of the shared data: tables of "FEN | depth | nodes" and of
// "FEN | d1 | d2 ...".
std::vector<PerftCase> ReadReference() {
    std::ifstream file(std::string(TESSALY_TEST_DATA_DIR) + "/perft.md");
    std::vector<PerftCase> cases;
    std::string line;
    bool byDepthColumn = false;
    while (std::getline(file, line)) {
        if (line.rfind("| FEN | depth", 0) == 0)
            byDepthColumn = true;
        else if (line.rfind("| # | FEN", 0) == 0)
            byDepthColumn = false;
        const size_t open = line.find('`'), close = line.rfind('`');
        if (line.empty() || line[0] != '|' || open == std::string::npos || open == close)
            continue;
        const std::string fen = line.substr(open + 1, close - open - 1);
        std::vector<std::string> cells = Cells(line.substr(close + 1));
        cells.erase(std::remove(cells.begin(), cells.end(), ""), cells.end());
        if (byDepthColumn && cells.size() == 2) {
            cases.push_back({fen, int(Number(cells[0])), Number(cells[1])});
            continue;
        }
        for (size_t d = 0; d < cells.size(); ++d)
            cases.push_back({fen, int(d) + 1, Number(cells[d])});
    }
    return cases;
}

// The same game with colours swapped and the board turned upside down.
std::string ColourFlipped(const std::string& fen) {
    const size_t blank = fen.find(' ');
    std::vector<std::string> ranks;
    std::stringstream in(fen.substr(0, blank));
    for (std::string rank; std::getline(in, rank, '/');) {
        for (char& c : rank)
            c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c))
                                                            : char(std::toupper(c));
        ranks.push_back(rank);
    }
    std::string out;
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        out += *it + (it + 1 != ranks.rend() ? "/" : "");
    return out + (fen.substr(blank + 1, 1) == "b" ? " w" : " b");
}

// Depth 5 and beyond belong to the benchmark and the command line tool.
constexpr int kMaxDepth = 4;

TEST(PerftTest, AgreesWithReferenceCounts) {
    const std::vector<PerftCase> cases = ReadReference();
    ASSERT_GE(cases.size(), 60u) << "perft.md not found or not understood";
    int run = 0;
    for (const PerftCase& c : cases) {
        if (c.depth > kMaxDepth)
            continue;
        TccPosition position = PositionOf(c.fen);
        EXPECT_EQ(Perft(position, c.depth), c.nodes) << c.fen << " depth " << c.depth;
        EXPECT_EQ(position.GetFen(), PositionOf(c.fen).GetFen());
        if (c.depth <= 3) {
            TccPosition flipped = PositionOf(ColourFlipped(c.fen));
            EXPECT_EQ(Perft(flipped, c.depth), c.nodes) << ColourFlipped(c.fen);
        }
        ++run;
    }
    EXPECT_EQ(run, 47);
}

TEST(PerftTest, DivideSumsToTotal) {
    TccPosition position;
    const auto divided = PerftDivide(position, 3);
    ASSERT_EQ(divided.size(), 44u);
    uint64_t total = 0;
    for (const auto& [move, nodes] : divided)
        total += nodes;
    EXPECT_EQ(total, 79666u);
    EXPECT_EQ(Perft(position, 0), 1u);
}

} // namespace
