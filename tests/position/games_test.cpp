// Reads every move of the real game records in the shared data: each must resolve to a legal
// move, and writing it back must give the record's own text up to character variants.

#include "position_test_util.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

// One game as read: the start position text and its moves in record order.
struct Record {
    std::string fen;
    std::vector<std::string> moves; // four characters each, UTF-8
};

// The root of the game data comes from a build-time macro, and the file names in the lists below
// are relative to it.
const QString kGamesDir = QStringLiteral(TESSALY_TEST_DATA_DIR "/games");

// Reads the whole file and picks the encoding from the path: UTF-8 unless the path names one of
// two folders. A file that cannot be opened gives an empty text and therefore no records.
QString Decode(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const char* encoding = path.contains(u"ccpd-big5")            ? "Big5"
                           : path.contains(u"hbsxcjp-cchess-gbk") ? "GB18030"
                                                                  : "UTF-8";
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    // A leading byte-order mark is dropped so that the first tag line starts with '['.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// A file may hold several games: a tag line after move text starts the next. Comments and
// variations are dropped; move numbers and results are no moves; the rest is cut into
// four-character moves (one file writes a move pair without a blank).
std::vector<Record> ParseRecords(const QString& text) {
    std::vector<Record> records;
    std::vector<QString> bodies;
    // inMoves starts true so the first tag opens a record, and tag lines in a row stay in that
    // record. Any non-tag line, blank ones included, sets inMoves, so the next tag opens another
    // record.
    bool inMoves = true;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString trimmed = line.trimmed();
        const bool tag = trimmed.startsWith(u'[') && trimmed.endsWith(u']');
        if (tag && inMoves) {
            records.push_back({std::string(TccPosition::kStartFen), {}});
            bodies.emplace_back();
        }
        inMoves = !tag && !records.empty();
        // Lines before the first tag belong to no game.
        if (records.empty())
            continue;
        if (tag && trimmed.startsWith(u"[FEN \"")) {
            // mid(6, size - 8) strips the six characters of [FEN " at the front and the closing
            // quote and bracket.
            std::string fen = trimmed.mid(6, trimmed.size() - 8).toStdString();
            // A position text with no side gets Red to move, since SetFen refuses text without a
            // blank before the side.
            if (fen.find(' ') == std::string::npos)
                fen += " w";
            records.back().fen = fen;
        } else if (!tag) {
            // A blank is added after each line so that moves at line ends do not run together.
            bodies.back() += line + u' ';
        }
    }
    // Strips a leading move number with its dots, as in 12. or 12...
    static const QRegularExpression number(QStringLiteral("^\\d+\\.+"));
    static const QStringList results = {QStringLiteral("1-0"), QStringLiteral("0-1"),
                                        QStringLiteral("1/2-1/2"), QStringLiteral("*")};
    for (size_t r = 0; r < records.size(); ++r) {
        QString body;
        int depth = 0;
        // Text inside braces or parentheses is skipped at any nesting depth, so comments and
        // variations leave no moves.
        for (const QChar c : bodies[r]) {
            if (c == u'{' || c == u'(')
                ++depth;
            else if ((c == u'}' || c == u')') && depth > 0)
                --depth;
            else if (depth == 0)
                body += c;
        }
        for (QString token :
             body.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            token.remove(number);
            // A token left empty was a bare move number, and one starting with a dot is a lone run
            // of dots.
            if (token.isEmpty() || results.contains(token) || token.startsWith(u'.'))
                continue;
            // The token is cut into code points rather than bytes, so each Chinese character
            // counts once. An eight-character token such as 炮二平五马８进７ gives two moves, and a
            // shorter tail is kept as a move of its own.
            const QList<uint> chars = token.toUcs4();
            for (qsizetype i = 0; i < chars.size(); i += 4) {
                const auto* data = reinterpret_cast<const char32_t*>(chars.data() + i);
                const qsizetype n = std::min<qsizetype>(4, chars.size() - i);
                records[r].moves.push_back(QString::fromUcs4(data, n).toStdString());
            }
        }
    }
    return records;
}

// The program's forms of the variants a record may use; digits follow the mover's numerals.
std::string Normalised(const std::string& text, int side) {
    static const std::map<char32_t, char32_t> kVariants = {
        {U'馬', U'马'}, {U'傌', U'马'}, {U'進', U'进'}, {U'後', U'后'},
        {U'車', U'车'}, {U'俥', U'车'}, {U'硨', U'车'}, {U'帥', U'帅'},
        {U'將', U'将'}, {U'包', U'炮'}, {U'砲', U'炮'}};
    std::u32string chars = tcc::DecodeUtf8(text);
    for (char32_t& c : chars) {
        if (const auto it = kVariants.find(c); it != kVariants.end())
            c = it->second;
        // A digit, ASCII or full-width, becomes the mover's numeral of the same value wherever it
        // appears in the move. For example, '5' turns into entry 4 of kRedNumerals for Red, or of
        // kBlackNumerals for Black.
        int numeral = -1;
        if (c >= U'1' && c <= U'9')
            numeral = int(c - U'1');
        else if (c >= U'１' && c <= U'９')
            numeral = int(c - U'１');
        if (numeral >= 0)
            c = tcc::DecodeUtf8(side == tcc::kRed ? tcc::kRedNumerals[numeral]
                                                  : tcc::kBlackNumerals[numeral])[0];
    }
    return QString::fromUcs4(chars.data(), chars.size()).toStdString();
}

