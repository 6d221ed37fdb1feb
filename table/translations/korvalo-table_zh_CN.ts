<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Bet</name>
    <message>
        <source>Banker</source>
        <translation>庄</translation>
    </message>
    <message>
        <source>Banker (4% commission)</source>
        <translation>庄（4% 佣金）</translation>
    </message>
    <message>
        <source>Banker (no commission)</source>
        <translation>庄（免佣）</translation>
    </message>
    <message>
        <source>EZ Banker</source>
        <translation>EZ 庄</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>闲</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>和</translation>
    </message>
    <message>
        <source>Tie 9:1</source>
        <translation>和 9 赔 1</translation>
    </message>
    <message>
        <source>Dragon 7</source>
        <translation>龙 7</translation>
    </message>
    <message>
        <source>Panda 8</source>
        <translation>熊猫 8</translation>
    </message>
    <message>
        <source>Dragon Bonus Player</source>
        <translation>闲龙宝</translation>
    </message>
    <message>
        <source>Dragon Bonus Banker</source>
        <translation>庄龙宝</translation>
    </message>
    <message>
        <source>Player Pair</source>
        <translation>闲对</translation>
    </message>
    <message>
        <source>Banker Pair</source>
        <translation>庄对</translation>
    </message>
    <message>
        <source>Either Pair</source>
        <translation>任一对</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Super 6</source>
        <translation>超级 6</translation>
    </message>
    <message>
        <source>Tiger</source>
        <translation>老虎</translation>
    </message>
    <message>
        <source>Small Tiger</source>
        <translation>小老虎</translation>
    </message>
    <message>
        <source>Big Tiger</source>
        <translation>大老虎</translation>
    </message>
    <message>
        <source>Tiger Tie</source>
        <translation>老虎和</translation>
    </message>
    <message>
        <source>Tiger Pair</source>
        <translation>老虎对</translation>
    </message>
    <message>
        <source>%1, not known</source>
        <translation>%1，未知</translation>
    </message>
    <message>
        <source>%1, probability %2, EV %3</source>
        <translation>%1，概率 %2，期望值 %3</translation>
    </message>
    <message>
        <source>Lucky 6</source>
        <translation>幸运 6</translation>
    </message>
    <message>
        <source>Lucky 7</source>
        <translation>幸运 7</translation>
    </message>
    <message>
        <source>Small Lucky 7</source>
        <translation>小幸运 7</translation>
    </message>
    <message>
        <source>Big Lucky 7</source>
        <translation>大幸运 7</translation>
    </message>
    <message>
        <source>Super Lucky 7</source>
        <translation>超级幸运 7</translation>
    </message>
    <message>
        <source>Player Natural</source>
        <translation>闲例牌</translation>
    </message>
    <message>
        <source>Banker Natural</source>
        <translation>庄例牌</translation>
    </message>
    <message>
        <source>Wu Da Lang</source>
        <translation>武大郎</translation>
    </message>
    <message>
        <source>Heaven 9</source>
        <translation>天九</translation>
    </message>
    <message>
        <source>Flame 7</source>
        <translation>火焰 7</translation>
    </message>
    <message>
        <source>Égalité 0</source>
        <translation>0 点和</translation>
    </message>
    <message>
        <source>Égalité 1</source>
        <translation>1 点和</translation>
    </message>
    <message>
        <source>Égalité 2</source>
        <translation>2 点和</translation>
    </message>
    <message>
        <source>Égalité 3</source>
        <translation>3 点和</translation>
    </message>
    <message>
        <source>Égalité 4</source>
        <translation>4 点和</translation>
    </message>
    <message>
        <source>Égalité 5</source>
        <translation>5 点和</translation>
    </message>
    <message>
        <source>Égalité 6</source>
        <translation>6 点和</translation>
    </message>
    <message>
        <source>Égalité 7</source>
        <translation>7 点和</translation>
    </message>
    <message>
        <source>Égalité 8</source>
        <translation>8 点和</translation>
    </message>
    <message>
        <source>Égalité 9</source>
        <translation>9 点和</translation>
    </message>
    <message>
        <source>Super Tie 0</source>
        <translation>超级和 0 点</translation>
    </message>
    <message>
        <source>Super Tie 1</source>
        <translation>超级和 1 点</translation>
    </message>
    <message>
        <source>Super Tie 2</source>
        <translation>超级和 2 点</translation>
    </message>
    <message>
        <source>Super Tie 3</source>
        <translation>超级和 3 点</translation>
    </message>
    <message>
        <source>Super Tie 4</source>
        <translation>超级和 4 点</translation>
    </message>
    <message>
        <source>Super Tie 5</source>
        <translation>超级和 5 点</translation>
    </message>
    <message>
        <source>Super Tie 6</source>
        <translation>超级和 6 点</translation>
    </message>
    <message>
        <source>Super Tie 7</source>
        <translation>超级和 7 点</translation>
    </message>
    <message>
        <source>Super Tie 8</source>
        <translation>超级和 8 点</translation>
    </message>
    <message>
        <source>Super Tie 9</source>
        <translation>超级和 9 点</translation>
    </message>
    <message>
        <source>Treasure All</source>
        <translation>全宝</translation>
    </message>
    <message>
        <source>Invincible 6</source>
        <translation>无敌 6</translation>
    </message>
    <message>
        <source>Player Char Siu</source>
        <translation>闲叉烧</translation>
    </message>
    <message>
        <source>Banker Char Siu</source>
        <translation>庄叉烧</translation>
    </message>
    <message>
        <source>Small Bull</source>
        <translation>小牛</translation>
    </message>
    <message>
        <source>Big Bull</source>
        <translation>大牛</translation>
    </message>
    <message>
        <source>Tiger Bull</source>
        <translation>虎牛</translation>
    </message>
    <message>
        <source>Player 4 Fortune</source>
        <translation>闲四福</translation>
    </message>
    <message>
        <source>Banker 4 Fortune</source>
        <translation>庄四福</translation>
    </message>
    <message>
        <source>Perfect Pair</source>
        <translation>完美对子</translation>
    </message>
    <message>
        <source>Perfect Pair (250)</source>
        <translation>完美对子（250）</translation>
    </message>
    <message>
        <source>Monkey</source>
        <translation>猴子</translation>
    </message>
    <message>
        <source>Monkey 50</source>
        <translation>猴子 50</translation>
    </message>
