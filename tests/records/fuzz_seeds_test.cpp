// The committed seed corpora of the fuzz targets, replayed: each input must pass its target's
// checks (a failed check aborts) without a crash.

#include "fuzz_entries.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct TTarget {
    const char* folder;
    int (*entry)(const uint8_t*, size_t);
};

void PrintTo(const TTarget& c, std::ostream* out) {
    *out << c.folder;
}

class FuzzSeeds : public testing::TestWithParam<TTarget> {};

TEST_P(FuzzSeeds, EverySeedPassesItsTarget) {
    const TTarget& target = GetParam();
    QDirIterator files(QStringLiteral(TESSALY_SOURCE_DIR "/fuzz/corpus/") + target.folder,
                       QDir::Files);
    int seeds = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(file.fileName().toStdString());
        EXPECT_EQ(
            target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
            0);
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seeds for " << target.folder;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzSeeds,
    testing::Values(TTarget{"pgn_loader", FuzzPgnLoader}, TTarget{"pgn_tree", FuzzPgnTree},
                    TTarget{"mxq_loader", FuzzMxqLoader},
                    TTarget{"xqf_loader", FuzzXqfLoader},
                    TTarget{"setfen", FuzzSetFen}, TTarget{"pasted_position", FuzzPastedPosition},
                    TTarget{"pasted_game_list", FuzzPastedGameList}),
    [](const testing::TestParamInfo<TTarget>& info) { return std::string(info.param.folder); });

} // namespace