// Our text matches the record's, or adds a position word where the record named the file.
bool SameText(const std::string& written, const std::string& recorded, int side) {
    const std::u32string ours = tcc::DecodeUtf8(written);
    const std::u32string theirs = tcc::DecodeUtf8(Normalised(recorded, side));
    // An exact match after normalising accepts the move.
    if (ours == theirs)
        return true;
    static const std::u32string kWords = U"前中后一二三四五";
    // Otherwise both texts must be four characters and ours must start with a position word. Our
    // second character, the piece, must equal the record's first, and the last two must match. For
    // example, our 前马进三 matches the record's 马二进三, where the program puts a position word in place
    // of the file.
    return ours.size() == 4 && theirs.size() == 4 && kWords.find(ours[0]) != std::u32string::npos &&
           ours[1] == theirs[0] && ours.substr(2) == theirs.substr(2);
}

// One move that failed, with its 1-based ply and the reason.
struct Failure {
    std::string file;
    size_t ply;
    std::string move;
    std::string what;
};

// Records that are themselves wrong: the move named cannot be played there. None of them is a
// tournament game.
const std::map<std::string, const char*> kWrongRecords = {
    {"ccpd-big5/Dataset/對局/電腦對局/電腦對局競賽/00000011.pgn",
     "ply 115 帥五進一: the king takes the pawn on e2, which the pawn on d2 guards"},
    {"ccpd-big5/Dataset/對局/電腦對局/電腦對局競賽/00000019.pgn",
     "ply 72 將５進１: the king takes the rook on e8, which the knight on f6 guards"},
    {"ccpd-big5/Dataset/對局/電腦對局/電腦對局競賽/00000048.pgn",
     "ply 72 將５平４: the king takes the pawn on d7, which the knight on f6 guards"},
    {"ccpd-big5/Dataset/中局/00002173.pgn",
     "ply 18 士４進５: Black is in check from the rook on g9 and the advisor move ignores it"},
    {"ccpd-big5/Dataset/中局/00002680.pgn",
     "ply 17 炮二進三 names one of two cannons on file 二 by the file alone and both can make "
     "it; the first is taken, and then ply 19 馬６退７ leaves the king in check"},
};

// Records whose start position no game can reach: slips in the collection's position tags.
const std::map<std::string, const char*> kUnplayableStarts = {
    {"ccpd-big5/Dataset/開局/00000068.pgn", "no red king"},
    {"ccpd-big5/Dataset/開局/00000100.pgn", "no red king"},
    {"ccpd-big5/Dataset/開局/00000207.pgn", "no red king"},
    {"ccpd-big5/Dataset/開局/00000226.pgn", "no red king"},
    {"ccpd-big5/Dataset/開局/00000240.pgn", "no red king"},
    {"ccpd-big5/Dataset/開局/00000242.pgn", "a black advisor on g0"},
    {"ccpd-big5/Dataset/開局/00000306.pgn", "a red bishop on g1"},
    {"ccpd-big5/Dataset/中局/00002096.pgn", "no black king"},
};

