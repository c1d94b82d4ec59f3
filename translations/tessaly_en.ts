<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutText</name>
    <message>
        <source>Linux 上的象棋界面程序</source>
        <translation>A xiangqi (Chinese chess) interface for Linux</translation>
    </message>
    <message>
        <source>本程序是自由软件: 你可以依照自由软件基金会发布的 GNU 通用公共许可证第 3 版或 (由你选择) 任何更新的版本再发布和修改它。本程序不提供任何担保。</source>
        <translation>This program is free software: you can redistribute it and/or modify it under the terms of the GNU General Public License as published by the Free Software Foundation, either version 3 of the License, or (at your option) any later version. It comes without any warranty.</translation>
    </message>
    <message>
        <source>开局库 op_book.obk 由 Chinese Chess Practical Dataset (CCPD) 中的 7,729 局赛事对局制作:</source>
        <translation>The opening book op_book.obk was made from 7,729 tournament games of the Chinese Chess Practical Dataset (CCPD):</translation>
    </message>
</context>
<context>
    <name>CEngine</name>
    <message>
        <source>向引擎写入失败. 错误代码=%1, 错误信息=%2.</source>
        <translation>WriteFile to engine fail.ErrorCode=%1,ErrorMsg=%2.</translation>
    </message>
    <message>
        <source>向引擎写入不完整.(%1) 长度=%2, 写入=%3.</source>
        <translation>WirteFile to engine not complete.(%1) len=%2, write=%3.</translation>
    </message>
    <message>
        <source>%1 毫秒内引擎没有回答 &quot;uciok&quot; (已输出 %2 字节)</source>
        <translation>no &quot;uciok&quot; within %1 ms and %2 bytes of output</translation>
    </message>
    <message>
        <source>引擎在回答 &quot;uciok&quot; 之前结束了 (退出代码 %1)</source>
        <translation>the engine ended before &quot;uciok&quot; (exit code %1)</translation>
    </message>
</context>
<context>
    <name>Calibrate</name>
    <message>
        <source>在这一点上没找到开局的棋盘: 请把这一点放在左上角的车上, 棋盘要摆着开局.</source>
        <translation>No start position found at this point: put the point on the top-left rook, with the board showing the start position.</translation>
    </message>
    <message>
        <source>看不出哪一方是红方: 两边的车颜色差不多, 没有保存方案.</source>
        <translation>Cannot tell which side is red: the rooks of both sides look alike; the scheme was not stored.</translation>
    </message>
</context>
<context>
    <name>OneInstance</name>
    <message>
        <source>无法创建单实例锁文件 %1: %2</source>
        <translation>Cannot create the single-instance lock file %1: %2</translation>
    </message>
    <message>
        <source>无法锁定单实例锁文件 %1: %2</source>
        <translation>Cannot lock the single-instance lock file %1: %2</translation>
    </message>
</context>
<context>
    <name>TAnalysisRunner</name>
    <message>
        <source>加载引擎失败!</source>
        <translation>Failed to load the engine!</translation>
    </message>
</context>
<context>
    <name>TAutoSave</name>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
</context>
<context>
    <name>TBookBuild</name>
    <message>
        <source>提取步数:%1</source>
        <translation>Plies taken: %1</translation>
    </message>
    <message>
        <source>棋谱至少步数:%1</source>
        <translation>Minimum game length: %1</translation>
    </message>
    <message>
        <source>结果不详的棋谱当和棋处理.</source>
        <translation>Games without a result count as draws.</translation>
    </message>
    <message>
        <source>过滤掉结果不详的棋谱.</source>
        <translation>Games without a result are left out.</translation>
    </message>
    <message>
        <source>第1~2步的过滤条件</source>
        <translation>Filter for plies 1-2</translation>
    </message>
    <message>
        <source>3~10步的过滤条件</source>
        <translation>Filter for plies 3-10</translation>
    </message>
    <message>
        <source>11步以后的过滤条件</source>
        <translation>Filter from ply 11 on</translation>
    </message>
    <message>
        <source>至少出现的盘数:%1</source>
        <translation>Minimum games: %1</translation>
    </message>
    <message>
        <source>至少赢盘数:%1</source>
        <translation>Minimum wins: %1</translation>
    </message>
    <message>
        <source>至少分数(赢2分,和1分，输0分):%1</source>
        <translation>Minimum points (win 2, draw 1, loss 0): %1</translation>
    </message>
    <message>
        <source>   %1个pgn文件, 失败%2个, 成功%3个, 忽略%4个.开局库共有%5个局面, %6个着发.</source>
        <translation>   %1 PGN files: %2 failed, %3 succeeded, %4 ignored. The book holds %5 positions and %6 moves.</translation>
    </message>
    <message>
        <source>1. 统计pgn棋谱数量...</source>
        <translation>1. Counting the PGN game records...</translation>
    </message>
    <message>
        <source>   共有%1个棋谱.</source>
        <translation>   %1 game records in all.</translation>
    </message>
    <message>
        <source>2. 处理pgn棋谱...</source>
        <translation>2. Processing the PGN game records...</translation>
    </message>
    <message>
        <source>3. 处理棋谱完毕!保存开局库文件...</source>
        <translation>3. Game records processed. Saving the opening book file...</translation>
    </message>
    <message>
        <source>4. 制作开局库完成! 耗时%1.</source>
        <translation>4. Opening book finished in %1.</translation>
    </message>
    <message>
        <source>第%1步: %2</source>
        <translation>ply %1: %2</translation>
    </message>
    <message>
        <source>   失败: %1 (%2)</source>
        <translation>   Failed: %1 (%2)</translation>
    </message>
    <message>
        <source>写开局库文件出错, 制作失败: %1. 未完成的开局库文件已删除.</source>
        <translation>Writing the opening book file failed, the book was not made: %1. The unfinished book file has been deleted.</translation>
    </message>
    <message>
        <source>注意: %2个着法中只有%1个达到过滤条件而启用, 引擎很少能用到这个开局库. 可以降低过滤条件后重新制作.</source>
        <translation>Note: only %1 of the %2 moves reach the thresholds and are enabled, so the engine will rarely play from this book. Lower the thresholds and make it again.</translation>
    </message>
</context>
<context>
    <name>TBookDatabase</name>
    <message>
        <source>开局库文件%1已损坏或不是开局库, 本次运行不使用它。</source>
        <translation>The opening book file %1 is damaged or not an opening book; it is not used in this session.</translation>
    </message>
    <message>
        <source>开局库%1没有打开。</source>
        <translation>The opening book %1 is not open.</translation>
    </message>
    <message>
        <source>开局库文件%1正被其他程序使用, 暂时不能读写, 以后会再试。</source>
        <translation>The opening book file %1 is in use by another program and cannot be read or written now; it will be tried again later.</translation>
    </message>
    <message>
        <source>开局库%1中已经没有这个着法, 什么也没有改。</source>
        <translation>The opening book %1 no longer holds this move; nothing was changed.</translation>
    </message>
