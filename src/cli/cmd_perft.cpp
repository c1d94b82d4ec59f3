#include "cmd_perft.h"

#include "position/movegen.h"
#include "position/notation.h"

#include <QTextStream>

namespace {

constexpr int kMaxDepth = 12;

} // namespace

int CmdPerft(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList rest = args;
    const bool divide = rest.removeAll(QStringLiteral("--divide")) > 0;
    if (rest.size() != 2) {
        err << "usage: tessaly-cli perft FEN DEPTH [--divide]\n";
        return 2;
    }
    bool depthOk = false;
    const int depth = rest[1].toInt(&depthOk);
    if (!depthOk || depth < 0 || depth > kMaxDepth) {
        err << "tessaly-cli perft: depth must be a number from 0 to " << kMaxDepth << "\n";
        return 2;
    }
    std::string fen =
        rest[0] == u"startpos" ? std::string(TccPosition::kStartFen) : rest[0].toStdString();
    TccPosition position;
    if (!TccPosition::IsPlayableFen(fen) || !position.SetFen(fen)) {
        err << "tessaly-cli perft: invalid FEN: " << rest[0] << "\n";
        return 2;
    }
    if (!divide) {
        out << Perft(position, depth) << "\n";
        return 0;
    }
    uint64_t total = 0;
    if (depth > 0) {
        for (const auto& [move, nodes] : PerftDivide(position, depth)) {
            out << QString::fromStdString(MoveToCoord(move)) << ": " << nodes << "\n";
            total += nodes;
        }
    } else {
        total = 1;
    }
    out << "\n" << total << "\n";
    return 0;
}