TEST(GamesTest, EveryRecordedMoveResolves) {
    // The data must be present; without it the counts below would prove nothing.
    ASSERT_TRUE(QFile::exists(kGamesDir)) << kGamesDir.toStdString();
    std::vector<Failure> failures;
    std::set<std::string> refused;
    // tournament counts the files under one category folder. fileNamedTandems counts the moves
    // whose written first character differs from the record's.
    size_t files = 0, moves = 0, tournament = 0, fileNamedTandems = 0;
    QDirIterator it(kGamesDir, {QStringLiteral("*.pgn"), QStringLiteral("*.pgn_zh")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = path.mid(kGamesDir.size() + 1).toStdString();
        if (path.contains(u"bulk_games_uci") || path.contains(u"international"))
            continue; // coordinates and letter codes of the same games, read below
        ++files;
        tournament += path.contains(u"以賽事分類");
        for (const Record& record : ParseRecords(Decode(path))) {
            TccPosition position;
            // SetFen must accept every record's start. IsPlayableFen gets a copy, since it may cut
            // the text, and marks the starts no game can reach.
            ASSERT_TRUE(position.SetFen(record.fen)) << name;
            if (std::string checked = record.fen; !TccPosition::IsPlayableFen(checked))
                refused.insert(name);
            for (size_t ply = 0; ply < record.moves.size(); ++ply) {
                const std::string& text = record.moves[ply];
                const int move = position.ChineseTextToMove(text);
                // ChineseTextToMove gives 0 when the text names no legal move. The rest of the
                // game is then skipped, since the position can no longer follow it.
                if (move == 0) {
                    failures.push_back(
                        {name, ply + 1, text, "no legal move in " + position.GetFen()});
                    break;
                }
                const std::string written = position.GetChineseMoveText(move);
                // The program's own text for the move must agree with the record's text under
                // SameText.
                if (!SameText(written, text, position.m_Side))
                    failures.push_back({name, ply + 1, text, "written back as " + written});
                // Counts moves whose first characters differ after normalising, which SameText
                // allows only where ours begins with a position word.
                fileNamedTandems += tcc::DecodeUtf8(written)[0] !=
                                    tcc::DecodeUtf8(Normalised(text, position.m_Side))[0];
                ++moves;
                // The move came from the legal moves, so recording it must succeed, and the next
                // text is read in the new position.
                ASSERT_TRUE(position.RecordMove(move));
            }
        }
    }
    // These lower bounds on the amount read make the test fail if a parsing change loses folders
    // or games.
    EXPECT_GT(files, 12000u);
    EXPECT_GT(tournament, 7700u);
    EXPECT_GT(moves, 850000u);
    std::set<std::string> failed;
    for (const Failure& f : failures) {
        failed.insert(f.file);
        // Only files in kWrongRecords may fail; any other failure is reported with its ply and
        // reason.
        if (!kWrongRecords.count(f.file))
            ADD_FAILURE() << f.file << " ply " << f.ply << " " << f.move << ": " << f.what;
    }
    // Each listed file must still fail, so a record that starts reading in full has to be taken
    // off the list.
    for (const auto& [file, why] : kWrongRecords)
        EXPECT_TRUE(failed.count(file)) << file << " now reads in full; it was listed for " << why;
    std::set<std::string> unplayable;
    for (const auto& [file, why] : kUnplayableStarts)
        unplayable.insert(file);
    // The refused starts must be exactly the listed ones, no more and no fewer.
    EXPECT_EQ(refused, unplayable) << "the check for outside positions refuses these only";
    std::cout << files << " records, " << moves << " moves, " << fileNamedTandems
              << " tandem pieces named by their file\n";
}

// The same fifteen games in Chinese text, in letter codes (full-width) and in coordinates.
TEST(GamesTest, ChineseLetterCodesAndCoordinatesAgree) {
    // These are three renderings of one sample, and the coordinate file drives the board.
    const QString dir = kGamesDir + QStringLiteral("/wukong-xqdb-sample/");
    const auto chinese = ParseRecords(Decode(dir + QStringLiteral("xqdb_traditional.pgn")));
    auto wxf = ParseRecords(Decode(dir + QStringLiteral("xqdb_international.pgn")));
    const auto coords = ParseRecords(Decode(dir + QStringLiteral("bulk_games_uci.pgn")));
    ASSERT_EQ(chinese.size(), 15u);
    ASSERT_EQ(wxf.size(), 15u);
    ASSERT_EQ(coords.size(), 15u);
    // Game 2, Red's 36th move: the Chinese and letter-code files say 后兵进一 (e3e4), the
    // coordinate file plays the front pawn (e5e6). Both are legal; the coordinates go on.
    const std::set<std::pair<size_t, size_t>> kDisagreements = {{1, 70}};
    size_t plies = 0;
    for (size_t g = 0; g < chinese.size(); ++g) {
        // All three files must cut every game into the same number of moves, so plies line up by
        // index.
        ASSERT_EQ(chinese[g].moves.size(), coords[g].moves.size()) << "game " << g;
        ASSERT_EQ(wxf[g].moves.size(), coords[g].moves.size()) << "game " << g;
        TccPosition position;
        for (size_t ply = 0; ply < chinese[g].moves.size(); ++ply) {
            // Full-width letters and signs to ASCII.
            std::string code;
            for (char32_t c : tcc::DecodeUtf8(wxf[g].moves[ply]))
                code += char(c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c);
            const int move = position.ChineseTextToMove(chinese[g].moves[ply]);
            const int played = CoordToMove(coords[g].moves[ply]);
            // The Chinese text must give the coordinate move at every ply except the listed one.
            EXPECT_EQ(move == played, !kDisagreements.count({g, ply}))
                << "game " << g << " ply " << ply << " " << chinese[g].moves[ply];
            // The letter code must resolve to the same move as the Chinese text, including where
            // both differ from the coordinates.
            EXPECT_EQ(position.LetterCodeToMove(code), move) << code;
            // The coordinate move is played even at the disagreement, so all later plies are read
            // on the coordinate game.
            ASSERT_TRUE(position.RecordMove(played)) << coords[g].moves[ply];
            ++plies;
        }
    }
    EXPECT_GT(plies, 1000u);
}

} // namespace