</context>
<context>
    <name>TBookDock</name>
    <message>
        <source>开局库信息</source>
        <translation>Opening Book</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>自动开局库</source>
        <translation>Auto Book</translation>
    </message>
    <message>
        <source>开局库类型</source>
        <translation>Book type</translation>
    </message>
    <message>
        <source>制作开局库</source>
        <translation>Make Opening Book</translation>
    </message>
    <message>
        <source>开局库(&amp;B)</source>
        <translation>&amp;Books</translation>
    </message>
    <message>
        <source>打开综合开局库...</source>
        <translation>Open General Book...</translation>
    </message>
    <message>
        <source>打开红优开局库...</source>
        <translation>Open Red Book...</translation>
    </message>
    <message>
        <source>打开黑优开局库...</source>
        <translation>Open Black Book...</translation>
    </message>
    <message>
        <source>关闭综合开局库</source>
        <translation>Close General Book</translation>
    </message>
    <message>
        <source>关闭红优开局库</source>
        <translation>Close Red Book</translation>
    </message>
    <message>
        <source>关闭黑优开局库</source>
        <translation>Close Black Book</translation>
    </message>
    <message>
        <source>打开开局库</source>
        <translation>Open Opening Book</translation>
    </message>
    <message>
        <source>开局库 (*.obk);;所有文件 (*)</source>
        <translation>Opening books (*.obk);;All files (*)</translation>
    </message>
    <message>
        <source>变化开局</source>
        <translation>Varied Openings</translation>
    </message>
    <message>
        <source>在可用的开局库着法中按分数随机选择, 使每盘棋开局不同</source>
        <translation>Choose among the enabled book moves at random by score, so that each game opens differently</translation>
    </message>
</context>
<context>
    <name>TBookMoveModel</name>
    <message>
        <source>开局库着法</source>
        <translation>Book move</translation>
    </message>
    <message>
        <source>分数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>胜局数</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>和局数</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>负局数</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>标志</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>允许</source>
        <translation>Enabled</translation>
    </message>
</context>
<context>
    <name>TBookPanel</name>
    <message>
        <source>开局库已经有该着法!</source>
        <translation>The opening book already has this move!</translation>
    </message>
    <message>
        <source>确定要删除开局库着法 &lt;%1&gt; 吗?</source>
        <translation>Delete the book move &lt;%1&gt;?</translation>
    </message>
    <message>
        <source>%1正被其他程序使用, 下一步再查</source>
        <translation>%1 is in use by another program; asked again at the next move</translation>
    </message>
    <message>
        <source>红: </source>
        <translation>Red: </translation>
    </message>
    <message>
        <source>黑: </source>
        <translation>Black: </translation>
    </message>
    <message>
        <source>没有开局库</source>
        <translation>No opening book</translation>
    </message>
</context>
<context>
    <name>TBranchQuestion</name>
    <message>
        <source>这步棋不同于棋谱中的下一步。</source>
        <translation>This move differs from the next move of the record.</translation>
    </message>
    <message>
        <source>添加变着</source>
        <translation>Add Variation</translation>
    </message>
    <message>
        <source>覆盖后续着法</source>
        <translation>Overwrite the Rest</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不再询问</source>
        <translation>Don't ask again</translation>
    </message>
</context>
<context>
    <name>TConfigDatabase</name>
    <message>
        <source>配置数据库中第 %1 行 %2 列的值 &quot;%3&quot; 无效, 已使用默认值.</source>
        <translation>The value &quot;%3&quot; in row %1, column %2 of the configuration database is invalid; the default is used.</translation>
    </message>
    <message>
        <source>配置数据库 %1 无法读取, 已另存为 %2, 使用默认设置.</source>
        <translation>The configuration database %1 cannot be read; it was kept as %2 and the default settings are used.</translation>
    </message>
    <message>
        <source>配置数据库 %1 正被其他程序使用或无法读取 (%2). 文件未作改动; 本次使用默认设置, 退出时不保存设置.</source>
        <translation>The configuration database %1 is in use by another program or cannot be read (%2). The file was left unchanged; this session uses the default settings and does not save them on exit.</translation>
    </message>
    <message>
        <source>无法创建配置数据库 %1: %2</source>
        <translation>Cannot create the configuration database %1: %2</translation>
    </message>
    <message>
        <source>数据库未打开</source>
        <translation>The database is not open</translation>
    </message>
</context>
<context>
    <name>TConnTable</name>
    <message>
        <source>方案 %1 的 %2 列不是整数: %3</source>
        <translation>Column %2 of scheme %1 is not an integer: %3</translation>
    </message>
</context>
<context>
    <name>TConnector</name>
    <message>
        <source>连线处理出错.</source>
        <translation>The link failed while handling the board.</translation>
    </message>
    <message>
        <source>走子位置超出棋盘窗口, 请检查连接方案.</source>
        <translation>The move lies outside the board window; please check the link scheme.</translation>
    </message>
    <message>
        <source>对方棋盘上走的是 %1, 不是送出的 %2; 按对方棋盘接着下.</source>
        <translation>The outside board shows %1, not the move sent, %2; the game goes on from the outside board.</translation>
    </message>
    <message>
        <source>对方棋盘上的局面不能下 (%1), 等棋盘变成能下的局面.</source>
        <translation>The position on the outside board cannot be played (%1); waiting for a playable one.</translation>
    </message>
    <message>
        <source>走法 %1 在对方棋盘的局面中不能走, 没有送出.</source>
        <translation>The move %1 cannot be played in the position on the outside board; it was not sent.</translation>
    </message>
    <message>
        <source>走法 %1 在 %2 秒内没能点到对方窗口: %3 连线断开.</source>
        <translation>The move %1 could not be clicked into the outside window within %2 seconds: %3 The link is closed.</translation>
    </message>
    <message>
        <source>走法 %1 还没有走出: %2</source>
        <translation>The move %1 is not played yet: %2</translation>
    </message>
    <message>
        <source>对方棋盘的落点被别的窗口挡住了.</source>
        <translation>Another window covers the point on the outside board.</translation>
    </message>
    <message>
        <source>对方窗口被最小化或隐藏了.</source>
        <translation>The outside window is minimised or hidden.</translation>
    </message>
    <message>
        <source>点击没能送到对方窗口.</source>
        <translation>The click did not reach the outside window.</translation>
    </message>
    <message>
        <source>走法 %1 又没有出现在对方棋盘上, 连线断开.</source>
        <translation>The move %1 did not show on the outside board again; the link is closed.</translation>
    </message>
    <message>
        <source>走法 %1 点出去 %2 秒了, 对方棋盘上还没有走; 按对方棋盘重新接管对局.</source>
        <translation>The move %1 was clicked %2 seconds ago but the outside board does not show it; the game is taken again from the outside board.</translation>
    </message>
    <message>
        <source>对方棋盘上的变化不是一步棋; 按对方棋盘重新接管对局.</source>
        <translation>The outside board changed by more than one move; the game is taken again from the outside board.</translation>
    </message>
</context>
<context>
    <name>TDatabaseFile</name>
    <message>
        <source>无法移开无法读取的文件 %1</source>
        <translation>Cannot move the unreadable file %1 aside</translation>
    </message>
