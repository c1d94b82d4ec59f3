#include "cmd_rules.h"

#include "position/game_rules.h"
#include "position/notation.h"

#include <QTextStream>

const char* const kRulesUsage =
    "rules FEN|startpos [MOVE...] [--move-limit N|off]   judge the position after the moves\n"
    "       (coordinates, h2e2) by the rules of the game end: prints the result (1-0, 0-1,\n"
    "       1/2-1/2, or * when not over), a tab and the reason (mate, stalemate,\n"
    "       perpetual-check, perpetual-chase, repetition, move-limit, material, none)";

int CmdRules(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList rest = args;
    int moveLimit = TRulesJudge::kDefaultMoveLimit;
    if (const qsizetype at = rest.indexOf(QStringLiteral("--move-limit")); at >= 0) {
        const QString value = at + 1 < rest.size() ? rest[at + 1] : QString();
        bool ok = false;
        moveLimit = value == u"off" ? 0 : value.toInt(&ok);
        if (value != u"off" && (!ok || moveLimit <= 0)) {
            err << "tessaly-cli rules: --move-limit needs a number of moves above 0 or off\n";
            return 2;
        }
        rest.remove(at, at + 1 < rest.size() ? 2 : 1);
    }
    if (rest.isEmpty()) {
        err << "usage: tessaly-cli " << kRulesUsage << "\n";
        return 2;
    }
    std::string fen =
        rest[0] == u"startpos" ? std::string(TccPosition::kStartFen) : rest[0].toStdString();
    TccPosition start;
    if (!TccPosition::IsPlayableFen(fen) || !start.SetFen(fen)) {
        err << "tessaly-cli rules: invalid FEN: " << rest[0] << "\n";
        return 2;
    }
    TRulesJudge judge(moveLimit);
    judge.Start(start.m_MoveList.front());
    for (qsizetype i = 1; i < rest.size(); ++i) {
        const QByteArray text = rest[i].toLatin1();
        const int move = text.size() == 4 ? CoordToMove(text.toStdString()) : 0;
        if (move == 0 || !judge.Play(move)) {
            err << "tessaly-cli rules: move " << i << " (" << rest[i] << ") is not legal here\n";
            return 2;
        }
    }
    const TGameVerdict& verdict = judge.Verdict();
    out << QString::fromLatin1(ResultText(verdict.Result)) << "\t"
        << QString::fromLatin1(ReasonWord(verdict.Reason)) << "\n";
    return 0;
}
