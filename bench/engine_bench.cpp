// Figures of the engine link: how fast engine output becomes contract lines, and how long a
// line takes from the engine to the owner ("isready" answered by "readyok", round trip).
//   engine_bench [ENGINE...]   (default: the test engine and Debian's fairy-stockfish)
#include "engine/engine.h"
#include "engine/engine_dialect.h"
#include "engine/line_assembler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);

void BenchAssembler() {
    const QByteArray line = "info depth 12 seldepth 18 multipv 1 score cp 35 nodes 1234567 nps "
                            "2345678 time 526 pv h1g3 h10g8 b1c3 b10c8 a1b1 i10h10\r\n";
    QByteArray stream;
    while (stream.size() < (64 << 20))
        stream.append(line);
    TLineAssembler assembler;
    const TEngineDialect dialect(TEngineProtocol::Fairy);
    qint64 lines = 0;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype at = 0; at < stream.size(); at += 4096) {
        for (const QByteArray& bytes : assembler.Feed(QByteArrayView(stream).sliced(
                 at, std::min<qsizetype>(4096, stream.size() - at)))) {
            lines += dialect.FromEngine(QString::fromUtf8(bytes)).size() > 0;
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    out << QStringLiteral("assembler + fairy translation: %1 MB/s, %2 lines/s (%3 lines)\n")
               .arg(stream.size() / 1e6 / seconds, 0, 'f', 1)
               .arg(lines / seconds, 0, 'f', 0)
               .arg(lines);
}

void BenchRoundTrip(const QString& program, int rounds) {
    QTemporaryDir folder;
    CEngine engine;
    if (!engine.LoadEngine(program, folder.path())) {
        out << program << ": did not start\n";
        return;
    }
    QEventLoop loop;
    QObject::connect(&engine, &CEngine::EngineOutput, &loop, [&](const QStringList& lines) {
        if (lines.contains(QStringLiteral("readyok")))
            loop.quit();
    });
    engine.SendLine(QStringLiteral("isready"));
    loop.exec(); // past the handshake
    std::vector<qint64> micros;
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        clock.start();
        engine.SendLine(QStringLiteral("isready"));
        loop.exec();
        micros.push_back(clock.nsecsElapsed() / 1000);
    }
    std::sort(micros.begin(), micros.end());
    out << QStringLiteral("%1 (%2): isready -> readyok median %3 us, p99 %4 us, %5 rounds\n")
               .arg(QFileInfo(program).fileName(), TEngineDialect::Name(engine.Dialect()))
               .arg(micros[micros.size() / 2])
               .arg(micros[micros.size() * 99 / 100])
               .arg(rounds);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList engines = app.arguments().mid(1);
    if (engines.isEmpty())
        engines = {QStringLiteral(TESSALY_TEST_ENGINE),
                   QStringLiteral("/usr/games/fairy-stockfish")};
    BenchAssembler();
    for (const QString& program : engines) {
        if (QFileInfo(program).isExecutable())
            BenchRoundTrip(program, 2000);
        else
            out << program << ": not found\n";
    }
    return 0;
}