</context>
<context>
    <name>TDebugDock</name>
    <message>
        <source>调试窗口</source>
        <translation>Debug Window</translation>
    </message>
    <message>
        <source>清除(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>显示调试信息</source>
        <translation>Show debug info</translation>
    </message>
    <message>
        <source>不显示 info</source>
        <translation>No info</translation>
    </message>
    <message>
        <source>只显示带 pv 的 info</source>
        <translation>Only info with pv</translation>
    </message>
    <message>
        <source>自动换行</source>
        <translation>Word wrap</translation>
    </message>
    <message>
        <source>自动滚动</source>
        <translation>Auto scroll</translation>
    </message>
    <message>
        <source>评估(&amp;S)</source>
        <translation>&amp;Score</translation>
    </message>
    <message>
        <source>引擎正忙, 不能评估.</source>
        <translation>The engine is busy; it cannot evaluate now.</translation>
    </message>
</context>
<context>
    <name>TEngineLevel</name>
    <message>
        <source>每步搜索 %1 层</source>
        <translation>Depth %1 a move</translation>
    </message>
    <message>
        <source>每步 %1 秒</source>
        <translation>%1 s a move</translation>
    </message>
    <message>
        <source>包时 %1 分钟，每步加 %2 秒</source>
        <translation>%1 min a game, +%2 s a move</translation>
    </message>
    <message>
        <source>，操作时间 %1 秒</source>
        <translation>, %1 s overhead a move</translation>
    </message>
    <message>
        <source>，读秒 %1 秒</source>
        <translation>, byoyomi %1 s</translation>
    </message>
    <message>
        <source>，最多 %1 秒出着</source>
        <translation>, moves within %1 s</translation>
    </message>
    <message>
        <source>，不限时</source>
        <translation>, no time limit</translation>
    </message>
    <message>
        <source>没定义</source>
        <translation>Not defined</translation>
    </message>
</context>
<context>
    <name>TEngineOption</name>
    <message>
        <source>引擎参数 %1 的名称或值含有换行符, 不能发送.</source>
        <translation>The name or value of engine option %1 contains a line break and cannot be sent.</translation>
    </message>
    <message>
        <source>引擎参数 %1 的值 &quot;%2&quot; 无效.</source>
        <translation>The value &quot;%2&quot; of engine option %1 is invalid.</translation>
    </message>
</context>
<context>
    <name>TEngineOptionKeeper</name>
    <message>
        <source>无法保存引擎参数: %1</source>
        <translation>Cannot save the engine options: %1</translation>
    </message>
</context>
<context>
    <name>TEngineOptionSet</name>
    <message>
        <source>没有这个引擎参数.</source>
        <translation>There is no such engine option.</translation>
    </message>
    <message>
        <source>引擎参数 %1 由程序设置.</source>
        <translation>Engine option %1 is set by the program.</translation>
    </message>
</context>
<context>
    <name>TEngineOptionStore</name>
    <message>
        <source>数据库未打开</source>
        <translation>The database is not open</translation>
    </message>
</context>
<context>
    <name>TEngineOptionsMenu</name>
    <message>
        <source>引擎参数...</source>
        <translation>Engine Options...</translation>
    </message>
    <message>
        <source>设置引擎自己的参数</source>
        <translation>Set the engine&apos;s own options</translation>
    </message>
    <message>
        <source>引擎没有运行, 无法设置引擎参数.</source>
        <translation>The engine is not running; its options cannot be set.</translation>
    </message>
</context>
<context>
    <name>TEngineStarter</name>
    <message>
        <source>无法写入设置文件, 所选的引擎 %1 只在本次运行中使用.</source>
        <translation>Cannot write the settings file; the chosen engine %1 is used for this session only.</translation>
    </message>
</context>
<context>
    <name>TEvalGraphDock</name>
    <message>
        <source>局势图</source>
        <translation>Evaluation Graph</translation>
    </message>
</context>
<context>
    <name>TEvalGraphView</name>
    <message>
        <source>第 %1 步: %2</source>
        <translation>Move %1: %2</translation>
    </message>
</context>
<context>
    <name>TGameController</name>
    <message>
        <source>电脑提和 (选择「提和」接受, 走棋则拒绝)</source>
        <translation>The engine offers a draw (choose Draw to accept, move to decline)</translation>
    </message>
    <message>
        <source>电脑不同意和棋</source>
        <translation>The engine declines the draw</translation>
    </message>
    <message>
        <source>引擎送来的着法不合法.(%1)</source>
        <translation>Engine send invalidate move.(%1)</translation>
    </message>
    <message>
        <source>开局库着法: %1</source>
        <translation>Book move: %1</translation>
    </message>
    <message>
        <source>正在启动引擎...</source>
        <translation>Starting the engine...</translation>
    </message>
    <message>
        <source>未加载引擎</source>
        <translation>No engine loaded</translation>
    </message>
</context>
<context>
    <name>TGameEnd</name>
    <message>
        <source>红方被将死，黑胜</source>
        <translation>Red is checkmated: Black wins.</translation>
    </message>
    <message>
        <source>黑方被将死，红胜</source>
        <translation>Black is checkmated: Red wins.</translation>
    </message>
    <message>
        <source>红方被困毙，黑胜</source>
        <translation>Red has no legal move: Black wins.</translation>
    </message>
    <message>
        <source>黑方被困毙，红胜</source>
        <translation>Black has no legal move: Red wins.</translation>
    </message>
    <message>
        <source>红方长将判负，黑胜</source>
        <translation>Red loses by perpetual check: Black wins.</translation>
    </message>
    <message>
        <source>黑方长将判负，红胜</source>
        <translation>Black loses by perpetual check: Red wins.</translation>
    </message>
    <message>
        <source>红方长捉判负，黑胜</source>
        <translation>Red loses by perpetual chase: Black wins.</translation>
    </message>
    <message>
        <source>黑方长捉判负，红胜</source>
        <translation>Black loses by perpetual chase: Red wins.</translation>
    </message>
    <message>
        <source>红方超时判负，黑胜</source>
        <translation>Red loses on time: Black wins.</translation>
    </message>
    <message>
        <source>黑方超时判负，红胜</source>
        <translation>Black loses on time: Red wins.</translation>
    </message>
    <message>
        <source>红方认输，黑胜</source>
        <translation>Red resigns: Black wins.</translation>
    </message>
    <message>
        <source>黑方认输，红胜</source>
        <translation>Black resigns: Red wins.</translation>
    </message>
    <message>
        <source>双方长将，和棋</source>
        <translation>Both sides check perpetually: a draw.</translation>
    </message>
    <message>
        <source>双方长捉，和棋</source>
        <translation>Both sides chase perpetually: a draw.</translation>
    </message>
    <message>
        <source>重复局面，和棋</source>
        <translation>The position repeated: a draw.</translation>
    </message>
    <message>
        <source>%1回合无吃子，和棋</source>
        <translation>No capture in %1 moves: a draw.</translation>
    </message>
    <message>
        <source>双方均无进攻子力，和棋</source>
        <translation>Neither side can mate: a draw.</translation>
    </message>
    <message>
        <source>双方议和</source>
        <translation>Draw agreed.</translation>
    </message>
    <message>
        <source>裁定红方负，黑胜</source>
        <translation>Adjudicated: Red loses, Black wins.</translation>
    </message>
    <message>
        <source>裁定黑方负，红胜</source>
        <translation>Adjudicated: Black loses, Red wins.</translation>
    </message>
    <message>
        <source>裁定和棋</source>
        <translation>Adjudicated a draw.</translation>
    </message>
</context>
<context>
    <name>TGameInfoModel</name>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>TGameListModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>赛事</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>步数</source>
        <translation>Plies</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Tessaly 帮助</source>
        <translation>Tessaly Help</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>无法写入设置文件, 语言的选择没有保存.</source>
        <translation>Cannot write the settings file; the language choice was not saved.</translation>
    </message>
    <message>
        <source>界面语言将在程序下次启动时切换为 %1.</source>
        <translation>The interface language will change to %1 the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>TLinkActions</name>
    <message>
        <source>轮到红方走棋</source>
        <translation>Red to move</translation>
    </message>
    <message>
        <source>轮到黑方走棋</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>自动模式</source>
        <translation>Auto mode</translation>
    </message>
    <message>
        <source>人机模式</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>自动刷新</source>
        <translation>Auto refresh</translation>
    </message>
    <message>
        <source>同步棋盘</source>
        <translation>Sync board</translation>
    </message>
    <message>
        <source>方案管理</source>
        <translation>Manage schemes</translation>
    </message>
    <message>
        <source>自动打擂</source>
        <translation>Auto arena</translation>
    </message>
    <message>
        <source>连线(&amp;C)</source>
        <translation>&amp;Link</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>扫描频率</source>
        <translation>Scan rate</translation>
    </message>
    <message>
        <source>走子延时</source>
        <translation>Move delay</translation>
    </message>
    <message>
        <source>方案选择</source>
        <translation>Scheme</translation>
    </message>
    <message>
        <source>走子方式</source>
        <translation>Move style</translation>
    </message>
</context>
<context>
    <name>TLinkControl</name>
    <message>
        <source>请选择要连接的方案！</source>
        <translation>Please choose the scheme to connect with!</translation>
    </message>
    <message>
        <source>没找到标题包含 &lt;%1&gt; 的窗口.</source>
        <translation>No window found whose title contains &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>2次/秒</source>
        <translation>2/s</translation>
    </message>
    <message>
        <source>5次/秒</source>
        <translation>5/s</translation>
    </message>
    <message>
        <source>10次/秒</source>
        <translation>10/s</translation>
    </message>
    <message>
        <source>20次/秒</source>
        <translation>20/s</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>0.5秒</source>
        <translation>0.5 s</translation>
    </message>
    <message>
        <source>1秒</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>2秒</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>这里的对局和对方棋盘上的不一样, 走法 %1 没有送出; 按对方棋盘重新接管对局.</source>
        <translation>The game here differs from the one on the outside board; the move %1 was not sent, and the game is taken from the outside board again.</translation>
    </message>
</context>
<context>
    <name>TLinkDevices</name>
    <message>
        <source>连线只能读取 X11 窗口: 这个 Wayland 桌面没有 X11 (XWayland), 请开启 XWayland 或在 X11 桌面上运行.</source>
        <translation>The link can only read X11 windows: this Wayland desktop has no X11 (XWayland). Please turn XWayland on or run on an X11 desktop.</translation>
    </message>
</context>
<context>
    <name>TLogFile</name>
    <message>
        <source>文件没有打开!</source>
        <translation>File not open!</translation>
    </message>
    <message>
        <source>文件没有打开! (%1: %2)</source>
        <translation>File not open! (%1: %2)</translation>
    </message>
    <message>
        <source>文件没有打开! (%1)</source>
        <translation>File not open! (%1)</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>分数裁决...</source>
        <translation>Score adjudication...</translation>
    </message>
    <message>
        <source>电脑对电脑时按双方的分数判负或判和</source>
        <translation>End engine games as lost or drawn by the engines' scores</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新建文件</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序</source>
        <translation>Exit the application</translation>
    </message>
    <message>
        <source>电脑红方</source>
        <translation>Computer Plays Red</translation>
    </message>
    <message>
        <source>电脑下红方</source>
        <translation>The computer plays Red</translation>
    </message>
    <message>
        <source>电脑黑方</source>
        <translation>Computer Plays Black</translation>
    </message>
    <message>
        <source>电脑下黑方</source>
        <translation>The computer plays Black</translation>
    </message>
    <message>
        <source>分析模式</source>
        <translation>Analysis Mode</translation>
    </message>
    <message>
        <source>立即出招</source>
        <translation>Move Now</translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation>Take Back</translation>
    </message>
    <message>
        <source>50回合不吃子判和</source>
        <translation>Draw After 50 Moves Without a Capture</translation>
    </message>
    <message>
        <source>60回合不吃子判和</source>
        <translation>Draw After 60 Moves Without a Capture</translation>
    </message>
    <message>
        <source>100回合不吃子判和</source>
        <translation>Draw After 100 Moves Without a Capture</translation>
    </message>
    <message>
        <source>不限回合</source>
        <translation>No Move Limit</translation>
    </message>
    <message>
        <source>判负超时</source>
        <translation>Lose on Time</translation>
    </message>
    <message>
        <source>用完时间的一方判负</source>
        <translation>The side whose time runs out loses</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>提和</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>自动演示</source>
        <translation>Demonstration</translation>
    </message>
    <message>
        <source>分析棋局...</source>
        <translation>Analyse Game...</translation>
    </message>
    <message>
        <source>让引擎评判棋局的每一步</source>
        <translation>Have the engine judge every move of the game</translation>
    </message>
    <message>
        <source>复制局面</source>
        <translation>Copy Position</translation>
    </message>
    <message>
        <source>粘贴局面</source>
        <translation>Paste Position</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>设置引擎水平</source>
        <translation>Set the engine&apos;s level</translation>
    </message>
    <message>
        <source>后台思考</source>
        <translation>Pondering</translation>
    </message>
    <message>
        <source>开局库</source>
        <translation>Opening Book</translation>
    </message>
    <message>
        <source>打开或关闭开局库</source>
        <translation>Turn the opening book on or off</translation>
    </message>
    <message>
        <source>选择引擎...</source>
        <translation>Choose Engine...</translation>
    </message>
    <message>
        <source>重新启动引擎</source>
        <translation>Restart Engine</translation>
    </message>
    <message>
        <source>大棋子</source>
        <translation>Large Pieces</translation>
    </message>
    <message>
        <source>中棋子</source>
        <translation>Medium Pieces</translation>
    </message>
    <message>
        <source>小棋子</source>
        <translation>Small Pieces</translation>
    </message>
    <message>
        <source>翻转棋盘</source>
        <translation>Flip Board</translation>
    </message>
    <message>
        <source>上下翻转棋盘</source>
        <translation>Turn the board upside down</translation>
    </message>
    <message>
        <source>落子声</source>
        <translation>Move Sounds</translation>
    </message>
    <message>
        <source>显示时钟</source>
        <translation>Show Clock</translation>
    </message>
    <message>
        <source>总在最上面</source>
        <translation>Always on Top</translation>
    </message>
    <message>
        <source>程序窗口总在最上面</source>
        <translation>Keep the program window above all others</translation>
    </message>
    <message>
        <source>背景%1</source>
        <translation>Background %1</translation>
    </message>
    <message>
        <source>Office样式</source>
        <translation>Office Style</translation>
    </message>
    <message>
        <source>XP样式</source>
        <translation>XP Style</translation>
    </message>
    <message>
        <source>标准样式</source>
        <translation>Standard Style</translation>
    </message>
    <message>
        <source>提示走法</source>
        <translation>Show Legal Moves</translation>
    </message>
    <message>
        <source>标出选中棋子可以走到的位置</source>
        <translation>Mark the squares the selected piece can move to</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>关于本软件</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>棋子</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbars</translation>
    </message>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>引擎(&amp;E)</source>
        <translation>&amp;Engine</translation>
    </message>
    <message>
        <source>常用</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>引擎比赛...</source>
        <translation>Engine match...</translation>
    </message>
    <message>
        <source>让两个或更多引擎对局</source>
        <translation>Play games between two or more engines</translation>
    </message>
</context>
<context>
    <name>TMatchDialog</name>
    <message>
        <source>引擎比赛</source>
        <translation>Engine match</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>设置: depth=N, nodes=N, st=秒, tc=[步数/]分钟[+加秒], proto=, option.名称=值</source>
        <translation>Settings: depth=N, nodes=N, st=seconds, tc=[moves/]minutes[+increment], proto=, option.NAME=VALUE</translation>
    </message>
    <message>
        <source>添加引擎...</source>
        <translation>Add engine...</translation>
    </message>
    <message>
        <source>删除引擎</source>
        <translation>Remove engine</translation>
    </message>
    <message>
        <source>每个开局交换先后各下一局</source>
        <translation>Play each opening with both colours</translation>
    </message>
    <message>
        <source>内置开局库</source>
        <translation>Shipped book</translation>
    </message>
    <message>
        <source>开局库文件</source>
        <translation>Book file</translation>
    </message>
    <message>
        <source>EPD或PGN文件</source>
        <translation>EPD or PGN file</translation>
    </message>
    <message>
        <source>初始局面</source>
        <translation>Start position</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>每对引擎的局数:</source>
        <translation>Games per pairing:</translation>
    </message>
    <message>
        <source>同时对局:</source>
        <translation>Games at once:</translation>
    </message>
    <message>
        <source>开局:</source>
        <translation>Openings:</translation>
    </message>
    <message>
        <source>开局文件:</source>
        <translation>Opening file:</translation>
    </message>
    <message>
        <source>开局库步数:</source>
        <translation>Book plies:</translation>
    </message>
    <message>
        <source>PGN文件:</source>
        <translation>PGN file:</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>选择引擎</source>
        <translation>Choose engine</translation>
    </message>
    <message>
        <source>开局文件</source>
        <translation>Opening file</translation>
    </message>
    <message>
        <source>开局库 (*.obk)</source>
        <translation>Opening book (*.obk)</translation>
    </message>
    <message>
        <source>开局 (*.epd *.pgn)</source>
        <translation>Openings (*.epd *.pgn)</translation>
    </message>
    <message>
        <source>PGN文件</source>
        <translation>PGN file</translation>
    </message>
    <message>
        <source>PGN (*.pgn)</source>
        <translation>PGN (*.pgn)</translation>
    </message>
    <message>
        <source>比赛进行中...</source>
        <translation>Match in progress...</translation>
    </message>
    <message>
        <source>第%1局: %2 - %3  %4 (%5)</source>
        <translation>Game %1: %2 - %3  %4 (%5)</translation>
    </message>
    <message>
        <source>比赛结束, 共%1局</source>
        <translation>Match over, %1 games</translation>
    </message>
</context>
<context>
    <name>TMatchTableModel</name>
    <message>
        <source>引擎</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>局数</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>胜</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>和</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>负</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>得分</source>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>TMoveListDock</name>
    <message>
        <source>棋谱信息</source>
        <translation>Game Record</translation>
    </message>
</context>
<context>
    <name>TOpenBooks</name>
    <message>
        <source>开局库文件op_book.obk不存在。</source>
        <translation>The opening book file op_book.obk does not exist.</translation>
    </message>
    <message>
        <source>综合开局库</source>
        <translation>General book</translation>
    </message>
    <message>
        <source>红优开局库</source>
        <translation>Red book</translation>
    </message>
    <message>
        <source>黑优开局库</source>
        <translation>Black book</translation>
    </message>
    <message>
        <source>开局库%1已经关闭, 没有写入。</source>
        <translation>The opening book %1 has been closed; nothing was written.</translation>
    </message>
</context>
<context>
    <name>TPositionEditor</name>
    <message>
        <source>红方的帅必须在自己的九宫之内。</source>
        <translation>Red&apos;s king must stay inside its own palace.</translation>
    </message>
    <message>
        <source>黑方的将必须在自己的九宫之内。</source>
        <translation>Black&apos;s king must stay inside its own palace.</translation>
    </message>
    <message>
        <source>有棋子摆在它不能到达的位置上 (士、象、兵的位置不合规则)。</source>
        <translation>A piece stands on a square it can never reach (an advisor, elephant or pawn is misplaced).</translation>
    </message>
    <message>
        <source>不走棋的一方正被将军, 这个局面不能出现。</source>
        <translation>The side not to move is in check; this position cannot occur.</translation>
    </message>
</context>
<context>
    <name>TPvBestModel</name>
    <message>
        <source>线路</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>层数</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>分数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>主要变例</source>
        <translation>Principal Variation</translation>
    </message>
</context>
<context>
    <name>TPvGridModel</name>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>层数</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>分数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>主要变例</source>
        <translation>Principal Variation</translation>
    </message>
    <message>
        <source>线路</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>前台</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>后台</source>
        <translation>Ponder</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>缓存</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>杀 %1</source>
        <translation>mate %1</translation>
    </message>
</context>
<context>
    <name>TPvPreview</name>
    <message>
        <source>主要变例:层数=%1,分数=%2,时间=%3</source>
        <translation>Principal variation: depth=%1, score=%2, time=%3</translation>
    </message>
    <message>
        <source>回合数</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>着法</source>
        <translation>Moves</translation>
    </message>
</context>
<context>
    <name>TPvPreviewDock</name>
    <message>
        <source>主要变例</source>
        <translation>Principal Variation</translation>
    </message>
    <message>
        <source>复制局面</source>
        <translation>Copy Position</translation>
    </message>
</context>
<context>
    <name>TRecordActions</name>
    <message>
        <source>棋谱(&amp;R)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>编辑棋谱信息</source>
        <translation>Edit Game Information</translation>
    </message>
    <message>
        <source>编辑局面</source>
        <translation>Edit Position</translation>
    </message>
    <message>
        <source>开始局面</source>
        <translation>Start Position</translation>
    </message>
    <message>
        <source>后退五步</source>
        <translation>Back Five Moves</translation>
    </message>
    <message>
        <source>后退一步</source>
        <translation>Back One Move</translation>
    </message>
    <message>
        <source>前进一步</source>
        <translation>Forward One Move</translation>
    </message>
    <message>
        <source>前进五步</source>
        <translation>Forward Five Moves</translation>
    </message>
    <message>
        <source>结束局面</source>
        <translation>Final Position</translation>
    </message>
    <message>
        <source>到某一步</source>
        <translation>Go to Move</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>Game Record</translation>
    </message>
    <message>
        <source>无效的FEN串: %1</source>
        <translation>Invalid FEN string: %1</translation>
    </message>
</context>
<context>
    <name>TRecordFiles</name>
    <message>
        <source>上一局</source>
        <translation>Previous Game</translation>
    </message>
    <message>
        <source>下一局</source>
        <translation>Next Game</translation>
    </message>
    <message>
        <source>打开文件中的上一局</source>
        <translation>Open the previous game of the file</translation>
    </message>
    <message>
        <source>打开文件中的下一局</source>
        <translation>Open the next game of the file</translation>
    </message>
    <message>
        <source>所有支持的棋谱文件(*.pgn *.mxq *.xqf);;标准棋谱文件(*.pgn);;弈天棋谱文件(*.mxq);;XQF棋谱文件(*.xqf)</source>
        <translation>All supported game records (*.pgn *.mxq *.xqf);;PGN game records (*.pgn);;MXQ game records (*.mxq);;XQF game records (*.xqf)</translation>
    </message>
    <message>
        <source>标准棋谱文件(*.pgn)</source>
        <translation>PGN game records (*.pgn)</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open a game record</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save the game record</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>另存文件</source>
        <translation>Save the game record under another name</translation>
    </message>
    <message>
        <source>复制棋谱</source>
        <translation>Copy Game</translation>
    </message>
    <message>
        <source>粘贴棋谱</source>
        <translation>Paste Game</translation>
    </message>
    <message>
        <source>打开棋谱文件</source>
        <translation>Open Game Record</translation>
    </message>
    <message>
        <source>另存棋谱为</source>
        <translation>Save Game Record As</translation>
    </message>
    <message>
        <source>现在不能打开棋谱(%1)。</source>
        <translation>The game record (%1) cannot be opened now.</translation>
    </message>
    <message>
        <source>棋谱文件(%1)不存在。</source>
        <translation>The game record file (%1) does not exist.</translation>
    </message>
    <message>
        <source>棋谱已保存到%1</source>
        <translation>Game record saved to %1</translation>
    </message>
    <message>
        <source>棋局没有自动保存: %1</source>
        <translation>The game is not being saved automatically: %1</translation>
    </message>
    <message>
        <source>最近打开的棋谱(&amp;R)</source>
        <translation>&amp;Recent Game Records</translation>
    </message>
</context>
<context>
    <name>TSchemeEditor</name>
    <message>
        <source>方案名称不能为空！</source>
        <translation>The scheme name must not be empty!</translation>
    </message>
    <message>
        <source>窗口标题关键字不能为空！</source>
        <translation>The window title keyword must not be empty!</translation>
    </message>
    <message>
        <source>方案名称重复!</source>
        <translation>A scheme with this name already exists!</translation>
    </message>
    <message>
        <source>增加方案</source>
        <translation>Add scheme</translation>
    </message>
    <message>
        <source>修改方案</source>
        <translation>Edit scheme</translation>
    </message>
    <message>
        <source>没找到标题包含 &lt;%1&gt; 的窗口.</source>
        <translation>No window found whose title contains &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>窗口里没找到开局的棋盘: 请摆好开局, 或者用探针指到左上角的车上.</source>
        <translation>No board with the start position was found in the window: set up the start position, or point the spy at the top-left rook.</translation>
    </message>
</context>
<context>
    <name>TSchemeList</name>
    <message>
        <source>&lt;无&gt;</source>
        <translation>&lt;None&gt;</translation>
    </message>
</context>
<context>
    <name>TSchemeManager</name>
    <message>
        <source>没找到标题包含 &lt;%1&gt; 的窗口.</source>
        <translation>No window found whose title contains &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>确定要删除连接方案 &lt;%1&gt; 吗?</source>
        <translation>Delete the link scheme &lt;%1&gt;?</translation>
    </message>
</context>
<context>
    <name>TThinkingDock</name>
    <message>
        <source>思考细节</source>
        <translation>Thinking Details</translation>
    </message>
    <message>
        <source>复制选中行到剪贴板</source>
        <translation>Copy Selected Lines to Clipboard</translation>
    </message>
    <message>
        <source>复制所有行到剪贴板</source>
        <translation>Copy All Lines to Clipboard</translation>
    </message>
    <message>
        <source>分析线路数</source>
        <translation>Analysis Lines</translation>
    </message>
    <message>
        <source>分析模式下引擎同时给出的最佳变例数 (引擎支持 MultiPV 时可选)</source>
        <translation>How many best lines the engine gives at once in analysis mode (when the engine supports MultiPV)</translation>
    </message>
</context>
<context>
    <name>TTreeActions</name>
    <message>
        <source>无评注</source>
        <translation>No Annotation</translation>
    </message>
    <message>
        <source>好棋</source>
        <translation>Good Move</translation>
    </message>
    <message>
        <source>错着</source>
        <translation>Mistake</translation>
    </message>
    <message>
        <source>妙着</source>
        <translation>Brilliant Move</translation>
    </message>
    <message>
        <source>败着</source>
        <translation>Blunder</translation>
    </message>
    <message>
        <source>有趣的着法</source>
        <translation>Interesting Move</translation>
    </message>
    <message>
        <source>值得怀疑的着法</source>
        <translation>Dubious Move</translation>
    </message>
    <message>
        <source>进入变着</source>
        <translation>Enter Variation</translation>
    </message>
    <message>
        <source>退出变着</source>
        <translation>Leave Variation</translation>
    </message>
    <message>
        <source>提升为主变</source>
        <translation>Promote to Main Line</translation>
    </message>
    <message>
        <source>删除变着</source>
        <translation>Delete Variation</translation>
    </message>
    <message>
        <source>编辑注释...</source>
        <translation>Edit Comment...</translation>
    </message>
    <message>
        <source>评注符号</source>
        <translation>Annotation</translation>
    </message>
    <message>
        <source>删除当前变着及其后续着法吗?</source>
        <translation>Delete the current variation and the moves after it?</translation>
    </message>
    <message>
        <source>编辑注释</source>
        <translation>Edit Comment</translation>
    </message>
    <message>
        <source>注释:</source>
        <translation>Comment:</translation>
    </message>
</context>
<context>
    <name>TWindowLayout</name>
    <message>
        <source>开局库信息</source>
        <translation>Opening Book</translation>
    </message>
    <message>
        <source>思考细节</source>
        <translation>Thinking Details</translation>
    </message>
    <message>
        <source>棋谱信息</source>
        <translation>Game Record</translation>
    </message>
    <message>
        <source>局势图</source>
        <translation>Evaluation Graph</translation>
    </message>
    <message>
        <source>时间信息</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>主要变例</source>
        <translation>Principal Variation</translation>
    </message>
    <message>
        <source>常用</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>常用工具栏</source>
        <translation>Standard Toolbar</translation>
    </message>
    <message>
        <source>棋谱</source>
        <translation>Game Record</translation>
    </message>
    <message>
        <source>棋谱工具栏</source>
        <translation>Game Record Toolbar</translation>
    </message>
    <message>
        <source>连线</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>连线工具栏</source>
        <translation>Link Toolbar</translation>
    </message>
    <message>
        <source>调试窗口</source>
        <translation>Debug Window</translation>
    </message>
</context>
<context>
    <name>TX11Screen</name>
    <message>
        <source>连线需要 X11 显示 (或 XWayland), 但连不上.</source>
        <translation>The link needs an X11 display (or XWayland), but cannot reach one.</translation>
    </message>
</context>
<context>
    <name>TccBook</name>
    <message>
        <source>开局库文件%1已经存在, 请换一个文件名。</source>
        <translation>The opening book file %1 already exists; please choose another name.</translation>
    </message>
</context>
<context>
    <name>TccClockPanel</name>
    <message>
        <source>时间信息</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>调整剩余时间</source>
        <translation>Adjust Remaining Time</translation>
    </message>
</context>
<context>
    <name>TccTimeBoard</name>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>已用时间</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>剩余时间</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>每步用时</source>
        <translation>This move</translation>
    </message>
</context>
<context>
    <name>TdmMain</name>
    <message>
        <source>设置文件 %1 中 %2 的值 &quot;%3&quot; 无效, 已使用默认值.</source>
        <translation>The value &quot;%3&quot; of %2 in the settings file %1 is invalid; the default is used.</translation>
    </message>
    <message>
        <source>无法读取设置文件 %1, 使用默认设置.</source>
        <translation>Cannot read the settings file %1; the default settings are used.</translation>
    </message>
    <message>
        <source>连接方案数据库 %1 无法读取, 已另存为 %2.</source>
        <translation>The link scheme database %1 cannot be read; it was kept as %2.</translation>
    </message>
    <message>
        <source>连接方案数据库 %1 正被其他程序使用或无法读取 (%2). 文件未作改动; 本次没有连接方案.</source>
        <translation>The link scheme database %1 is in use by another program or cannot be read (%2). The file was left unchanged; there are no link schemes in this session.</translation>
    </message>
    <message>
        <source>无法创建连接方案数据库 %1: %2</source>
        <translation>Cannot create the link scheme database %1: %2</translation>
    </message>
    <message>
        <source>创建目录(%1)失败, %2</source>
        <translation>Cannot create the folder (%1): %2</translation>
    </message>
    <message>
        <source>无法复制开局库 %1 到 %2.</source>
        <translation>Cannot copy the opening book %1 to %2.</translation>
    </message>
    <message>
        <source>创建日志目录(%1)失败, %2</source>
        <translation>Cannot create the log folder (%1): %2</translation>
    </message>
    <message>
        <source>无法保存设置到配置数据库 %1: %2</source>
        <translation>Cannot save the settings to the configuration database %1: %2</translation>
    </message>
</context>
<context>
    <name>Tessaly</name>
    <message>
        <source>提示信息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TfrmAdjudication</name>
    <message>
        <source>分数裁决</source>
        <translation>Score adjudication</translation>
    </message>
    <message>
        <source>一方分数一直很低时判负</source>
        <translation>A side loses when its score stays very low</translation>
    </message>
    <message>
        <source>分数不高于 (分)</source>
        <translation>Score at or below (centipawns)</translation>
    </message>
    <message>
        <source>该方连续步数</source>
        <translation>Moves in a row of that side</translation>
    </message>
    <message>
        <source>双方分数一直接近零时判和</source>
        <translation>A draw when both scores stay near zero</translation>
    </message>
    <message>
        <source>分数在此之内 (分)</source>
        <translation>Score within (centipawns)</translation>
    </message>
    <message>
        <source>双方各连续步数</source>
        <translation>Moves in a row of each side</translation>
    </message>
    <message>
        <source>从第几回合起</source>
        <translation>From move</translation>
    </message>
    <message>
        <source>只用于电脑对电脑 (自动演示)。分数以百分之一兵计。</source>
        <translation>Only for games of the engine against itself (demonstration). Scores are in hundredths of a pawn.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmAdjustLeftTime</name>
    <message>
        <source>调整剩余时间</source>
        <translation>Adjust Remaining Time</translation>
    </message>
    <message>
        <source>调整红方剩余时间为</source>
        <translation>Set Red&apos;s remaining time to</translation>
    </message>
    <message>
        <source>调整黑方剩余时间为</source>
        <translation>Set Black&apos;s remaining time to</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmAnalyseGame</name>
    <message>
        <source>分析棋局</source>
        <translation>Analyse Game</translation>
    </message>
    <message>
        <source>每步深度</source>
        <translation>Depth per move</translation>
    </message>
    <message>
        <source>每步时间(秒)</source>
        <translation>Time per move (s)</translation>
    </message>
    <message>
        <source>整局</source>
        <translation>Whole game</translation>
    </message>
    <message>
        <source>从当前着法起</source>
        <translation>From the current move</translation>
    </message>
    <message>
        <source>只分析红方</source>
        <translation>Red only</translation>
    </message>
    <message>
        <source>只分析黑方</source>
        <translation>Black only</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>引擎进程数</source>
        <translation>Engine processes</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在分析第%1步 %2, 剩余时间 %3</source>
        <translation>Analysing ply %1 %2, time left %3</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>分析完成</source>
        <translation>Analysis done</translation>
    </message>
</context>
<context>
    <name>TfrmEditBookMove</name>
    <message>
        <source>增加开局库着发</source>
        <translation>Add Book Move</translation>
    </message>
    <message>
        <source>修改开局库着法</source>
        <translation>Edit Book Move</translation>
    </message>
    <message>
        <source>胜局数</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>和局数</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>负局数</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>分  数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>允  许      </source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>开局库着法</source>
        <translation>Book move</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmEditConfig</name>
    <message>
        <source>方案属性</source>
        <translation>Scheme properties</translation>
    </message>
    <message>
        <source>按住并拖到对方棋盘左上角的黑车上</source>
        <translation>Hold down and drag onto the black rook in the top-left corner of the other board</translation>
    </message>
    <message>
        <source>方案名称</source>
        <translation>Scheme name</translation>
    </message>
    <message>
        <source>标题关键字</source>
        <translation>Title keyword</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>自动识别</source>
        <translation>Find board</translation>
    </message>
    <message>
        <source>在标题含关键字的窗口里自己找开局的棋盘</source>
        <translation>Find the start position's board by itself in the window whose title holds the keywords</translation>
    </message>
</context>
<context>
    <name>TfrmEditPosition</name>
    <message>
        <source>编辑局面</source>
        <translation>Edit Position</translation>
    </message>
    <message>
        <source>剩余棋子</source>
        <translation>Spare Pieces</translation>
    </message>
    <message>
        <source>开始局面</source>
        <translation>Start Position</translation>
    </message>
    <message>
        <source>当前局面</source>
        <translation>Current Position</translation>
    </message>
    <message>
        <source>清空局面</source>
        <translation>Clear Board</translation>
    </message>
    <message>
        <source>红黑互换</source>
        <translation>Swap Sides</translation>
    </message>
    <message>
        <source>先行方</source>
        <translation>Side to Move</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>翻转棋盘</source>
        <translation>Flip Board</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmEditQipuInfo</name>
    <message>
        <source>编辑棋谱信息</source>
        <translation>Edit Game Information</translation>
    </message>
    <message>
        <source>棋谱信息</source>
        <translation>Game Record</translation>
    </message>
    <message>
        <source>赛事</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>轮次</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>地点</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>红队</source>
        <translation>Red team</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>黑队</source>
        <translation>Black team</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmEngineLevel</name>
    <message>
        <source>每步固定搜索层数</source>
        <translation>Fixed depth per move</translation>
    </message>
    <message>
        <source>每步固定搜索时间</source>
        <translation>Fixed time per move</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>包时</source>
        <translation>Game time</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>每步加时</source>
        <translation>Increment per move</translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation>Move overhead</translation>
    </message>
    <message>
        <source>读秒</source>
        <translation>Byoyomi</translation>
    </message>
    <message>
        <source>防超时</source>
        <translation>Time-out guard</translation>
    </message>
    <message>
        <source>秒(0不限时间)</source>
        <translation>s (0: no limit)</translation>
    </message>
    <message>
        <source>包干加秒制</source>
        <translation>Game time with increment</translation>
    </message>
    <message>
        <source>引擎水平</source>
        <translation>Engine Level</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 到 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1: %2 到 %3 %4</source>
        <translation>%1: %2 to %3 %4</translation>
    </message>
</context>
<context>
    <name>TfrmEngineOptions</name>
    <message>
        <source>由程序设置</source>
        <translation>Set by the program</translation>
    </message>
    <message>
        <source>默认值 %1, 范围 %2 至 %3</source>
        <translation>Default %1, range %2 to %3</translation>
    </message>
    <message>
        <source>立即发送给引擎</source>
        <translation>Sent to the engine at once</translation>
    </message>
    <message>
        <source>默认值 &quot;%1&quot;</source>
        <translation>Default &quot;%1&quot;</translation>
    </message>
    <message>
        <source>默认值 %1</source>
        <translation>Default %1</translation>
    </message>
    <message>
        <source>引擎参数 - %1</source>
        <translation>Engine Options - %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>引擎没有声明任何参数.</source>
        <translation>The engine declares no options.</translation>
    </message>
</context>
<context>
    <name>TfrmGameList</name>
    <message>
        <source>选择对局 - %1 (%2局)</source>
        <translation>Choose a Game - %1 (%2 games)</translation>
    </message>
    <message>
        <source>筛选: 棋手、赛事、日期或结果</source>
        <translation>Filter: players, event, date or result</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmGotoMove</name>
    <message>
        <source>到某一步(%1-%2)</source>
        <translation>Go to Move (%1-%2)</translation>
    </message>
    <message>
        <source>第几步</source>
        <translation>Move number</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>棋局已经改变, 分析结果没有写入棋谱.</source>
        <translation>The game has changed; the analysis was not written into the record.</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>关于 Tessaly</source>
        <translation>About Tessaly</translation>
    </message>
    <message>
        <source>确定从当前局面,以 (%1) 的配置开始自动演示吗?</source>
        <translation>Start a demonstration from the current position with the level (%1)?</translation>
    </message>
    <message>
        <source>确定要停止自动演示吗?</source>
        <translation>Stop the demonstration?</translation>
    </message>
    <message>
        <source>无法打开帮助文件 %1.</source>
        <translation>Cannot open the help file %1.</translation>
    </message>
    <message>
        <source>选择引擎</source>
        <translation>Choose Engine</translation>
    </message>
    <message>
        <source>加载引擎失败!</source>
        <translation>Failed to load the engine!</translation>
    </message>
    <message>
        <source>没有可用的引擎. 请选择另一个引擎程序, 或者退出.</source>
        <translation>No engine is available. Choose another engine program, or quit.</translation>
    </message>
    <message>
        <source>选择引擎...</source>
        <translation>Choose Engine...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>引擎意外退出. 请用 &quot;重新启动引擎&quot; 再次启动.</source>
        <translation>The engine quit unexpectedly. Use &quot;Restart Engine&quot; to start it again.</translation>
    </message>
    <message>
        <source>引擎已退出 (退出码 %1). 请用 &quot;重新启动引擎&quot; 再次启动.</source>
        <translation>The engine has exited (exit code %1). Use &quot;Restart Engine&quot; to start it again.</translation>
    </message>
</context>
<context>
    <name>TfrmMakeBook</name>
    <message>
        <source>制作开局库</source>
        <translation>Make Opening Book</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>包括子目录</source>
        <translation>Include subfolders</translation>
    </message>
    <message>
        <source>过滤掉结果不详的棋谱</source>
        <translation>Leave out games without a result</translation>
    </message>
    <message>
        <source>结果不详的棋谱当和棋处理</source>
        <translation>Count games without a result as draws</translation>
    </message>
    <message>
        <source>忽略重复棋谱</source>
        <translation>Ignore duplicate games</translation>
    </message>
    <message>
        <source>棋谱目录</source>
        <translation>Game records folder</translation>
    </message>
    <message>
        <source>开局库文件</source>
        <translation>Opening book file</translation>
    </message>
    <message>
        <source>提取步数</source>
        <translation>Plies taken</translation>
    </message>
    <message>
        <source>棋谱至少步数</source>
        <translation>Minimum game length</translation>
    </message>
    <message>
        <source>第1~2步的过滤条件</source>
        <translation>Filter for plies 1-2</translation>
    </message>
    <message>
        <source>3~10步的过滤条件</source>
        <translation>Filter for plies 3-10</translation>
    </message>
    <message>
        <source>11步以后的过滤条件</source>
        <translation>Filter from ply 11 on</translation>
    </message>
    <message>
        <source>至少出现的盘数</source>
        <translation>Minimum games</translation>
    </message>
    <message>
        <source>至少赢盘数</source>
        <translation>Minimum wins</translation>
    </message>
    <message>
        <source>至少分数(赢2分,和1分，输0分)</source>
        <translation>Minimum points (win 2, draw 1, loss 0)</translation>
    </message>
    <message>
        <source>制作过程信息</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>开始制作</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>选择制作开局库的棋谱目录</source>
        <translation>Choose the Folder of Game Records for the Opening Book</translation>
    </message>
    <message>
        <source>已取消, 未完成的开局库文件已删除.</source>
        <translation>Cancelled; the unfinished opening book file was deleted.</translation>
    </message>
    <message>
        <source>制作完成！</source>
        <translation>Finished!</translation>
    </message>
    <message>
        <source>棋谱目录%1不存在。</source>
        <translation>The game record folder %1 does not exist.</translation>
    </message>
    <message>
        <source>现在就把它作为综合开局库使用吗?</source>
        <translation>Use it as the general opening book now?</translation>
    </message>
</context>
<context>
    <name>TfrmViewConfig</name>
    <message>
        <source>连接方案管理</source>
        <translation>Link schemes</translation>
    </message>
    <message>
        <source>方案名称</source>
        <translation>Scheme name</translation>
    </message>
    <message>
        <source>窗口标题关键字</source>
        <translation>Window title keyword</translation>
    </message>
    <message>
        <source>增加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>修改(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>连接测试(&amp;C)</source>
        <translation>&amp;Test connection</translation>
    </message>
    <message>
        <source>结束测试(&amp;D)</source>
        <translation>E&amp;nd test</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>ThinkState</name>
    <message>
        <source>引擎思考中</source>
        <translation>Engine thinking</translation>
    </message>
    <message>
        <source>后台思考中</source>
        <translation>Pondering</translation>
    </message>
    <message>
        <source>分析中</source>
        <translation>Analysing</translation>
    </message>
    <message>
        <source>自动演示中</source>
        <translation>Demonstrating</translation>
    </message>
    <message>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
</context>
<context>
    <name>records_msg</name>
    <message>
        <source>无效的FEN串: %1</source>
        <translation>Invalid FEN string: %1</translation>
    </message>
    <message>
        <source>文件(%1)不是有效的pgn文件,或者着法列表为空。</source>
        <translation>The file (%1) is not a valid PGN file, or its move list is empty.</translation>
    </message>
    <message>
        <source>文件(%1)不是有效的mxq文件,或者着法列表为空。</source>
        <translation>The file (%1) is not a valid MXQ file, or its move list is empty.</translation>
    </message>
    <message>
        <source>文件(%1)不是有效的xqf文件,或者着法列表为空。</source>
        <translation>The file (%1) is not a valid XQF file, or its move list is empty.</translation>
    </message>
    <message>
        <source>文件(%1)是损坏或不完整的xqf文件,没有读入。</source>
        <translation>The file (%1) is a damaged or incomplete XQF file and was not read.</translation>
    </message>
    <message>
        <source>文件(%1)的开始局面不是有效的局面,没有读入。</source>
        <translation>The start position of the file (%1) is not a valid position; the file was not read.</translation>
    </message>
    <message>
        <source>棋谱格式不正确</source>
        <translation>The game record format is not valid</translation>
    </message>
    <message>
        <source>文件(%1)有%2 MB,太大了:棋谱文件不能超过%3 MB。</source>
        <translation>The file (%1) has %2 MB, which is too large: a game record file may not exceed %3 MB.</translation>
    </message>
    <message>
        <source>棋谱(%1)只读入了%2步着法:第%3步&quot;%4&quot;无法识别,以后的着法没有读入。文件没有改动。</source>
        <translation>Only %2 moves of the game record (%1) were read: move %3 &quot;%4&quot; cannot be read, and the moves after it were not read. The file was not changed.</translation>
    </message>
    <message>
        <source>棋谱(%1)只读入了%2步着法:第%3步&quot;%4&quot;不合规则,以后的着法没有读入。文件没有改动。</source>
        <translation>Only %2 moves of the game record (%1) were read: move %3 &quot;%4&quot; is not legal, and the moves after it were not read. The file was not changed.</translation>
    </message>
    <message>
        <source>棋谱(%1)太长,只读入了前%2步着法。文件没有改动。</source>
        <translation>The game record (%1) is too long: only its first %2 moves were read. The file was not changed.</translation>
    </message>
</context>
</TS>
