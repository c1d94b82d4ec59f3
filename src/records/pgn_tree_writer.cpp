// The PGN text of an annotated record: the headers of the plain writer, then the move tree.

#include "position/tcc_position.h"
#include "records/move_tree.h"
#include "records/pgn_writer.h"
#include "records/record_text.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace {

// Lines of variations are wrapped at this width (in GB bytes); the main line's pairs are not.
constexpr int kWrapWidth = 78;

bool MainLineIsHistory(const TMoveTree& tree, const TccPosition& position) {
    const TMoveNode* node = tree.Root();
    for (int i = 1; i <= position.LastIndex(); ++i) {
        const THistoryMove& entry = position.m_MoveList[size_t(i)];
        node = node->MainChild();
        if (!node || node->Move != tcc::MoveCode(entry.SrcSq, entry.DstSq) ||
            node->Text != entry.ChineseText)
            return false;
    }
    return node->Children.empty();
}

// A copy of the tree whose main line is the position's history.
TMoveTree WithHistoryAsMainLine(const TMoveTree& tree, const TccPosition& position) {
    TMoveTree copy = tree.Clone();
    TMoveNode* node = copy.Root();
    for (int i = 1; i <= position.LastIndex(); ++i) {
        const THistoryMove& entry = position.m_MoveList[size_t(i)];
        TMoveNode* child =
            copy.AddMove(node, tcc::MoveCode(entry.SrcSq, entry.DstSq), entry.ChineseText);
        child->Text = entry.ChineseText;
        auto& siblings = node->Children;
        const auto at = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& c) { return c.get() == child; });
        std::rotate(siblings.begin(), at, at + 1);
        node = child;
    }
    while (!node->Children.empty())
        copy.Remove(node->Children.back().get());
    return copy;
}

// Output lines; tokens inside variations are wrapped.
class TLineWriter {
public:
    void Break() {
        if (!FLine.isEmpty())
            FLines << std::exchange(FLine, QString());
        FWidth = 0;
    }
    void Put(const QString& token, const QString& separator, bool wrap) {
        // The width is kept as the line grows: a line of many NAGs costs no more than its length.
        const int width = GbWidth(token.toStdString());
        if (!FLine.isEmpty() && wrap && FWidth + 1 + width > kWrapWidth)
            Break();
        if (!FLine.isEmpty()) {
            FLine += separator;
            FWidth += int(separator.size());
        }
        FLine += token;
        FWidth += width;
    }
    QStringList Take() {
        Break();
        return std::move(FLines);
    }

private:
    QStringList FLines;
    QString FLine;
    int FWidth = 0;
};

struct TOpen {};
struct TClose {
    int Depth;
};
// Write a line from `Node` on; its move is at `Ply`, in a variation `Depth` deep.
struct TLineFrom {
    const TMoveNode* Node;
    int Ply;
    int Depth;
};
using TTask = std::variant<TOpen, TClose, TLineFrom>;

class TMoveTextWriter {
public:
    explicit TMoveTextWriter(TPgnLayout layout) : FSaved(layout == TPgnLayout::Saved) {}