</context>
<context>
    <name>CountSheet</name>
    <message>
        <source>%1, level %2, true count</source>
        <translation>%1，第 %2 级，真数</translation>
    </message>
    <message>
        <source>%1, level %2, running count</source>
        <translation>%1，第 %2 级，流水数</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>种类</translation>
    </message>
    <message>
        <source>true count (running × 52 ÷ cards unseen)</source>
        <translation>真数（流水数 × 52 ÷ 未见牌数）</translation>
    </message>
    <message>
        <source>running count</source>
        <translation>流水数</translation>
    </message>
    <message>
        <source>Bet when the count is at least</source>
        <translation>点数至少为此时下注</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起始值</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设名称</translation>
    </message>
    <message>
        <source>Bet at this running count or above</source>
        <translation>流水数达此值或以上时下注</translation>
    </message>
    <message>
        <source>Decks left</source>
        <translation>剩余副数</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>流水数</translation>
    </message>
    <message>
        <source>Start of the count by shoe</source>
        <translation>各牌靴大小的起始值</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副数</translation>
    </message>
    <message>
        <source>any</source>
        <translation>任意</translation>
    </message>
</context>
<context>
    <name>RuleSet</name>
    <message>
        <source>standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>commission_4</source>
        <translation>4% 佣金</translation>
    </message>
    <message>
        <source>no_commission</source>
        <translation>免佣</translation>
    </message>
    <message>
        <source>ez</source>
        <translation>EZ 百家乐</translation>
    </message>
    <message>
        <source>dragon_bonus</source>
        <translation>龙宝</translation>
    </message>
    <message>
        <source>tiger</source>
        <translation>老虎百家乐</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部注项</translation>
    </message>
    <message>
        <source>egalite</source>
        <translation>点数和</translation>
    </message>
    <message>
        <source>lucky7</source>
        <translation>幸运 7</translation>
    </message>
    <message>
        <source>lucky6</source>
        <translation>幸运 6</translation>
    </message>
    <message>
        <source>everything</source>
        <translation>全部注项（含新边注）</translation>
    </message>
    <message>
        <source>live_pairs</source>
        <translation>真人对子</translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <source>Player 1</source>
        <translation>闲第一张</translation>
    </message>
    <message>
        <source>Banker 1</source>
        <translation>庄第一张</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>闲第二张</translation>
    </message>
    <message>
        <source>Banker 2</source>
        <translation>庄第二张</translation>
    </message>
    <message>
        <source>Player 3</source>
        <translation>闲第三张</translation>
    </message>
    <message>
        <source>Banker 3</source>
        <translation>庄第三张</translation>
    </message>
    <message>
        <source>the next coup</source>
        <translation>下一局</translation>
    </message>
</context>
<context>
    <name>TAlertBanner</name>
    <message>
        <source>%1: EV %2, wins %3</source>
        <translation>%1：期望值 %2，赢的概率 %3</translation>
    </message>
    <message>
        <source>Bet now: %1</source>
        <translation>现在下注：%1</translation>
    </message>
    <message>
        <source>Bet now</source>
        <translation>现在下注</translation>
    </message>
    <message>
        <source>No bet is positive for the next coup</source>
        <translation>下一局没有正期望值的注项</translation>
    </message>
    <message>
        <source>and %1 more: %2</source>
        <translation>另有 %1 项：%2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between bet names</comment>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a table&apos;s name, then a bet&apos;s line</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Bet now at %1: %2</source>
        <translation>%1 桌现在下注：%2</translation>
    </message>
</context>
<context>
    <name>TCardPad</name>
    <message>
        <source>Spades</source>
        <translation>黑桃</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>红心</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>方块</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>梅花</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1，剩 %2 张</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Undo the last card</source>
        <translation>撤销上一张牌</translation>
    </message>
    <message>
        <source>Backspace or Ctrl+Z</source>
        <translation>Backspace 或 Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Redo the card undone</source>
        <translation>重做撤销的牌</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z or Ctrl+Y</source>
        <translation>Ctrl+Shift+Z 或 Ctrl+Y</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>烧牌</translation>
    </message>
    <message>
        <source>Burn mode: the next card is the burn card shown face up</source>
        <translation>烧牌模式：下一张是翻开的烧牌</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Face down:</source>
        <translation>盖牌：</translation>
    </message>
    <message>
        <source>Cards burned face down</source>
        <translation>盖着烧掉的牌数</translation>
    </message>
    <message>
        <source>+ and - change it</source>
        <translation>用 + 和 - 调整</translation>
    </message>
</context>
<context>
    <name>TCountPanel</name>
    <message>
        <source>%1 is chosen already</source>
        <translation>%1 已选取</translation>
    </message>
    <message>
        <source>Count file refused: %1</source>
        <translation>算牌文件被拒：%1</translation>
    </message>
    <message>
        <source>Count %1 read from %2</source>
        <translation>已从 %2 读取算牌法 %1</translation>
    </message>
    <message>
        <source>Count file</source>
        <translation>算牌文件</translation>
    </message>
    <message>
        <source>Count files (*.json);;All files (*)</source>
        <translation>算牌文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Type the running count as a whole number</source>
        <translation>请以整数输入流水数</translation>
    </message>
    <message>
        <source>Right: the running count is %1</source>
        <translation>正确：流水数为 %1</translation>
    </message>
    <message>
        <source>The running count is %1, you said %2</source>
        <translation>流水数为 %1，您答 %2</translation>
    </message>
    <message>
        <source>No question before this coup</source>
        <translation>本局前没有提问</translation>
    </message>
    <message>
        <source>Running count of %1 before coup %2?</source>
        <translation>第 %2 局前，%1 的流水数是多少？</translation>
    </message>
    <message>
        <source>This shoe: %1 asked, %2 right, off by %3 on average</source>
        <translation>本牌靴：问 %1 次，答对 %2 次，平均相差 %3</translation>
    </message>
    <message>
        <source>bet</source>
        <translation>下注</translation>
    </message>
    <message>
        <source>no bet</source>
        <translation>不下注</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>after your answer</source>
        <translation>作答后显示</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>not in these rules</source>
        <translation>此规则没有此注</translation>
    </message>
    <message>
        <source>agrees</source>
        <translation>一致</translation>
    </message>
    <message>
        <source>misses</source>
        <translation>不一致</translation>
    </message>
    <message>
        <source>Select a count to export</source>
        <translation>请选取要导出的算牌法</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Export count sheet</source>
        <translation>导出算牌表</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>算牌法</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>流水数</translation>
    </message>
    <message>
        <source>True</source>
        <translation>真数</translation>
    </message>
    <message>
        <source>Count says</source>
        <translation>算牌建议</translation>
    </message>
    <message>
        <source>Exact EV</source>
        <translation>精确期望值</translation>
    </message>
    <message>
        <source>EV says</source>
        <translation>期望值建议</translation>
    </message>
    <message>
        <source>Count and EV</source>
        <translation>算牌与期望值</translation>
    </message>
    <message>
        <source>Counts beside the exact EV</source>
        <translation>算牌与精确期望值对照</translation>
    </message>
    <message>
        <source>Published count</source>
        <translation>公开的算牌法</translation>
    </message>
    <message>
        <source>Add count</source>
        <translation>加入算牌法</translation>
    </message>
    <message>
        <source>Add count file…</source>
        <translation>加入算牌文件…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Export sheet as PDF…</source>
        <translation>导出算牌表 PDF…</translation>
    </message>
    <message>
        <source>Trainer: hide the counts</source>
        <translation>练习：隐藏点数</translation>
    </message>
    <message>
        <source>Ask before a coup</source>
        <translation>每局前提问概率</translation>
    </message>
    <message>
        <source>Chance of a question before a coup</source>
        <translation>每局前提问的概率</translation>
    </message>
    <message>
        <source>Bet signal only after my answer</source>
        <translation>作答后才显示下注信号</translation>
    </message>
    <message>
        <source>Your running count</source>
        <translation>您的流水数</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>流水数</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>作答</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Right count</source>
        <translation>正确点数</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>成绩</translation>
    </message>
    <message>
        <source>Count status</source>
        <translation>算牌状态</translation>
    </message>
