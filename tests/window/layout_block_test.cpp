#include "window/layout_block.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutBlock, RoundTripsNamesAndState) {
    TLayoutBlock block;
    block.Names = {QStringLiteral("dxdpOpenBook"), QStringLiteral("tbNormal")};
    block.State = QByteArray("\x00\x00\x00\xff\x00\x01", 6);
    const std::optional<TLayoutBlock> read = TLayoutBlock::Decode(block.Encode());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Version, TLayoutBlock::kCurrentVersion);
    EXPECT_EQ(read->Names, block.Names);
    EXPECT_EQ(read->State, block.State);
}

TEST(LayoutBlock, ABareStateOfTheFirstBuildsKnowsOnlyTheirPanels) {
    const QByteArray bare("\x00\x00\x00\xff\x00\x00\x00\x00", 8);
    const std::optional<TLayoutBlock> read = TLayoutBlock::Decode(bare);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Version, 0);
    EXPECT_EQ(read->State, bare) << "handed to the toolkit unchanged";
    EXPECT_TRUE(read->Names.contains(QStringLiteral("dxdpMoveList")));
    EXPECT_FALSE(read->Names.contains(QStringLiteral("dxdpDetail")));
}

TEST(LayoutBlock, EmptyOrCutBlocksReadAsNothing) {
    TLayoutBlock block;
    block.Names = {QStringLiteral("dxdpOpenBook")};
    block.State = QByteArray(64, 'x');
    const QByteArray whole = block.Encode();
    EXPECT_FALSE(TLayoutBlock::Decode({}).has_value());
    EXPECT_FALSE(TLayoutBlock::Decode(whole.left(whole.size() - 10)).has_value());
    EXPECT_FALSE(TLayoutBlock::Decode(whole.left(6)).has_value());
}

} // namespace