    QStringList Write(const TMoveTree& tree) {
        if (!tree.Root()->Comment.empty()) {
            Comment(tree.Root()->Comment, 0);
            FOut.Break();
        }
        std::vector<TTask> tasks;
        if (const TMoveNode* first = tree.Root()->MainChild())
            tasks.push_back(TLineFrom{first, 1, 0});
        // A stack, not recursion: variations may nest as deep as the tree goes.
        while (!tasks.empty()) {
            const TTask task = tasks.back();
            tasks.pop_back();
            if (std::holds_alternative<TOpen>(task)) {
                FOut.Put(QStringLiteral("("), QStringLiteral(" "), true);
                FGlue = true;
            } else if (const auto* close = std::get_if<TClose>(&task)) {
                FOut.Put(QStringLiteral(")"), QString(), false);
                if (close->Depth == 1)
                    FOut.Break();
            } else {
                WriteLine(std::get<TLineFrom>(task), tasks);
            }
        }
        return FOut.Take();
    }

private:
    // Writes the line until a move with variations; the variations and the rest of the line go
    // onto the task stack.
    void WriteLine(TLineFrom from, std::vector<TTask>& tasks) {
        bool number = true;
        for (const TMoveNode* node = from.Node; node; node = node->MainChild(), ++from.Ply) {
            Move(*node, from.Ply, from.Depth, number);
            number = !node->Comment.empty();
            const auto& siblings = node->Parent->Children;
            if (node != siblings.front().get() || siblings.size() == 1)
                continue;
            if (const TMoveNode* next = node->MainChild())
                tasks.push_back(TLineFrom{next, from.Ply + 1, from.Depth});
            for (size_t i = siblings.size() - 1; i >= 1; --i) {
                tasks.push_back(TClose{from.Depth + 1});
                tasks.push_back(TLineFrom{siblings[i].get(), from.Ply, from.Depth + 1});
                tasks.push_back(TOpen{});
            }
            if (from.Depth == 0)
                FOut.Break();
            return;
        }
    }

    void Move(const TMoveNode& node, int ply, int depth, bool numberAlways) {
        const bool wrap = depth > 0;
        const bool first = ply % 2 == 1; // pairs start with entry 1, whichever side moved first
        const QString text = QString::fromStdString(node.Text);
        if (!FSaved) {
            if (depth == 0)
                FOut.Break();
            Token(text, wrap);
        } else if (first || numberAlways) {
            if (depth == 0)
                FOut.Break();
            Token(QStringLiteral("%1.%2").arg((ply + 1) / 2).arg(first ? "" : ".."), wrap);
            FOut.Put(text, QStringLiteral(" "), false);
        } else {
            // The second move of a pair goes on its line as the plain writer puts it.
            FOut.Put(text, depth == 0 ? QStringLiteral("  ") : QStringLiteral(" "), wrap);
        }
        for (const uint8_t nag : node.Nags)
            FOut.Put(QStringLiteral("$%1").arg(nag), QStringLiteral(" "), wrap);
        if (!node.Comment.empty())
            Comment(node.Comment, depth);
    }

    void Token(const QString& token, bool wrap) {
        // Nothing between an opening parenthesis and the first token of its variation.
        if (FGlue) {
            FOut.Put(token, QString(), false);
            FGlue = false;
        } else {
            FOut.Put(token, QStringLiteral(" "), wrap);
        }
    }

    // In braces; a brace inside would end the comment early, so it is written full width.
    void Comment(const std::string& comment, int depth) {
        QString text = QString::fromStdString(comment);
        text.replace(u'}', u'｝').replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        const QStringList parts = text.split(u'\n');
        if (depth == 0)
            FOut.Break();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString part = parts[i];
            if (i == 0)
                part.prepend(u'{');
            else
                FOut.Break();
            if (i == parts.size() - 1)
                part.append(u'}');
            Token(part, depth > 0);
        }
        if (depth == 0)
            FOut.Break();
    }

    bool FSaved;
    bool FGlue = false;
    TLineWriter FOut;
};

} // namespace

QStringList PgnLines(const TccPosition& position, const TMoveTree& tree, TPgnLayout layout) {
    QStringList lines = PgnLines(position, layout);
    if (!tree.HasAnnotations())
        return lines;
    // The headers and the empty line after them, as the plain writer writes them.
    lines.erase(lines.begin() + lines.indexOf(QString()) + 1, lines.end());
    if (MainLineIsHistory(tree, position))
        return lines + TMoveTextWriter(layout).Write(tree);
    return lines + TMoveTextWriter(layout).Write(WithHistoryAsMainLine(tree, position));
}

QByteArray PgnBytes(const TccPosition& position, const TMoveTree& tree, TPgnLayout layout) {
    QString text;
    for (const QString& line : PgnLines(position, tree, layout))
        text += line + QStringLiteral("\r\n");
    return EncodeGb(text);
}

QString SavePgnFile(const TccPosition& position, const TMoveTree& tree, const QString& path) {
    return WriteWholeFile(path, PgnBytes(position, tree, TPgnLayout::Saved));
}