</context>
<context>
    <name>TCoupPanel</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: empty</source>
        <translation>%1：空</translation>
    </message>
    <message>
        <source>= %1</source>
        <translation>= %1 点</translation>
    </message>
    <message>
        <source>Player total %1</source>
        <translation>闲 %1 点</translation>
    </message>
    <message>
        <source>Player total</source>
        <translation>闲点数</translation>
    </message>
    <message>
        <source>Banker total %1</source>
        <translation>庄 %1 点</translation>
    </message>
    <message>
        <source>Banker total</source>
        <translation>庄点数</translation>
    </message>
    <message>
        <source>Coup %1 being dealt; next card: %2. Chances of how it can still end:</source>
        <translation>第 %1 局发牌中，下一张：%2。此局结果的概率：</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>庄赢</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>闲赢</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>和局</translation>
    </message>
    <message>
        <source>Coup %1: %2. Chances of the next coup:</source>
        <translation>第 %1 局：%2。下一局的概率：</translation>
    </message>
    <message>
        <source>No coup dealt yet. Chances of the first coup:</source>
        <translation>尚未发牌。第一局的概率：</translation>
    </message>
    <message>
        <source>Current coup</source>
        <translation>本局</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>闲</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>庄</translation>
    </message>
</context>
<context>
    <name>TEdgeChart</name>
    <message>
        <source>Save chart</source>
        <translation>保存图表</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 图片 (*.png);;SVG 矢量图 (*.svg)</translation>
    </message>
    <message>
        <source>Expected value of each bet before every coup</source>
        <translation>每局之前各注的期望值</translation>
    </message>
    <message>
        <source>Coup</source>
        <translation>局</translation>
    </message>
    <message>
        <source>EV (%)</source>
        <translation>期望值 (%)</translation>
    </message>
    <message>
        <source>Save chart…</source>
        <translation>保存图表…</translation>
    </message>
    <message>
        <source>Bets shown</source>
        <translation>显示的投注</translation>
    </message>
    <message>
        <source>Edge chart</source>
        <translation>优势走势图</translation>
    </message>
    <message>
        <source>Shoe %1 of %2 decks, %3, %4 coups</source>
        <translation>第 %1 靴，%2 副牌，%3，%4 局</translation>
    </message>
    <message>
        <source>Shoe %1, %2, %3 coups</source>
        <translation>第 %1 靴，%2，%3 局</translation>
    </message>
