#include "analysis/eval_comment.h"
#include "analysis/win_chance.h"

#include <gtest/gtest.h>

TEST(WinChance, LogisticCurveAndMates) {
    EXPECT_DOUBLE_EQ(WinChance({false, 0}), 0.5);
    // Symmetric: one side's chance and the other's add up to one.
    for (const int cp : {35, 120, 400, 2000})
        EXPECT_NEAR(WinChance({false, cp}) + WinChance({false, -cp}), 1.0, 1e-12) << cp;
    EXPECT_LT(WinChance({false, 100}), WinChance({false, 300}));
    EXPECT_GT(WinChance({false, 3000}), 0.99);
    EXPECT_EQ(WinChance({true, 3}), 1.0);
    EXPECT_EQ(WinChance({true, -1}), 0.0);
    EXPECT_EQ(WinChance({true, 0}), 0.0); // mated now
}

TEST(WinChance, LossAndClass) {
    struct Case {
        TEvalScore before, after; // from the mover's view
        TMoveClass expected;
    };
    // With the fitted constant a rook given away from level (about -900) is a blunder, a small
    // slip of a quarter pawn is nothing.
    const Case cases[] = {
        {{false, 0}, {false, -25}, TMoveClass::Good},
        {{false, 50}, {false, 200}, TMoveClass::Good}, // better than the engine's best: no loss
        {{false, 0}, {false, -110}, TMoveClass::Inaccuracy},
        {{false, 0}, {false, -230}, TMoveClass::Mistake},
        {{false, 0}, {false, -900}, TMoveClass::Blunder},
        {{true, 5}, {false, 100}, TMoveClass::Blunder},   // a mate let go
        {{false, 3000}, {false, 2000}, TMoveClass::Good}, // still winning all the same
        {{false, -250}, {true, -2}, TMoveClass::Mistake},
    };
    for (const Case& c : cases) {
        const double loss = WinChanceLoss(c.before, c.after);
        EXPECT_GE(loss, 0.0);
        EXPECT_EQ(ClassifyLoss(loss), c.expected)
            << c.before.Value << " -> " << c.after.Value << " loss " << loss;
    }
    EXPECT_EQ(ClassifyLoss(kInaccuracyLoss), TMoveClass::Inaccuracy);
    EXPECT_EQ(ClassifyLoss(kBlunderLoss - 1e-9), TMoveClass::Mistake);
}

TEST(WinChance, NagsOnlyMoveAndAccuracy) {
    for (const TMoveClass c : {TMoveClass::Inaccuracy, TMoveClass::Mistake, TMoveClass::Blunder})
        EXPECT_EQ(ClassOfNag(ClassNag(c)), c);
    EXPECT_EQ(ClassNag(TMoveClass::Inaccuracy), 6);
    EXPECT_EQ(ClassNag(TMoveClass::Mistake), 2);
    EXPECT_EQ(ClassNag(TMoveClass::Blunder), 4);
    EXPECT_EQ(ClassNag(TMoveClass::Good), 0);
    EXPECT_EQ(ClassOfNag(1), TMoveClass::Good);

    EXPECT_TRUE(IsOnlyGoodMove({false, 0}, {false, -600}));
    EXPECT_FALSE(IsOnlyGoodMove({false, 0}, {false, -30}));
    EXPECT_TRUE(IsOnlyGoodMove({true, 4}, {false, 0}));

    EXPECT_DOUBLE_EQ(MoveAccuracy(0), 100.0);
    EXPECT_NEAR(MoveAccuracy(0.10), 63.6, 0.1);
    EXPECT_NEAR(MoveAccuracy(0.30), 24.8, 0.1);
    EXPECT_EQ(MoveAccuracy(1.0), 0.0);
    EXPECT_GT(MoveAccuracy(0.05), MoveAccuracy(0.06));
}

TEST(EvalComment, TagsReadBackAsWritten) {
    struct Case {
        TEvalTag tag;
        const char* text;
    };
    const Case cases[] = {
        {{{false, 35}, 12}, "[%eval +0.35/12]"},    {{{false, -120}, 8}, "[%eval -1.20/8]"},
        {{{false, -5}, 1}, "[%eval -0.05/1]"},      {{{false, 0}, 30}, "[%eval +0.00/30]"},
        {{{false, 30000}, 3}, "[%eval +300.00/3]"}, {{{true, 3}, 20}, "[%eval #+3/20]"},
        {{{true, -2}, 9}, "[%eval #-2/9]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvalTagText(c.tag), c.text);
        const auto read = ReadEvalTag(std::string("好棋 ") + c.text + " 后续");
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(*read, c.tag) << c.text;
    }
}

TEST(EvalComment, BrokenTagsAreIgnoredAndReplacingKeepsTheText) {
    for (const char* text : {"[%eval 0.35/12]", "[%eval +0.3/12]", "[%eval +0.35]",
                             "[%eval +0.35/]", "[%eval +0.35/12", "[%eval +0.35/-1]", "[%eval #/3]",
                             "[%eval +x.35/3]", "[%eval +0.35/12 more]", ""})
        EXPECT_FALSE(ReadEvalTag(text).has_value()) << text;
    // A broken tag before a good one does not hide it.
    EXPECT_EQ(ReadEvalTag("[%eval junk] [%eval -0.10/4]")->Depth, 4);

    const TEvalTag tag{{false, -40}, 10};
    EXPECT_EQ(WithEvalTag("", tag), "[%eval -0.40/10]");
    EXPECT_EQ(WithEvalTag("弃马陷车", tag), "[%eval -0.40/10] 弃马陷车");
    EXPECT_EQ(WithEvalTag("[%eval +1.00/5] 弃马陷车", tag), "[%eval -0.40/10] 弃马陷车");
}
