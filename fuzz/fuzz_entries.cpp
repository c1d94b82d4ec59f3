#include "fuzz_entries.h"

#include "position/tcc_position.h"
#include "records/clipboard_text.h"
#include "records/move_tree.h"
#include "records/pgn_reader.h"
#include "records/pgn_tree_reader.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records/xqf_loader.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A loaded game must be whole: its current entry on the last move and every move legal from the
// one before. From the standard start its text written back must load to the same game (from a
// set-up position an advisor or bishop off its points moves in a way no text can name).
void CheckGame(const TccPosition& game) {
    if (game.m_CurIndex != game.LastIndex())
        std::abort();
    TccPosition replay;
    if (!replay.SetFen(game.GetFenAt(0)))
        std::abort();
    for (int i = 1; i <= game.LastIndex(); ++i) {
        const THistoryMove& entry = game.m_MoveList[size_t(i)];
        if (!replay.RecordMove(entry.SrcSq * 256 + entry.DstSq))
            std::abort();
    }
    if (game.GetFenAt(0) != TccPosition::kStartFen)
        return;
    TccPosition reloaded;
    const TRecordLoad again = LoadPgnBytes(PgnBytes(game, TPgnLayout::Saved), QString(), reloaded);
    if (!again.Ok || reloaded.LastIndex() != game.LastIndex() || reloaded.GetFen() != game.GetFen())
        std::abort();
}

// A position that SetFen took must survive the whole model: FEN out, moves, mate test.
void Exercise(TccPosition& position) {
    const std::string fen = position.GetFen();
    TccPosition again;
    if (!again.SetFen(fen) || again.GetFen() != fen)
        std::abort();
    position.IsMate();
    TLegalMoves moves;
    position.GenerateLegalMoves(moves);
    for (int i = 0; i < moves.Count && i < 8; ++i) {
        position.GetChineseMoveText(moves.Moves[i]);
        if (!position.RecordMove(moves.Moves[i]))
            std::abort();
        position.GetEngineFen();
        position.GoTo(0);
    }
}

// A loaded XQF tree: its main line is the game's history, no line is longer than a game may be,
// and it holds no more nodes than the records read.
void CheckXqfTree(const TMoveTree& tree, const TccPosition& game, int recordsRead) {
    int ply = 0;
    for (const TMoveNode* node = tree.Root()->MainChild(); node; node = node->MainChild()) {
        ++ply;
        if (ply > game.LastIndex())
            std::abort();
        const THistoryMove& entry = game.m_MoveList[size_t(ply)];
        if (node->Move != entry.SrcSq * 256 + entry.DstSq || node->Text != entry.ChineseText)
            std::abort();
    }
    if (ply != game.LastIndex() || tree.NodeCount() > recordsRead + 1)
        std::abort();
    std::vector<std::pair<const TMoveNode*, int>> pending{{tree.Root(), 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > TccPgn::kMaxPlies)
            std::abort();
        for (const auto& child : node->Children)
            pending.emplace_back(child.get(), depth + 1);
    }
}

} // namespace

int FuzzPgnTree(const uint8_t* data, size_t size) {
    TccPosition game;
    TMoveTree tree;
    const QByteArray bytes = Bytes(data, size);
    const TRecordLoad load = LoadPgnBytes(bytes, QString(), game, &tree);
    if (!load.Ok)
        return 0;
    CheckGame(game);
    // The tree's main line is the game's history, and the tree stays within its limits.
    const std::vector<TMoveNode*> line = tree.MainLine();
    if (int(line.size()) != game.LastIndex() + 1)
        std::abort();
    for (int i = 1; i <= game.LastIndex(); ++i) {
        const THistoryMove& entry = game.m_MoveList[size_t(i)];
        if (line[size_t(i)]->Move != entry.SrcSq * 256 + entry.DstSq ||
            line[size_t(i)]->Text != entry.ChineseText)
            std::abort();
    }
    if (tree.NodeCount() > TPgnTreeBuilder::kMaxNodes + TccPgn::kMaxPlies + 1)
        std::abort();
    // What is written reads back to the same tree, from the standard start (see CheckGame).
    // A tree that reached the node limit may have had variations cut where the written order
    // (a move's variations after it, the main line's later moves before their own variations)
    // counts the nodes differently.
    if (game.GetFenAt(0) != TccPosition::kStartFen ||
        tree.NodeCount() >= TPgnTreeBuilder::kMaxNodes)
        return 0;
    for (const TPgnLayout layout : {TPgnLayout::Saved, TPgnLayout::AutoSave}) {
        TccPosition again;
        TMoveTree againTree;
        // Read as the GB18030 it is: a comment can be made whose GB bytes read as more moves in
        // UTF-8, which the encoding guess then prefers.
        if (!LoadPgnBytesAs(PgnBytes(game, tree, layout), TRecordEncoding::Gb18030, QString(),
                            again, &againTree)
                 .Ok ||
            !SameTree(*againTree.Root(), *tree.Root()))
            std::abort();
    }
    return 0;
}

int FuzzPgnLoader(const uint8_t* data, size_t size) {
    TccPosition game;
    if (LoadPgnBytes(Bytes(data, size), QString(), game).Ok)
        CheckGame(game);
    return 0;
}

int FuzzMxqLoader(const uint8_t* data, size_t size) {
    TccPosition game;
    if (LoadMxqBytes(Bytes(data, size), QString(), game).Ok)
        CheckGame(game);
    return 0;
}

int FuzzXqfLoader(const uint8_t* data, size_t size) {
    TccPosition game;
    TMoveTree tree;
    const TRecordLoad load = LoadXqfBytes(Bytes(data, size), QString(), game, &tree);
    if (load.Ok) {
        CheckGame(game);
        CheckXqfTree(tree, game, load.MovesRead);
    }
    return 0;
}

int FuzzSetFen(const uint8_t* data, size_t size) {
    TccPosition position;
    if (position.SetFen(std::string(reinterpret_cast<const char*>(data), size)))
        Exercise(position);
    return 0;
}

int FuzzPastedPosition(const uint8_t* data, size_t size) {
    std::string fen;
    QString error;
    if (ReadPositionText(QString::fromUtf8(Bytes(data, size)), fen, error)) {
        TccPosition position;
        if (!position.SetFen(fen))
            std::abort();
        Exercise(position);
    }
    return 0;
}

int FuzzPastedGameList(const uint8_t* data, size_t size) {
    TccPosition game;
    if (LoadGameListText(QString::fromUtf8(Bytes(data, size)), game).Ok)
        CheckGame(game);
    return 0;
}