</context>
<context>
    <name>TFormTable</name>
    <message>
        <source>Card cancelled</source>
        <translation>已取消这张牌</translation>
    </message>
    <message>
        <source>%1: now its suit, S, H, D or C (Esc cancels)</source>
        <translation>%1：请输入花色 S、H、D 或 C（Esc 取消）</translation>
    </message>
    <message>
        <source>Type the card&apos;s rank first, then its suit</source>
        <translation>请先输入点数，再输入花色</translation>
    </message>
    <message>
        <source>Burn mode: enter the card the dealer shows face up</source>
        <translation>烧牌模式：输入荷官翻开的牌</translation>
    </message>
    <message>
        <source>No journal is open</source>
        <translation>没有打开的牌局记录</translation>
    </message>
    <message>
        <source>Burned %1, %2 face down</source>
        <translation>烧 %1，盖 %2 张</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>这靴牌已结束：按 Ctrl+N 开新靴</translation>
    </message>
    <message>
        <source>Korvalo Table: shoe %1, %2, coup %3</source>
        <translation>Korvalo 牌桌：第 %1 靴，%2，第 %3 局</translation>
    </message>
    <message>
        <source>Next coup</source>
        <translation>下一局</translation>
    </message>
    <message>
        <source>Current coup</source>
        <translation>本局</translation>
    </message>
    <message>
        <source>Card pad</source>
        <translation>牌键</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>牌靴</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>面板</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>On top</source>
        <translation>最顶</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>保持在最上层</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>&amp;Shoe</source>
        <translation>牌靴(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;New shoe…</source>
        <translation>新牌靴(&amp;N)…</translation>
    </message>
    <message>
        <source>&amp;Past shoes and export…</source>
        <translation>过往牌靴与导出(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo card</source>
        <translation>撤销一张(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo card</source>
        <translation>重做一张(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Burn mode</source>
        <translation>烧牌模式(&amp;B)</translation>
    </message>
    <message>
        <source>One more card face down</source>
        <translation>多盖一张</translation>
    </message>
    <message>
        <source>One card fewer face down</source>
        <translation>少盖一张</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Compact layout</source>
        <translation>精简布局(&amp;C)</translation>
    </message>
    <message>
        <source>Stay on &amp;top</source>
        <translation>保持在最上层(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>系统语言</translation>
    </message>
    <message>
        <source>The shoe is over: no coup follows</source>
        <translation>这靴牌已结束：没有下一局</translation>
    </message>
    <message>
        <source>Whole-shoe &amp;study…</source>
        <translation>整个牌靴的研究(&amp;S)…</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>路纸</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>整靴优势走势</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>展望</translation>
    </message>
    <message>
        <source>Korvalo Table: no shoe being dealt</source>
        <translation>Korvalo 牌桌：没有在发的牌靴</translation>
    </message>
    <message>
        <source>Korvalo Table: shoe %1, %2, over after %3 coups</source>
        <translation>Korvalo 牌桌：第 %1 靴，%2，%3 局后结束</translation>
    </message>
    <message>
        <source>St&amp;udy</source>
        <translation>研究(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Letters in the beads</source>
        <translation>珠内显示字(&amp;L)</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>算牌</translation>
    </message>
    <message>
        <source>Undone: the burn of %1</source>
        <translation>已撤销：烧 %1</translation>
    </message>
    <message>
        <source>Undone: %1 from %2</source>
        <translation>已撤销：%2 的 %1</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>牌桌(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open a table…</source>
        <translation>打开牌桌(&amp;O)…</translation>
    </message>
    <message>
        <source>Open a table</source>
        <translation>打开牌桌</translation>
    </message>
    <message>
        <source>Table name (a new name opens a new table):</source>
        <translation>牌桌名称（新名称会打开新牌桌）：</translation>
    </message>
</context>
<context>
    <name>TJobRunner</name>
    <message>
        <source>an unknown error</source>
        <translation>未知的错误</translation>
    </message>
</context>
<context>
    <name>TNewShoeDialog</name>
    <message>
        <source>Track &amp;suits: each card, then its suit (S, H, D or C)</source>
        <translation>追踪花色(&amp;S)：每张牌之后输入花色（S、H、D 或 C）</translation>
    </message>
    <message>
        <source>Track suits: each card is typed with its suit, for the Perfect Pair bets</source>
        <translation>追踪花色：每张牌连同花色输入，供完美对子注使用</translation>
    </message>
    <message>
        <source>Korvalo Table: new shoe</source>
        <translation>Korvalo 牌桌：新牌靴</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副数</translation>
    </message>
    <message>
        <source>Rule set</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>Cut card, cards from the end</source>
        <translation>切牌卡，距底部的张数</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>副数(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Rule set:</source>
        <translation>规则(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Cut card (cards from the end):</source>
        <translation>切牌卡（距底部张数）(&amp;C)：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Start the new shoe</source>
        <translation>开始新牌靴</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;No cut card</source>
        <translation>不用切牌卡(&amp;N)</translation>
    </message>
    <message>
        <source>No cut card: deal to the end of the shoe</source>
        <translation>不用切牌卡：发到牌靴见底</translation>
    </message>
    <message>
        <source>Counts &amp;by rank: a shoe joined late, or a short shoe</source>
        <translation>按点数张数(&amp;B)：中途加入的牌靴，或短靴</translation>
    </message>
    <message>
        <source>Counts by rank in place of whole decks</source>
        <translation>以各点数张数代替整副牌</translation>
    </message>
    <message>
        <source>Cards of rank %1</source>
        <translation>%1 的张数</translation>
    </message>
    <message>
        <source>Cards: %1</source>
        <translation>共 %1 张</translation>
    </message>
    <message>
        <source>This shoe cannot start: %1</source>
        <translation>此靴无法开始：%1</translation>
    </message>
</context>
<context>
    <name>TOddsList</name>
    <message>
        <source>%1, probability %2</source>
        <translation>%1，概率 %2</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>%1, EV %2</source>
        <translation>%1，期望值 %2</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>赢的概率</translation>
    </message>
    <message>
        <source>EV</source>
        <translation>期望值</translation>
    </message>
    <message>
        <source>The chance the bet ends on a line that pays</source>
        <translation>这注会派彩的概率</translation>
    </message>
    <message>
        <source>Expected value per unit staked, pushes counted</source>
        <translation>每单位投注的期望值，和局退回亦计入</translation>
    </message>
</context>
<context>
    <name>TOutlookPanel</name>
    <message>
        <source>%1 % ± %2</source>
        <translation>%1 % ± %2</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>No shoe on the table.</source>
        <translation>桌上没有牌靴。</translation>
    </message>
    <message>
        <source>The rule set has no bets.</source>
        <translation>规则中没有投注。</translation>
    </message>
    <message>
        <source>The outlook cannot deal on from this shoe: %1</source>
        <translation>无法从这个牌靴推演下去：%1</translation>
    </message>
    <message>
        <source>Dealing the rest of the shoe: %1 of %2 completions, seed %3</source>
        <translation>正在发完牌靴余下的牌：%2 次中已完成 %1 次，种子 %3</translation>
    </message>
    <message>
        <source>%1 completions of the rest of the shoe, seed %2; %3 coups left on average</source>
        <translation>牌靴余下的牌发完 %1 次，种子 %2；平均还有 %3 局</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Turns positive</source>
        <translation>转为正值</translation>
    </message>
    <message>
        <source>Units still to win</source>
        <translation>尚可赢的注码</translation>
    </message>
    <message>
        <source>Outlook of the shoe</source>
        <translation>牌靴展望</translation>
    </message>
    <message>
        <source>Per bet: the chance of a coup above the threshold before the shoe ends, and the units perfect play still expects to win in it, each with its standard error</source>
        <translation>每种投注：牌靴结束前出现高于门槛的一局的概率，以及完美打法在此牌靴中尚可期望赢得的注码，各附标准误差</translation>
    </message>
    <message>
        <source>Outlook progress</source>
        <translation>展望进度</translation>
    </message>
    <message>
        <source>Outlook status</source>
        <translation>展望状态</translation>
    </message>
    <message>
        <source>&amp;Seed:</source>
        <translation>种子(&amp;S)：</translation>
    </message>
    <message>
        <source>Outlook seed</source>
        <translation>展望的种子</translation>
    </message>
    <message>
        <source>&amp;Completions:</source>
        <translation>发完次数(&amp;C)：</translation>
    </message>
    <message>
        <source>Completions of the rest of the shoe</source>
        <translation>牌靴余下的牌发完的次数</translation>
    </message>
</context>
<context>
    <name>TPastShoesDialog</name>
    <message>
        <source>Korvalo Table: past shoes</source>
        <translation>Korvalo 牌桌：过往牌靴</translation>
    </message>
    <message>
        <source>Shoes in the journal</source>
        <translation>记录中的牌靴</translation>
    </message>
    <message>
        <source>Coups of the shoe picked</source>
        <translation>所选牌靴的各局</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>导出 CSV…</translation>
    </message>
    <message>
        <source>Export JSON…</source>
        <translation>导出 JSON…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Export the shoe as CSV</source>
        <translation>将牌靴导出为 CSV</translation>
    </message>
    <message>
        <source>Export the shoe as JSON</source>
        <translation>将牌靴导出为 JSON</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>牌靴</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副数</translation>
    </message>
    <message>
        <source>Cut card</source>
        <translation>切牌卡</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局数</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>牌数</translation>
    </message>
    <message>
        <source>open</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Shoe %1: %2 coups, read-only.</source>
        <translation>第 %1 靴：%2 局，只读。</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>已写入：%1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>导出 JSON</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>牌面</translation>
    </message>
    <message>
        <source>Burned</source>
        <translation>烧牌</translation>
    </message>
    <message>
        <source>Coup</source>
        <translation>局</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>盖牌</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. Its card rows are shown as written.</source>
        <translation>无法从牌局记录重现第 %1 靴：%2。以下照记录原样列出各张牌。</translation>
    </message>
    <message>
        <source>Roads of the shoe picked</source>
        <translation>所选牌靴的路纸</translation>
    </message>
    <message>
        <source>Edge through the shoe picked</source>
        <translation>所选牌靴的整靴优势走势</translation>
    </message>
    <message>
        <source>Coup by coup</source>
        <translation>逐局</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>路纸</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>整靴优势走势</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>牌桌</translation>
    </message>
</context>
<context>
    <name>TRoadView</name>
    <message>
        <source>Bead Plate</source>
        <translation>珠盘路</translation>
    </message>
    <message>
        <source>Big Road</source>
        <translation>大路</translation>
    </message>
    <message>
        <source>Big Eye Boy</source>
        <translation>大眼仔</translation>
    </message>
    <message>
        <source>Small Road</source>
        <translation>小路</translation>
    </message>
    <message>
        <source>Cockroach Pig</source>
        <translation>曱甴路</translation>
    </message>
    <message>
        <source>B</source>
        <comment>the letter in a Banker bead</comment>
        <translation>庄</translation>
    </message>
    <message>
        <source>P</source>
        <comment>the letter in a Player bead</comment>
        <translation>闲</translation>
    </message>
    <message>
        <source>T</source>
        <comment>the letter in a Tie bead</comment>
        <translation>和</translation>
    </message>
</context>
<context>
    <name>TRoadsPanel</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Next coup: Banker %1, Player %2, Tie %3.</source>
        <translation>下一局：庄 %1，闲 %2，和 %3。</translation>
    </message>
    <message>
        <source>Next coup odds not known.</source>
        <translation>下一局的概率未知。</translation>
    </message>
    <message>
        <source>Ask Road</source>
        <translation>问路</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>庄</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>闲</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>和</translation>
    </message>
</context>
<context>
    <name>TRuleSetPicker</name>
    <message>
        <source>Cannot read %1</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <source>Not a rule file: %1</source>
        <translation>不是规则文件：%1</translation>
    </message>
    <message>
        <source>No such rule set: %1</source>
        <translation>没有这个规则：%1</translation>
    </message>
    <message>
        <source>Rule file</source>
        <translation>规则文件</translation>
    </message>
    <message>
        <source>Rule files (*.json);;All files (*)</source>
        <translation>规则文件 (*.json);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Rule file: %1</source>
        <translation>规则文件：%1</translation>
    </message>
    <message>
        <source>Rule file…</source>
        <translation>规则文件…</translation>
    </message>
</context>
<context>
    <name>TShoePanel</name>
    <message>
        <source>B</source>
        <translation>庄</translation>
    </message>
    <message>
        <source>P</source>
        <translation>闲</translation>
    </message>
    <message>
        <source>T</source>
        <translation>和</translation>
    </message>
    <message>
        <source> natural</source>
        <translation> 例牌</translation>
    </message>
    <message>
        <source> P-pair</source>
        <translation> 闲对</translation>
    </message>
    <message>
        <source> B-pair</source>
        <translation> 庄对</translation>
    </message>
    <message>
        <source>%1. %2  P %3 = %4  B %5 = %6%7</source>
        <translation>%1. %2  闲 %3 = %4  庄 %5 = %6%7</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1 left: %2</source>
        <translation>%1 剩 %2 张</translation>
    </message>
    <message>
        <source>Cards out: %1 of %2 (known left: %3)</source>
        <translation>已出 %1 / %2 张（已知剩余 %3 张）</translation>
    </message>
    <message>
        <source>Cut card in %1 cards</source>
        <translation>再 %1 张出切牌卡</translation>
    </message>
    <message>
        <source>Cut card out: the shoe is over after coup %1</source>
        <translation>切牌卡已出：这靴牌在第 %1 局后结束</translation>
    </message>
    <message>
        <source>Cut card out: coup %1 is the last</source>
        <translation>切牌卡已出：第 %1 局是最后一局</translation>
    </message>
    <message>
        <source>When the cut card comes out, the coup being dealt is finished and one more coup is dealt.</source>
        <translation>切牌卡出现时，先发完当局，再多发一局。</translation>
    </message>
    <message>
        <source>Coups so far: %1</source>
        <translation>已发 %1 局</translation>
    </message>
    <message>
        <source>Cards left by rank</source>
        <translation>各点数剩余张数</translation>
    </message>
    <message>
        <source>Coups so far</source>
        <translation>已发各局</translation>
    </message>
    <message>
        <source>No cut card: the shoe is dealt to its end</source>
        <translation>不用切牌卡：发到牌靴见底</translation>
    </message>
</context>
<context>
    <name>TStatsPanel</name>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>%1 in this shoe: %2</source>
        <translation>本靴%1：%2</translation>
    </message>
    <message>
        <source>%1 in all shoes: %2</source>
        <translation>所有牌靴%1：%2</translation>
    </message>
    <message>
        <source>This shoe</source>
        <translation>本靴</translation>
    </message>
    <message>
        <source>All shoes</source>
        <translation>所有牌靴</translation>
    </message>
    <message>
        <source>All shoes in the journal</source>
        <translation>记录中所有牌靴</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局数</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>庄赢</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>闲赢</translation>
    </message>
    <message>
        <source>Ties</source>
        <translation>和局</translation>
    </message>
    <message>
        <source>Banker naturals</source>
        <translation>庄例牌</translation>
    </message>
    <message>
        <source>Player naturals</source>
        <translation>闲例牌</translation>
    </message>
    <message>
        <source>Player pairs</source>
        <translation>闲对</translation>
    </message>
    <message>
        <source>Banker pairs</source>
        <translation>庄对</translation>
    </message>
    <message>
        <source>Longest Banker streak</source>
        <translation>庄最长连胜</translation>
    </message>
    <message>
        <source>Longest Player streak</source>
        <translation>闲最长连胜</translation>
    </message>
    <message>
        <source>Wins of one side in a row; a tie between them does not break the streak</source>
        <translation>同一方连续胜出；其间的和局不中断连胜</translation>
    </message>
    <message>
        <source>A tie does not break a streak: Banker, Tie, Banker is a Banker streak of two. A streak never runs on from one shoe into the next.</source>
        <translation>和局不中断连胜：庄、和、庄算庄连胜两局。连胜不会从一靴延续到下一靴。</translation>
    </message>
</context>
<context>
    <name>TStudyWindow</name>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation>种子必须是 0 至 18446744073709551615 的整数。</translation>
    </message>
    <message>
        <source>The rule set cannot be read: %1</source>
        <translation>无法读取规则：%1</translation>
    </message>
    <message>
        <source>The shoe cannot be dealt: %1</source>
        <translation>无法发这个牌靴：%1</translation>
    </message>
    <message>
        <source>Dealing %1 shoes…</source>
        <translation>正在发 %1 个牌靴…</translation>
    </message>
    <message>
        <source>%1 of %2 shoes, %3 shoes a second</source>
        <translation>%2 个牌靴中已发 %1 个，每秒 %3 个</translation>
    </message>
    <message>
        <source>, %1 s left</source>
        <translation>，尚余 %1 秒</translation>
    </message>
    <message>
        <source>The study failed: %1</source>
        <translation>研究失败：%1</translation>
    </message>
    <message>
        <source>Cancelled after %1 of %2 shoes.</source>
        <translation>%2 个牌靴中发了 %1 个后已取消。</translation>
    </message>
    <message>
        <source>Study of %1 shoes, %2 coups, in %3 s</source>
        <translation>研究 %1 个牌靴、%2 局，用时 %3 秒</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>units and flat EV off</source>
        <translation>注码与平均期望值偏离</translation>
    </message>
    <message>
        <source>units off</source>
        <translation>注码偏离</translation>
    </message>
    <message>
        <source>flat EV off</source>
        <translation>平均期望值偏离</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>保存图表</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 图片 (*.png);;SVG 矢量图 (*.svg)</translation>
    </message>
    <message>
        <source>Save results</source>
        <translation>保存结果</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>Study of whole shoes</source>
        <translation>整个牌靴的研究</translation>
    </message>
    <message>
        <source>S&amp;hoes:</source>
        <translation>牌靴数(&amp;H)：</translation>
    </message>
    <message>
        <source>Shoes in the study</source>
        <translation>研究中的牌靴数</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>副数(&amp;D)：</translation>
    </message>
    <message>
        <source>Decks in the shoe</source>
        <translation>牌靴中的副数</translation>
    </message>
    <message>
        <source>C&amp;ut card:</source>
        <translation>切牌卡(&amp;U)：</translation>
    </message>
    <message>
        <source>Cards behind the cut card</source>
        <translation>切牌卡后的张数</translation>
    </message>
    <message>
        <source> cards from the end</source>
        <translation> 张（由底数起）</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>规则(&amp;R)：</translation>
    </message>
    <message>
        <source>Rule set preset or rule file</source>
        <translation>预设规则或规则文件</translation>
    </message>
    <message>
        <source>&amp;Threshold:</source>
        <translation>门槛(&amp;T)：</translation>
    </message>
    <message>
        <source>Bet when the EV is above this percentage</source>
        <translation>期望值高于此百分比时下注</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>种子(&amp;E)：</translation>
    </message>
    <message>
        <source>Study seed</source>
        <translation>研究的种子</translation>
    </message>
    <message>
        <source>&amp;Jobs:</source>
        <translation>线程(&amp;J)：</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>线程</translation>
    </message>
    <message>
        <source>every core</source>
        <translation>所有核心</translation>
    </message>
    <message>
        <source>Ru&amp;n</source>
        <translation>运行(&amp;N)</translation>
    </message>
    <message>
        <source>Run the study</source>
        <translation>运行研究</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Cancel the study</source>
        <translation>取消研究</translation>
    </message>
    <message>
        <source>Study progress</source>
        <translation>研究进度</translation>
    </message>
    <message>
        <source>Study status</source>
        <translation>研究状态</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局数</translation>
    </message>
    <message>
        <source>Coups bet</source>
        <translation>下注局数</translation>
    </message>
    <message>
        <source>Frequency %</source>
        <translation>频率 %</translation>
    </message>
    <message>
        <source>Mean edge %</source>
        <translation>平均优势 %</translation>
    </message>
    <message>
        <source>Expected units/shoe</source>
        <translation>期望注码/牌靴</translation>
    </message>
    <message>
        <source>Realised units/shoe</source>
        <translation>实得注码/牌靴</translation>
    </message>
    <message>
        <source>Flat EV %</source>
        <translation>平均期望值 %</translation>
    </message>
    <message>
        <source>Full-shoe edge %</source>
        <translation>整靴庄家优势 %</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检查</translation>
    </message>
    <message>
        <source>Study results per bet</source>
        <translation>各投注的研究结果</translation>
    </message>
    <message>
        <source>Coups above the threshold by cards left</source>
        <translation>按剩余张数的高于门槛局数</translation>
    </message>
    <message>
        <source>Cards left</source>
        <translation>剩余张数</translation>
    </message>
    <message>
        <source>Coups bet (%)</source>
        <translation>下注局数 (%)</translation>
    </message>
    <message>
        <source>Frequency chart</source>
        <translation>频率图</translation>
    </message>
    <message>
        <source>Bets charted</source>
        <translation>图中的投注</translation>
    </message>
    <message>
        <source>Sa&amp;ve chart…</source>
        <translation>保存图表(&amp;V)…</translation>
    </message>
    <message>
        <source>Save the chart as PNG or SVG</source>
        <translation>将图表保存为 PNG 或 SVG</translation>
    </message>
    <message>
        <source>Save re&amp;sults…</source>
        <translation>保存结果(&amp;S)…</translation>
    </message>
    <message>
        <source>Save the results as JSON</source>
        <translation>将结果保存为 JSON</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>关闭(&amp;O)</translation>
    </message>
    <message>
        <source>The rules as read from %1 when it was chosen: a later change to the file does not change the study.</source>
        <translation>规则取自选择当时读到的 %1：之后改动该文件不会改变这次研究。</translation>
    </message>
    <message>
        <source>Where the rules come from</source>
        <translation>规则的来源</translation>
    </message>
    <message>
        <source>%1 shoes of %2 decks, cut card %3 cards from the end; rules: %4; threshold %5 %; seed %6</source>
        <translation>%1 靴，每靴 %2 副牌，切牌距牌尾 %3 张；规则：%4；门槛 %5 %；种子 %6</translation>
    </message>
</context>
<context>
    <name>TTableAlerts</name>
    <message>
        <source>Chime when a bet turns &amp;positive</source>
        <translation>投注转为正期望值时发出提示音(&amp;P)</translation>
    </message>
    <message>
        <source>Chime when the c&amp;ut card comes out</source>
        <translation>切牌卡出现时发出提示音(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Notify the desktop when away</source>
        <translation>窗口不在前台时发出桌面通知(&amp;N)</translation>
    </message>
</context>
<context>
    <name>TTableFeed</name>
    <message>
        <source>the folder %1 cannot be made: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>the folder %1 cannot be read: %2</source>
        <translation>无法读取文件夹 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>文件夹 %1 属于其他用户</translation>
    </message>
    <message>
        <source>the folder %1 is open to other users and cannot be closed to them</source>
        <translation>文件夹 %1 对其他用户开放，且无法收回权限</translation>
    </message>
    <message>
        <source>%1 is in the way and is not a socket</source>
        <translation>%1 挡在那里，且不是套接字</translation>
    </message>
    <message>
        <source>another korvalo-table takes the feed at %1</source>
        <translation>另一个 korvalo-table 已在 %1 接收牌源</translation>
    </message>
    <message>
        <source>the socket %1 left by an ended program cannot be removed</source>
        <translation>无法移除已结束程序留下的套接字 %1</translation>
    </message>
    <message>
        <source>the feed cannot listen at %1: %2</source>
        <translation>牌源无法在 %1 监听：%2</translation>
    </message>
    <message>
        <source>the socket %1 is open to other users and cannot be closed to them</source>
        <translation>套接字 %1 对其他用户开放，且无法收回权限</translation>
    </message>
</context>
<context>
    <name>TTableSession</name>
    <message>
        <source>This shoe tracks suits: type S, H, D or C after the rank</source>
        <translation>此牌靴追踪花色：点数之后请输入 S、H、D 或 C</translation>
    </message>
    <message>
        <source>This shoe does not track suits</source>
        <translation>此牌靴不追踪花色</translation>
    </message>
    <message>
        <source>the card has no suit</source>
        <translation>这张牌没有花色</translation>
    </message>
    <message>
        <source>the shoe does not track suits</source>
        <translation>牌靴不追踪花色</translation>
    </message>
    <message>
        <source>suits can be tracked only in a shoe of full decks</source>
        <translation>只有整副牌的牌靴才能追踪花色</translation>
    </message>
    <message>
        <source>Not a card</source>
        <translation>不是牌</translation>
    </message>
    <message>
        <source>No %1 left</source>
        <translation>已经没有 %1</translation>
    </message>
    <message>
        <source>No card left in the shoe</source>
        <translation>牌靴里没有牌了</translation>
    </message>
    <message>
        <source>No burn while a coup is being dealt</source>
        <translation>发牌中不能烧牌</translation>
    </message>
    <message>
        <source>The journal cannot be written: %1</source>
        <translation>无法写入牌局记录：%1</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>这靴牌已结束：按 Ctrl+N 开新靴</translation>
    </message>
    <message>
        <source>The journal is open read-only: it shows the shoe and takes no card</source>
        <translation>牌局记录以只读打开：只显示牌靴，不接受任何牌</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. The journal is open read-only; Past shoes shows the shoe as it was written.</source>
        <translation>无法从牌局记录重现第 %1 靴：%2。牌局记录以只读打开；“过往牌靴”会照原样显示这靴牌。</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. It is kept as it was written: Past shoes shows it, and Ctrl+N starts a new shoe beside it.</source>
        <translation>无法从牌局记录重现第 %1 靴：%2。它照原样保留：“过往牌靴”可查看它，按 Ctrl+N 可在旁另开新靴。</translation>
    </message>
    <message>
        <source>The journal was changed by something else (%1): the step is not taken, and shoe %2 is read again as the journal holds it</source>
        <translation>牌局记录被其他程序更改（%1）：这一步未被接受，第 %2 靴已照牌局记录重新读取</translation>
    </message>
    <message>
        <source>not a card</source>
        <translation>不是牌</translation>
    </message>
    <message>
        <source>no %1 left</source>
        <translation>已经没有 %1</translation>
    </message>
    <message>
        <source>no card left in the shoe</source>
        <translation>牌靴里没有牌了</translation>
    </message>
    <message>
        <source>no burn while a coup is being dealt</source>
        <translation>发牌中不能烧牌</translation>
    </message>
    <message>
        <source>the shoe is over</source>
        <translation>这靴牌已结束</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>盖牌</translation>
    </message>
    <message>
        <source>no card</source>
        <translation>不是牌</translation>
    </message>
    <message>
        <source>%1 | %2, %3 to %4, %5</source>
        <translation>%1 | %2，%3 比 %4，%5</translation>
    </message>
    <message>
        <source>the lock %1 left by a program that has ended (process %2) cannot be removed</source>
        <translation>已结束的程序（进程 %2）留下的锁 %1 无法移除</translation>
    </message>
    <message>
        <source>the lock %1 cannot be created: permission denied</source>
        <translation>无法创建锁 %1：权限不足</translation>
    </message>
    <message>
        <source>the lock %1 cannot be written</source>
        <translation>无法写入锁 %1</translation>
    </message>
    <message>
        <source>; the folder %1 is read-only</source>
        <translation>；文件夹 %1 是只读的</translation>
    </message>
    <message>
        <source>; the disk is full (%1 bytes free)</source>
        <translation>；磁盘已满（剩 %1 字节）</translation>
    </message>
    <message>
        <source>the decks must be from 0 (any counts) to %1</source>
        <translation>副数必须介于 0（任意张数）到 %1</translation>
    </message>
    <message>
        <source>the counts are not those of 1 deck</source>
        <translation>张数不是 1 副牌的张数</translation>
    </message>
    <message>
        <source>the counts are not those of %1 decks</source>
        <translation>张数不是 %1 副牌的张数</translation>
    </message>
    <message>
        <source>a count is negative</source>
        <translation>有张数是负数</translation>
    </message>
    <message>
        <source>a shoe holds at least %1 cards</source>
        <translation>一靴牌至少要有 %1 张</translation>
    </message>
    <message>
        <source>a shoe holds at most %1 cards</source>
        <translation>一靴牌最多只能有 %1 张</translation>
    </message>
    <message>
        <source>the cut card must lie from 1 to %1 cards from the end, or be left out</source>
        <translation>切牌卡必须距底部 1 到 %1 张，或不用切牌卡</translation>
    </message>
    <message>
        <source>the decks are not a whole number</source>
        <translation>副数不是整数</translation>
    </message>
    <message>
        <source>the counts are not thirteen whole numbers from 0</source>
        <translation>张数不是十三个不小于 0 的整数</translation>
    </message>
    <message>
        <source>the cut card is not a whole number</source>
        <translation>切牌卡不是整数</translation>
    </message>
    <message>
        <source>the rules are neither a preset nor a rule file: %1</source>
        <translation>规则既不是预设规则，也不是规则文件：%1</translation>
    </message>
    <message>
        <source>the cards begin at seq %1, not 1</source>
        <translation>牌的序号从 %1 开始，而不是从 1</translation>
    </message>
    <message>
        <source>the cards skip from seq %1 to %2</source>
        <translation>牌的序号从 %1 跳到 %2</translation>
    </message>
    <message>
        <source>card %1 is no card: its rank, burned, coup and slot do not fit</source>
        <translation>第 %1 张不是牌：它的牌面、烧牌、局与位置互不相符</translation>
    </message>
    <message>
        <source>card %1 is face down, yet no burn is before it</source>
        <translation>第 %1 张是盖牌，但它前面没有烧牌</translation>
    </message>
    <message>
        <source>card %1 (%2, burned) is not taken: %3</source>
        <translation>第 %1 张（%2，烧牌）不被接受：%3</translation>
    </message>
    <message>
        <source>card %1: %2 face down is more than the shoe holds</source>
        <translation>第 %1 张：盖 %2 张超过牌靴所剩的牌</translation>
    </message>
    <message>
        <source>card %1 is written to %2; the cards before it give %3</source>
        <translation>第 %1 张记在 %2；依它前面的牌应在 %3</translation>
    </message>
    <message>
        <source>card %1 is written to coup %2; it is in coup %3</source>
        <translation>第 %1 张记在第 %2 局；它属于第 %3 局</translation>
    </message>
    <message>
        <source>card %1 (%2) is not taken: %3</source>
        <translation>第 %1 张（%2）不被接受：%3</translation>
    </message>
    <message>
        <source>coup %1 is complete in the cards but has no coup row</source>
        <translation>第 %1 局的牌已发完，却没有这一局的记录</translation>
    </message>
    <message>
        <source>coup row %1 has no complete coup in the cards</source>
        <translation>第 %1 局的记录在牌中没有对应的完整一局</translation>
    </message>
    <message>
        <source>coup row %1 stands where coup %2 should</source>
        <translation>第 %1 局的记录出现在第 %2 局的位置</translation>
    </message>
    <message>
        <source>coup %1 is written as %2; its cards give %3</source>
        <translation>第 %1 局记为 %2；它的牌得出 %3</translation>
    </message>
    <message>
        <source>%1 is a link to nothing</source>
        <translation>%1 是指向不存在文件的链接</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 不存在</translation>
    </message>
    <message>
        <source>%1 is not a shoe journal</source>
        <translation>%1 不是牌局记录</translation>
    </message>
    <message>
        <source>cannot move %1 aside</source>
        <translation>无法将 %1 移到一旁</translation>
    </message>
    <message>
        <source>no WAL mode: %1</source>
        <translation>无法使用 WAL 模式：%1</translation>
    </message>
    <message>
        <source>%1 is held by another running program</source>
        <translation>%1 正被另一个运行中的程序使用</translation>
    </message>
    <message>
        <source>the journal is open read-only</source>
        <translation>牌局记录以只读打开</translation>
    </message>
    <message>
        <source>no shoe to write to</source>
        <translation>没有可写入的牌靴</translation>
    </message>
    <message>
        <source>no shoe %1 in the journal</source>
        <translation>牌局记录中没有第 %1 靴</translation>
    </message>
    <message>
        <source>shoe %1 has %2 card rows and %3 coup rows in the journal, not the %4 and %5 written from this window</source>
        <translation>牌局记录中第 %1 靴有 %2 条牌记录和 %3 条局记录，而不是本窗口写入的 %4 条和 %5 条</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 card rows, not %3</source>
        <translation>撤销第 %1 靴会删除 %2 条牌记录，而不是 %3 条</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 coup rows, not %3</source>
        <translation>撤销第 %1 靴会删除 %2 条局记录，而不是 %3 条</translation>
    </message>
    <message>
        <source>shoe %1 is no longer in the journal</source>
        <translation>第 %1 靴已不在牌局记录中</translation>
    </message>
    <message>
        <source>it is no longer in the journal</source>
        <translation>它已不在牌局记录中</translation>
    </message>
    <message>
        <source>cannot upgrade the journal: %1</source>
        <translation>无法升级牌局记录：%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no table name: 1 to %2 characters, none a control character</source>
        <translation>“%1”不是有效的牌桌名称：须为 1 至 %2 个字符，且不含控制字符</translation>
    </message>
</context>
<context>
    <name>TTableTabs</name>
    <message>
        <source>%1 · shoe over</source>
        <translation>%1 · 牌靴已结束</translation>
    </message>
    <message>
        <source>%1 · coup %2 · %3 left</source>
        <translation>%1 · 第 %2 局 · 剩 %3 张</translation>
    </message>
    <message>
        <source> · +EV</source>
        <translation> · +EV</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
</context>
<context>
    <name>TableProgram</name>
    <message>
        <source>Korvalo Table</source>
        <translation>Korvalo 牌桌</translation>
    </message>
    <message>
        <source>Follow a baccarat shoe card by card with exact odds for every bet.</source>
        <translation>逐张跟随百家乐牌靴，精确计算每种投注的概率。</translation>
    </message>
    <message>
        <source>The shoe journal to use.</source>
        <translation>要使用的牌局记录文件。</translation>
    </message>
    <message>
        <source>path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>The shoe journal %1 was damaged. It has been moved to %2 and a new journal started.</source>
        <translation>牌局记录 %1 已损坏，已移到 %2，并开始新的记录。</translation>
    </message>
    <message>
        <source>The shoe journal %1 was written by a newer Korvalo Table (version %2). It has not been changed; start the newer program, or choose another file with --database.</source>
        <translation>牌局记录 %1 是较新版本的 Korvalo 牌桌所写（版本 %2），未作任何更改；请使用较新的程序，或用 --database 选择另一个文件。</translation>
    </message>
    <message>
        <source>The shoe journal %1 is in use by another running Korvalo Table.</source>
        <translation>牌局记录 %1 正被另一个运行中的 Korvalo 牌桌使用。</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be opened: %2</source>
        <translation>无法打开牌局记录 %1：%2</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be locked, though no other Korvalo Table holds it: %2.

Open it read-only? The window then shows the open shoe and takes no card.</source>
        <translation>无法锁定牌局记录 %1，但并没有其他 Korvalo 牌桌在使用它：%2。

要以只读打开吗？窗口会显示未结束的牌靴，但不接受任何牌。</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>以只读打开</translation>
    </message>
    <message>
        <source>the card feed is off: %1</source>
        <translation>牌源已关闭：%1</translation>
    </message>
</context>
</TS>
