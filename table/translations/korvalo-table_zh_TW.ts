<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Bet</name>
    <message>
        <source>Banker</source>
        <translation>莊</translation>
    </message>
    <message>
        <source>Banker (4% commission)</source>
        <translation>莊（4% 佣金）</translation>
    </message>
    <message>
        <source>Banker (no commission)</source>
        <translation>莊（免佣）</translation>
    </message>
    <message>
        <source>EZ Banker</source>
        <translation>EZ 莊</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>閒</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>和</translation>
    </message>
    <message>
        <source>Tie 9:1</source>
        <translation>和 9 賠 1</translation>
    </message>
    <message>
        <source>Dragon 7</source>
        <translation>龍 7</translation>
    </message>
    <message>
        <source>Panda 8</source>
        <translation>熊貓 8</translation>
    </message>
    <message>
        <source>Dragon Bonus Player</source>
        <translation>閒龍寶</translation>
    </message>
    <message>
        <source>Dragon Bonus Banker</source>
        <translation>莊龍寶</translation>
    </message>
    <message>
        <source>Player Pair</source>
        <translation>閒對</translation>
    </message>
    <message>
        <source>Banker Pair</source>
        <translation>莊對</translation>
    </message>
    <message>
        <source>Either Pair</source>
        <translation>任一對</translation>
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
        <translation>超級 6</translation>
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
        <translation>老虎對</translation>
    </message>
    <message>
        <source>%1, not known</source>
        <translation>%1，未知</translation>
    </message>
    <message>
        <source>%1, probability %2, EV %3</source>
        <translation>%1，機率 %2，期望值 %3</translation>
    </message>
    <message>
        <source>Lucky 6</source>
        <translation>幸運 6</translation>
    </message>
    <message>
        <source>Lucky 7</source>
        <translation>幸運 7</translation>
    </message>
    <message>
        <source>Small Lucky 7</source>
        <translation>小幸運 7</translation>
    </message>
    <message>
        <source>Big Lucky 7</source>
        <translation>大幸運 7</translation>
    </message>
    <message>
        <source>Super Lucky 7</source>
        <translation>超級幸運 7</translation>
    </message>
    <message>
        <source>Player Natural</source>
        <translation>閒例牌</translation>
    </message>
    <message>
        <source>Banker Natural</source>
        <translation>莊例牌</translation>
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
        <translation>0 點和</translation>
    </message>
    <message>
        <source>Égalité 1</source>
        <translation>1 點和</translation>
    </message>
    <message>
        <source>Égalité 2</source>
        <translation>2 點和</translation>
    </message>
    <message>
        <source>Égalité 3</source>
        <translation>3 點和</translation>
    </message>
    <message>
        <source>Égalité 4</source>
        <translation>4 點和</translation>
    </message>
    <message>
        <source>Égalité 5</source>
        <translation>5 點和</translation>
    </message>
    <message>
        <source>Égalité 6</source>
        <translation>6 點和</translation>
    </message>
    <message>
        <source>Égalité 7</source>
        <translation>7 點和</translation>
    </message>
    <message>
        <source>Égalité 8</source>
        <translation>8 點和</translation>
    </message>
    <message>
        <source>Égalité 9</source>
        <translation>9 點和</translation>
    </message>
    <message>
        <source>Super Tie 0</source>
        <translation>超級和 0 點</translation>
    </message>
    <message>
        <source>Super Tie 1</source>
        <translation>超級和 1 點</translation>
    </message>
    <message>
        <source>Super Tie 2</source>
        <translation>超級和 2 點</translation>
    </message>
    <message>
        <source>Super Tie 3</source>
        <translation>超級和 3 點</translation>
    </message>
    <message>
        <source>Super Tie 4</source>
        <translation>超級和 4 點</translation>
    </message>
    <message>
        <source>Super Tie 5</source>
        <translation>超級和 5 點</translation>
    </message>
    <message>
        <source>Super Tie 6</source>
        <translation>超級和 6 點</translation>
    </message>
    <message>
        <source>Super Tie 7</source>
        <translation>超級和 7 點</translation>
    </message>
    <message>
        <source>Super Tie 8</source>
        <translation>超級和 8 點</translation>
    </message>
    <message>
        <source>Super Tie 9</source>
        <translation>超級和 9 點</translation>
    </message>
    <message>
        <source>Treasure All</source>
        <translation>全寶</translation>
    </message>
    <message>
        <source>Invincible 6</source>
        <translation>無敵 6</translation>
    </message>
    <message>
        <source>Player Char Siu</source>
        <translation>閒叉燒</translation>
    </message>
    <message>
        <source>Banker Char Siu</source>
        <translation>莊叉燒</translation>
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
        <translation>閒四福</translation>
    </message>
    <message>
        <source>Banker 4 Fortune</source>
        <translation>莊四福</translation>
    </message>
    <message>
        <source>Perfect Pair</source>
        <translation>完美對子</translation>
    </message>
    <message>
        <source>Perfect Pair (250)</source>
        <translation>完美對子（250）</translation>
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
        <translation>%1，第 %2 級，真數</translation>
    </message>
    <message>
        <source>%1, level %2, running count</source>
        <translation>%1，第 %2 級，流水數</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>true count (running × 52 ÷ cards unseen)</source>
        <translation>真數（流水數 × 52 ÷ 未見牌數）</translation>
    </message>
    <message>
        <source>running count</source>
        <translation>流水數</translation>
    </message>
    <message>
        <source>Bet when the count is at least</source>
        <translation>點數至少為此時下注</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起始值</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>預設名稱</translation>
    </message>
    <message>
        <source>Bet at this running count or above</source>
        <translation>流水數達此值或以上時下注</translation>
    </message>
    <message>
        <source>Decks left</source>
        <translation>剩餘副數</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>流水數</translation>
    </message>
    <message>
        <source>Start of the count by shoe</source>
        <translation>各牌靴大小的起始值</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副數</translation>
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
        <translation>標準</translation>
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
        <translation>EZ 百家樂</translation>
    </message>
    <message>
        <source>dragon_bonus</source>
        <translation>龍寶</translation>
    </message>
    <message>
        <source>tiger</source>
        <translation>老虎百家樂</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部注項</translation>
    </message>
    <message>
        <source>egalite</source>
        <translation>點數和</translation>
    </message>
    <message>
        <source>lucky7</source>
        <translation>幸運 7</translation>
    </message>
    <message>
        <source>lucky6</source>
        <translation>幸運 6</translation>
    </message>
    <message>
        <source>everything</source>
        <translation>全部注項（含新邊注）</translation>
    </message>
    <message>
        <source>live_pairs</source>
        <translation>真人對子</translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <source>Player 1</source>
        <translation>閒第一張</translation>
    </message>
    <message>
        <source>Banker 1</source>
        <translation>莊第一張</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>閒第二張</translation>
    </message>
    <message>
        <source>Banker 2</source>
        <translation>莊第二張</translation>
    </message>
    <message>
        <source>Player 3</source>
        <translation>閒第三張</translation>
    </message>
    <message>
        <source>Banker 3</source>
        <translation>莊第三張</translation>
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
        <translation>%1：期望值 %2，贏的機率 %3</translation>
    </message>
    <message>
        <source>Bet now: %1</source>
        <translation>現在下注：%1</translation>
    </message>
    <message>
        <source>Bet now</source>
        <translation>現在下注</translation>
    </message>
    <message>
        <source>No bet is positive for the next coup</source>
        <translation>下一局沒有正期望值的注項</translation>
    </message>
    <message>
        <source>and %1 more: %2</source>
        <translation>另有 %1 項：%2</translation>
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
        <translation>%1 桌現在下注：%2</translation>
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
        <translation>紅心</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>方塊</translation>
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
        <translation>%1，剩 %2 張</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Undo the last card</source>
        <translation>復原上一張牌</translation>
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
        <translation>重做復原的牌</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z or Ctrl+Y</source>
        <translation>Ctrl+Shift+Z 或 Ctrl+Y</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>燒牌</translation>
    </message>
    <message>
        <source>Burn mode: the next card is the burn card shown face up</source>
        <translation>燒牌模式：下一張是翻開的燒牌</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Face down:</source>
        <translation>蓋牌：</translation>
    </message>
    <message>
        <source>Cards burned face down</source>
        <translation>蓋著燒掉的牌數</translation>
    </message>
    <message>
        <source>+ and - change it</source>
        <translation>以 + 和 - 調整</translation>
    </message>
</context>
<context>
    <name>TCountPanel</name>
    <message>
        <source>%1 is chosen already</source>
        <translation>%1 已選取</translation>
    </message>
    <message>
        <source>Count file refused: %1</source>
        <translation>算牌檔案遭拒：%1</translation>
    </message>
    <message>
        <source>Count %1 read from %2</source>
        <translation>已從 %2 讀取算牌法 %1</translation>
    </message>
    <message>
        <source>Count file</source>
        <translation>算牌檔案</translation>
    </message>
    <message>
        <source>Count files (*.json);;All files (*)</source>
        <translation>算牌檔案 (*.json);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Type the running count as a whole number</source>
        <translation>請以整數輸入流水數</translation>
    </message>
    <message>
        <source>Right: the running count is %1</source>
        <translation>正確：流水數為 %1</translation>
    </message>
    <message>
        <source>The running count is %1, you said %2</source>
        <translation>流水數為 %1，您答 %2</translation>
    </message>
    <message>
        <source>No question before this coup</source>
        <translation>本局前沒有提問</translation>
    </message>
    <message>
        <source>Running count of %1 before coup %2?</source>
        <translation>第 %2 局前，%1 的流水數是多少？</translation>
    </message>
    <message>
        <source>This shoe: %1 asked, %2 right, off by %3 on average</source>
        <translation>本牌靴：問 %1 次，答對 %2 次，平均相差 %3</translation>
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
        <translation>隱藏</translation>
    </message>
    <message>
        <source>after your answer</source>
        <translation>作答後顯示</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>not in these rules</source>
        <translation>此規則沒有此注</translation>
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
        <translation>請選取要匯出的算牌法</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已儲存 %1</translation>
    </message>
    <message>
        <source>Export count sheet</source>
        <translation>匯出算牌表</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 檔案 (*.pdf)</translation>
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
        <translation>流水數</translation>
    </message>
    <message>
        <source>True</source>
        <translation>真數</translation>
    </message>
    <message>
        <source>Count says</source>
        <translation>算牌建議</translation>
    </message>
    <message>
        <source>Exact EV</source>
        <translation>精確期望值</translation>
    </message>
    <message>
        <source>EV says</source>
        <translation>期望值建議</translation>
    </message>
    <message>
        <source>Count and EV</source>
        <translation>算牌與期望值</translation>
    </message>
    <message>
        <source>Counts beside the exact EV</source>
        <translation>算牌與精確期望值對照</translation>
    </message>
    <message>
        <source>Published count</source>
        <translation>公開的算牌法</translation>
    </message>
    <message>
        <source>Add count</source>
        <translation>加入算牌法</translation>
    </message>
    <message>
        <source>Add count file…</source>
        <translation>加入算牌檔案…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Export sheet as PDF…</source>
        <translation>匯出算牌表 PDF…</translation>
    </message>
    <message>
        <source>Trainer: hide the counts</source>
        <translation>練習：隱藏點數</translation>
    </message>
    <message>
        <source>Ask before a coup</source>
        <translation>每局前提問機率</translation>
    </message>
    <message>
        <source>Chance of a question before a coup</source>
        <translation>每局前提問的機率</translation>
    </message>
    <message>
        <source>Bet signal only after my answer</source>
        <translation>作答後才顯示下注訊號</translation>
    </message>
    <message>
        <source>Your running count</source>
        <translation>您的流水數</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>流水數</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>作答</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Right count</source>
        <translation>正確點數</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>成績</translation>
    </message>
    <message>
        <source>Count status</source>
        <translation>算牌狀態</translation>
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
        <translation>= %1 點</translation>
    </message>
    <message>
        <source>Player total %1</source>
        <translation>閒 %1 點</translation>
    </message>
    <message>
        <source>Player total</source>
        <translation>閒點數</translation>
    </message>
    <message>
        <source>Banker total %1</source>
        <translation>莊 %1 點</translation>
    </message>
    <message>
        <source>Banker total</source>
        <translation>莊點數</translation>
    </message>
    <message>
        <source>Coup %1 being dealt; next card: %2. Chances of how it can still end:</source>
        <translation>第 %1 局發牌中，下一張：%2。此局結果的機率：</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>莊贏</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>閒贏</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>和局</translation>
    </message>
    <message>
        <source>Coup %1: %2. Chances of the next coup:</source>
        <translation>第 %1 局：%2。下一局的機率：</translation>
    </message>
    <message>
        <source>No coup dealt yet. Chances of the first coup:</source>
        <translation>尚未發牌。第一局的機率：</translation>
    </message>
    <message>
        <source>Current coup</source>
        <translation>本局</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>閒</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>莊</translation>
    </message>
</context>
<context>
    <name>TEdgeChart</name>
    <message>
        <source>Save chart</source>
        <translation>儲存圖表</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 圖片 (*.png);;SVG 向量圖 (*.svg)</translation>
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
        <translation>儲存圖表…</translation>
    </message>
    <message>
        <source>Bets shown</source>
        <translation>顯示的投注</translation>
    </message>
    <message>
        <source>Edge chart</source>
        <translation>優勢走勢圖</translation>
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
        <translation>已取消這張牌</translation>
    </message>
    <message>
        <source>%1: now its suit, S, H, D or C (Esc cancels)</source>
        <translation>%1：請輸入花色 S、H、D 或 C（Esc 取消）</translation>
    </message>
    <message>
        <source>Type the card&apos;s rank first, then its suit</source>
        <translation>請先輸入點數，再輸入花色</translation>
    </message>
    <message>
        <source>Burn mode: enter the card the dealer shows face up</source>
        <translation>燒牌模式：輸入荷官翻開的牌</translation>
    </message>
    <message>
        <source>No journal is open</source>
        <translation>沒有開啟的牌局紀錄</translation>
    </message>
    <message>
        <source>Burned %1, %2 face down</source>
        <translation>燒 %1，蓋 %2 張</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>這靴牌已結束：按 Ctrl+N 開新靴</translation>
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
        <translation>牌鍵</translation>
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
        <translation>狀態</translation>
    </message>
    <message>
        <source>On top</source>
        <translation>最頂</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>保持在最上層</translation>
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
        <translation>過往牌靴與匯出(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>結束(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編輯(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo card</source>
        <translation>復原一張(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo card</source>
        <translation>重做一張(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Burn mode</source>
        <translation>燒牌模式(&amp;B)</translation>
    </message>
    <message>
        <source>One more card face down</source>
        <translation>多蓋一張</translation>
    </message>
    <message>
        <source>One card fewer face down</source>
        <translation>少蓋一張</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Compact layout</source>
        <translation>精簡版面(&amp;C)</translation>
    </message>
    <message>
        <source>Stay on &amp;top</source>
        <translation>保持在最上層(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>語言(&amp;L)</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>系統語言</translation>
    </message>
    <message>
        <source>The shoe is over: no coup follows</source>
        <translation>這靴牌已結束：沒有下一局</translation>
    </message>
    <message>
        <source>Whole-shoe &amp;study…</source>
        <translation>整個牌靴的研究(&amp;S)…</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>路紙</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>整靴優勢走勢</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>展望</translation>
    </message>
    <message>
        <source>Korvalo Table: no shoe being dealt</source>
        <translation>Korvalo 牌桌：沒有在發的牌靴</translation>
    </message>
    <message>
        <source>Korvalo Table: shoe %1, %2, over after %3 coups</source>
        <translation>Korvalo 牌桌：第 %1 靴，%2，%3 局後結束</translation>
    </message>
    <message>
        <source>St&amp;udy</source>
        <translation>研究(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Letters in the beads</source>
        <translation>珠內顯示字(&amp;L)</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>算牌</translation>
    </message>
    <message>
        <source>Undone: the burn of %1</source>
        <translation>已復原：燒 %1</translation>
    </message>
    <message>
        <source>Undone: %1 from %2</source>
        <translation>已復原：%2 的 %1</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>牌桌(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open a table…</source>
        <translation>開啟牌桌(&amp;O)…</translation>
    </message>
    <message>
        <source>Open a table</source>
        <translation>開啟牌桌</translation>
    </message>
    <message>
        <source>Table name (a new name opens a new table):</source>
        <translation>牌桌名稱（新名稱會開啟新牌桌）：</translation>
    </message>
</context>
<context>
    <name>TJobRunner</name>
    <message>
        <source>an unknown error</source>
        <translation>不明的錯誤</translation>
    </message>
</context>
<context>
    <name>TNewShoeDialog</name>
    <message>
        <source>Track &amp;suits: each card, then its suit (S, H, D or C)</source>
        <translation>追蹤花色(&amp;S)：每張牌之後輸入花色（S、H、D 或 C）</translation>
    </message>
    <message>
        <source>Track suits: each card is typed with its suit, for the Perfect Pair bets</source>
        <translation>追蹤花色：每張牌連同花色輸入，供完美對子注使用</translation>
    </message>
    <message>
        <source>Korvalo Table: new shoe</source>
        <translation>Korvalo 牌桌：新牌靴</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副數</translation>
    </message>
    <message>
        <source>Rule set</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Cut card, cards from the end</source>
        <translation>切牌卡，距底部的張數</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>副數(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Rule set:</source>
        <translation>規則(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Cut card (cards from the end):</source>
        <translation>切牌卡（距底部張數）(&amp;C)：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Start the new shoe</source>
        <translation>開始新牌靴</translation>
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
        <translation>不用切牌卡：發到牌靴見底</translation>
    </message>
    <message>
        <source>Counts &amp;by rank: a shoe joined late, or a short shoe</source>
        <translation>按點數張數(&amp;B)：中途加入的牌靴，或短靴</translation>
    </message>
    <message>
        <source>Counts by rank in place of whole decks</source>
        <translation>以各點數張數代替整副牌</translation>
    </message>
    <message>
        <source>Cards of rank %1</source>
        <translation>%1 的張數</translation>
    </message>
    <message>
        <source>Cards: %1</source>
        <translation>共 %1 張</translation>
    </message>
    <message>
        <source>This shoe cannot start: %1</source>
        <translation>此靴無法開始：%1</translation>
    </message>
</context>
<context>
    <name>TOddsList</name>
    <message>
        <source>%1, probability %2</source>
        <translation>%1，機率 %2</translation>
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
        <translation>贏的機率</translation>
    </message>
    <message>
        <source>EV</source>
        <translation>期望值</translation>
    </message>
    <message>
        <source>The chance the bet ends on a line that pays</source>
        <translation>這注會派彩的機率</translation>
    </message>
    <message>
        <source>Expected value per unit staked, pushes counted</source>
        <translation>每單位投注的期望值，和局退回亦計入</translation>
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
        <translation>桌上沒有牌靴。</translation>
    </message>
    <message>
        <source>The rule set has no bets.</source>
        <translation>規則中沒有投注。</translation>
    </message>
    <message>
        <source>The outlook cannot deal on from this shoe: %1</source>
        <translation>無法從這個牌靴推演下去：%1</translation>
    </message>
    <message>
        <source>Dealing the rest of the shoe: %1 of %2 completions, seed %3</source>
        <translation>正在發完牌靴餘下的牌：%2 次中已完成 %1 次，種子 %3</translation>
    </message>
    <message>
        <source>%1 completions of the rest of the shoe, seed %2; %3 coups left on average</source>
        <translation>牌靴餘下的牌發完 %1 次，種子 %2；平均還有 %3 局</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Turns positive</source>
        <translation>轉為正值</translation>
    </message>
    <message>
        <source>Units still to win</source>
        <translation>尚可贏的注碼</translation>
    </message>
    <message>
        <source>Outlook of the shoe</source>
        <translation>牌靴展望</translation>
    </message>
    <message>
        <source>Per bet: the chance of a coup above the threshold before the shoe ends, and the units perfect play still expects to win in it, each with its standard error</source>
        <translation>每種投注：牌靴結束前出現高於門檻的一局的機率，以及完美打法在此牌靴中尚可期望贏得的注碼，各附標準誤差</translation>
    </message>
    <message>
        <source>Outlook progress</source>
        <translation>展望進度</translation>
    </message>
    <message>
        <source>Outlook status</source>
        <translation>展望狀態</translation>
    </message>
    <message>
        <source>&amp;Seed:</source>
        <translation>種子(&amp;S)：</translation>
    </message>
    <message>
        <source>Outlook seed</source>
        <translation>展望的種子</translation>
    </message>
    <message>
        <source>&amp;Completions:</source>
        <translation>發完次數(&amp;C)：</translation>
    </message>
    <message>
        <source>Completions of the rest of the shoe</source>
        <translation>牌靴餘下的牌發完的次數</translation>
    </message>
</context>
<context>
    <name>TPastShoesDialog</name>
    <message>
        <source>Korvalo Table: past shoes</source>
        <translation>Korvalo 牌桌：過往牌靴</translation>
    </message>
    <message>
        <source>Shoes in the journal</source>
        <translation>紀錄中的牌靴</translation>
    </message>
    <message>
        <source>Coups of the shoe picked</source>
        <translation>所選牌靴的各局</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>匯出 CSV…</translation>
    </message>
    <message>
        <source>Export JSON…</source>
        <translation>匯出 JSON…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Export the shoe as CSV</source>
        <translation>將牌靴匯出為 CSV</translation>
    </message>
    <message>
        <source>Export the shoe as JSON</source>
        <translation>將牌靴匯出為 JSON</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>牌靴</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>副數</translation>
    </message>
    <message>
        <source>Cut card</source>
        <translation>切牌卡</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局數</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>牌數</translation>
    </message>
    <message>
        <source>open</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Shoe %1: %2 coups, read-only.</source>
        <translation>第 %1 靴：%2 局，唯讀。</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>已寫入：%1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>匯出 CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 檔 (*.csv)</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>匯出 JSON</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON 檔 (*.json)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>牌面</translation>
    </message>
    <message>
        <source>Burned</source>
        <translation>燒牌</translation>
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
        <translation>無法讀取</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>蓋牌</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. Its card rows are shown as written.</source>
        <translation>無法從牌局紀錄重現第 %1 靴：%2。以下照紀錄原樣列出各張牌。</translation>
    </message>
    <message>
        <source>Roads of the shoe picked</source>
        <translation>所選牌靴的路紙</translation>
    </message>
    <message>
        <source>Edge through the shoe picked</source>
        <translation>所選牌靴的整靴優勢走勢</translation>
    </message>
    <message>
        <source>Coup by coup</source>
        <translation>逐局</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>路紙</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>整靴優勢走勢</translation>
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
        <translation>珠盤路</translation>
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
        <translation>莊</translation>
    </message>
    <message>
        <source>P</source>
        <comment>the letter in a Player bead</comment>
        <translation>閒</translation>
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
        <translation>下一局：莊 %1，閒 %2，和 %3。</translation>
    </message>
    <message>
        <source>Next coup odds not known.</source>
        <translation>下一局的機率未知。</translation>
    </message>
    <message>
        <source>Ask Road</source>
        <translation>問路</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>莊</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>閒</translation>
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
        <translation>無法讀取 %1</translation>
    </message>
    <message>
        <source>Not a rule file: %1</source>
        <translation>不是規則檔：%1</translation>
    </message>
    <message>
        <source>No such rule set: %1</source>
        <translation>沒有這個規則：%1</translation>
    </message>
    <message>
        <source>Rule file</source>
        <translation>規則檔</translation>
    </message>
    <message>
        <source>Rule files (*.json);;All files (*)</source>
        <translation>規則檔 (*.json);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Rule file: %1</source>
        <translation>規則檔：%1</translation>
    </message>
    <message>
        <source>Rule file…</source>
        <translation>規則檔…</translation>
    </message>
</context>
<context>
    <name>TShoePanel</name>
    <message>
        <source>B</source>
        <translation>莊</translation>
    </message>
    <message>
        <source>P</source>
        <translation>閒</translation>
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
        <translation> 閒對</translation>
    </message>
    <message>
        <source> B-pair</source>
        <translation> 莊對</translation>
    </message>
    <message>
        <source>%1. %2  P %3 = %4  B %5 = %6%7</source>
        <translation>%1. %2  閒 %3 = %4  莊 %5 = %6%7</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1 left: %2</source>
        <translation>%1 剩 %2 張</translation>
    </message>
    <message>
        <source>Cards out: %1 of %2 (known left: %3)</source>
        <translation>已出 %1 / %2 張（已知剩餘 %3 張）</translation>
    </message>
    <message>
        <source>Cut card in %1 cards</source>
        <translation>再 %1 張出切牌卡</translation>
    </message>
    <message>
        <source>Cut card out: the shoe is over after coup %1</source>
        <translation>切牌卡已出：這靴牌在第 %1 局後結束</translation>
    </message>
    <message>
        <source>Cut card out: coup %1 is the last</source>
        <translation>切牌卡已出：第 %1 局是最後一局</translation>
    </message>
    <message>
        <source>When the cut card comes out, the coup being dealt is finished and one more coup is dealt.</source>
        <translation>切牌卡出現時，先發完當局，再多發一局。</translation>
    </message>
    <message>
        <source>Coups so far: %1</source>
        <translation>已發 %1 局</translation>
    </message>
    <message>
        <source>Cards left by rank</source>
        <translation>各點數剩餘張數</translation>
    </message>
    <message>
        <source>Coups so far</source>
        <translation>已發各局</translation>
    </message>
    <message>
        <source>No cut card: the shoe is dealt to its end</source>
        <translation>不用切牌卡：發到牌靴見底</translation>
    </message>
</context>
<context>
    <name>TStatsPanel</name>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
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
        <translation>紀錄中所有牌靴</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局數</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>莊贏</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>閒贏</translation>
    </message>
    <message>
        <source>Ties</source>
        <translation>和局</translation>
    </message>
    <message>
        <source>Banker naturals</source>
        <translation>莊例牌</translation>
    </message>
    <message>
        <source>Player naturals</source>
        <translation>閒例牌</translation>
    </message>
    <message>
        <source>Player pairs</source>
        <translation>閒對</translation>
    </message>
    <message>
        <source>Banker pairs</source>
        <translation>莊對</translation>
    </message>
    <message>
        <source>Longest Banker streak</source>
        <translation>莊最長連勝</translation>
    </message>
    <message>
        <source>Longest Player streak</source>
        <translation>閒最長連勝</translation>
    </message>
    <message>
        <source>Wins of one side in a row; a tie between them does not break the streak</source>
        <translation>同一方連續勝出；其間的和局不中斷連勝</translation>
    </message>
    <message>
        <source>A tie does not break a streak: Banker, Tie, Banker is a Banker streak of two. A streak never runs on from one shoe into the next.</source>
        <translation>和局不中斷連勝：莊、和、莊算莊連勝兩局。連勝不會從一靴延續到下一靴。</translation>
    </message>
</context>
<context>
    <name>TStudyWindow</name>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation>種子必須是 0 至 18446744073709551615 的整數。</translation>
    </message>
    <message>
        <source>The rule set cannot be read: %1</source>
        <translation>無法讀取規則：%1</translation>
    </message>
    <message>
        <source>The shoe cannot be dealt: %1</source>
        <translation>無法發這個牌靴：%1</translation>
    </message>
    <message>
        <source>Dealing %1 shoes…</source>
        <translation>正在發 %1 個牌靴…</translation>
    </message>
    <message>
        <source>%1 of %2 shoes, %3 shoes a second</source>
        <translation>%2 個牌靴中已發 %1 個，每秒 %3 個</translation>
    </message>
    <message>
        <source>, %1 s left</source>
        <translation>，尚餘 %1 秒</translation>
    </message>
    <message>
        <source>The study failed: %1</source>
        <translation>研究失敗：%1</translation>
    </message>
    <message>
        <source>Cancelled after %1 of %2 shoes.</source>
        <translation>%2 個牌靴中發了 %1 個後已取消。</translation>
    </message>
    <message>
        <source>Study of %1 shoes, %2 coups, in %3 s</source>
        <translation>研究 %1 個牌靴、%2 局，用時 %3 秒</translation>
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
        <translation>注碼與平均期望值偏離</translation>
    </message>
    <message>
        <source>units off</source>
        <translation>注碼偏離</translation>
    </message>
    <message>
        <source>flat EV off</source>
        <translation>平均期望值偏離</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>儲存圖表</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 圖片 (*.png);;SVG 向量圖 (*.svg)</translation>
    </message>
    <message>
        <source>Save results</source>
        <translation>儲存結果</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>Study of whole shoes</source>
        <translation>整個牌靴的研究</translation>
    </message>
    <message>
        <source>S&amp;hoes:</source>
        <translation>牌靴數(&amp;H)：</translation>
    </message>
    <message>
        <source>Shoes in the study</source>
        <translation>研究中的牌靴數</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>副數(&amp;D)：</translation>
    </message>
    <message>
        <source>Decks in the shoe</source>
        <translation>牌靴中的副數</translation>
    </message>
    <message>
        <source>C&amp;ut card:</source>
        <translation>切牌卡(&amp;U)：</translation>
    </message>
    <message>
        <source>Cards behind the cut card</source>
        <translation>切牌卡後的張數</translation>
    </message>
    <message>
        <source> cards from the end</source>
        <translation> 張（由底數起）</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>規則(&amp;R)：</translation>
    </message>
    <message>
        <source>Rule set preset or rule file</source>
        <translation>預設規則或規則檔</translation>
    </message>
    <message>
        <source>&amp;Threshold:</source>
        <translation>門檻(&amp;T)：</translation>
    </message>
    <message>
        <source>Bet when the EV is above this percentage</source>
        <translation>期望值高於此百分比時下注</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>種子(&amp;E)：</translation>
    </message>
    <message>
        <source>Study seed</source>
        <translation>研究的種子</translation>
    </message>
    <message>
        <source>&amp;Jobs:</source>
        <translation>執行緒(&amp;J)：</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>執行緒</translation>
    </message>
    <message>
        <source>every core</source>
        <translation>所有核心</translation>
    </message>
    <message>
        <source>Ru&amp;n</source>
        <translation>執行(&amp;N)</translation>
    </message>
    <message>
        <source>Run the study</source>
        <translation>執行研究</translation>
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
        <translation>研究進度</translation>
    </message>
    <message>
        <source>Study status</source>
        <translation>研究狀態</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>投注</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>局數</translation>
    </message>
    <message>
        <source>Coups bet</source>
        <translation>下注局數</translation>
    </message>
    <message>
        <source>Frequency %</source>
        <translation>頻率 %</translation>
    </message>
    <message>
        <source>Mean edge %</source>
        <translation>平均優勢 %</translation>
    </message>
    <message>
        <source>Expected units/shoe</source>
        <translation>期望注碼/牌靴</translation>
    </message>
    <message>
        <source>Realised units/shoe</source>
        <translation>實得注碼/牌靴</translation>
    </message>
    <message>
        <source>Flat EV %</source>
        <translation>平均期望值 %</translation>
    </message>
    <message>
        <source>Full-shoe edge %</source>
        <translation>整靴莊家優勢 %</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>檢查</translation>
    </message>
    <message>
        <source>Study results per bet</source>
        <translation>各投注的研究結果</translation>
    </message>
    <message>
        <source>Coups above the threshold by cards left</source>
        <translation>按剩餘張數的高於門檻局數</translation>
    </message>
    <message>
        <source>Cards left</source>
        <translation>剩餘張數</translation>
    </message>
    <message>
        <source>Coups bet (%)</source>
        <translation>下注局數 (%)</translation>
    </message>
    <message>
        <source>Frequency chart</source>
        <translation>頻率圖</translation>
    </message>
    <message>
        <source>Bets charted</source>
        <translation>圖中的投注</translation>
    </message>
    <message>
        <source>Sa&amp;ve chart…</source>
        <translation>儲存圖表(&amp;V)…</translation>
    </message>
    <message>
        <source>Save the chart as PNG or SVG</source>
        <translation>將圖表儲存為 PNG 或 SVG</translation>
    </message>
    <message>
        <source>Save re&amp;sults…</source>
        <translation>儲存結果(&amp;S)…</translation>
    </message>
    <message>
        <source>Save the results as JSON</source>
        <translation>將結果儲存為 JSON</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>關閉(&amp;O)</translation>
    </message>
    <message>
        <source>The rules as read from %1 when it was chosen: a later change to the file does not change the study.</source>
        <translation>規則取自選擇當時讀到的 %1：之後改動該檔案不會改變這次研究。</translation>
    </message>
    <message>
        <source>Where the rules come from</source>
        <translation>規則的來源</translation>
    </message>
    <message>
        <source>%1 shoes of %2 decks, cut card %3 cards from the end; rules: %4; threshold %5 %; seed %6</source>
        <translation>%1 靴，每靴 %2 副牌，切牌距牌尾 %3 張；規則：%4；門檻 %5 %；種子 %6</translation>
    </message>
</context>
<context>
    <name>TTableAlerts</name>
    <message>
        <source>Chime when a bet turns &amp;positive</source>
        <translation>投注轉為正期望值時發出提示音(&amp;P)</translation>
    </message>
    <message>
        <source>Chime when the c&amp;ut card comes out</source>
        <translation>切牌卡出現時發出提示音(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Notify the desktop when away</source>
        <translation>視窗不在前景時發出桌面通知(&amp;N)</translation>
    </message>
</context>
<context>
    <name>TTableFeed</name>
    <message>
        <source>the folder %1 cannot be made: %2</source>
        <translation>無法建立資料夾 %1：%2</translation>
    </message>
    <message>
        <source>the folder %1 cannot be read: %2</source>
        <translation>無法讀取資料夾 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是資料夾</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>資料夾 %1 屬於其他使用者</translation>
    </message>
    <message>
        <source>the folder %1 is open to other users and cannot be closed to them</source>
        <translation>資料夾 %1 開放給其他使用者，且無法收回權限</translation>
    </message>
    <message>
        <source>%1 is in the way and is not a socket</source>
        <translation>%1 擋在那裡，且不是通訊端</translation>
    </message>
    <message>
        <source>another korvalo-table takes the feed at %1</source>
        <translation>另一個 korvalo-table 已在 %1 接收牌源</translation>
    </message>
    <message>
        <source>the socket %1 left by an ended program cannot be removed</source>
        <translation>無法移除已結束程式留下的通訊端 %1</translation>
    </message>
    <message>
        <source>the feed cannot listen at %1: %2</source>
        <translation>牌源無法在 %1 監聽：%2</translation>
    </message>
    <message>
        <source>the socket %1 is open to other users and cannot be closed to them</source>
        <translation>通訊端 %1 開放給其他使用者，且無法收回權限</translation>
    </message>
</context>
<context>
    <name>TTableSession</name>
    <message>
        <source>This shoe tracks suits: type S, H, D or C after the rank</source>
        <translation>此牌靴追蹤花色：點數之後請輸入 S、H、D 或 C</translation>
    </message>
    <message>
        <source>This shoe does not track suits</source>
        <translation>此牌靴不追蹤花色</translation>
    </message>
    <message>
        <source>the card has no suit</source>
        <translation>這張牌沒有花色</translation>
    </message>
    <message>
        <source>the shoe does not track suits</source>
        <translation>牌靴不追蹤花色</translation>
    </message>
    <message>
        <source>suits can be tracked only in a shoe of full decks</source>
        <translation>只有整副牌的牌靴才能追蹤花色</translation>
    </message>
    <message>
        <source>Not a card</source>
        <translation>不是牌</translation>
    </message>
    <message>
        <source>No %1 left</source>
        <translation>已經沒有 %1</translation>
    </message>
    <message>
        <source>No card left in the shoe</source>
        <translation>牌靴裡沒有牌了</translation>
    </message>
    <message>
        <source>No burn while a coup is being dealt</source>
        <translation>發牌中不能燒牌</translation>
    </message>
    <message>
        <source>The journal cannot be written: %1</source>
        <translation>無法寫入牌局紀錄：%1</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>這靴牌已結束：按 Ctrl+N 開新靴</translation>
    </message>
    <message>
        <source>The journal is open read-only: it shows the shoe and takes no card</source>
        <translation>牌局紀錄以唯讀開啟：只顯示牌靴，不接受任何牌</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. The journal is open read-only; Past shoes shows the shoe as it was written.</source>
        <translation>無法從牌局紀錄重現第 %1 靴：%2。牌局紀錄以唯讀開啟；「過往牌靴」會照原樣顯示這靴牌。</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. It is kept as it was written: Past shoes shows it, and Ctrl+N starts a new shoe beside it.</source>
        <translation>無法從牌局紀錄重現第 %1 靴：%2。它照原樣保留：「過往牌靴」可檢視它，按 Ctrl+N 可在旁另開新靴。</translation>
    </message>
    <message>
        <source>The journal was changed by something else (%1): the step is not taken, and shoe %2 is read again as the journal holds it</source>
        <translation>牌局紀錄被其他程式更改（%1）：這一步未被接受，第 %2 靴已照牌局紀錄重新讀取</translation>
    </message>
    <message>
        <source>not a card</source>
        <translation>不是牌</translation>
    </message>
    <message>
        <source>no %1 left</source>
        <translation>已經沒有 %1</translation>
    </message>
    <message>
        <source>no card left in the shoe</source>
        <translation>牌靴裡沒有牌了</translation>
    </message>
    <message>
        <source>no burn while a coup is being dealt</source>
        <translation>發牌中不能燒牌</translation>
    </message>
    <message>
        <source>the shoe is over</source>
        <translation>這靴牌已結束</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>蓋牌</translation>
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
        <translation>已結束的程式（行程 %2）留下的鎖 %1 無法移除</translation>
    </message>
    <message>
        <source>the lock %1 cannot be created: permission denied</source>
        <translation>無法建立鎖 %1：權限不足</translation>
    </message>
    <message>
        <source>the lock %1 cannot be written</source>
        <translation>無法寫入鎖 %1</translation>
    </message>
    <message>
        <source>; the folder %1 is read-only</source>
        <translation>；資料夾 %1 是唯讀的</translation>
    </message>
    <message>
        <source>; the disk is full (%1 bytes free)</source>
        <translation>；磁碟已滿（剩 %1 位元組）</translation>
    </message>
    <message>
        <source>the decks must be from 0 (any counts) to %1</source>
        <translation>副數必須介於 0（任意張數）到 %1</translation>
    </message>
    <message>
        <source>the counts are not those of 1 deck</source>
        <translation>張數不是 1 副牌的張數</translation>
    </message>
    <message>
        <source>the counts are not those of %1 decks</source>
        <translation>張數不是 %1 副牌的張數</translation>
    </message>
    <message>
        <source>a count is negative</source>
        <translation>有張數是負數</translation>
    </message>
    <message>
        <source>a shoe holds at least %1 cards</source>
        <translation>一靴牌至少要有 %1 張</translation>
    </message>
    <message>
        <source>a shoe holds at most %1 cards</source>
        <translation>一靴牌最多只能有 %1 張</translation>
    </message>
    <message>
        <source>the cut card must lie from 1 to %1 cards from the end, or be left out</source>
        <translation>切牌卡必須距底部 1 到 %1 張，或不用切牌卡</translation>
    </message>
    <message>
        <source>the decks are not a whole number</source>
        <translation>副數不是整數</translation>
    </message>
    <message>
        <source>the counts are not thirteen whole numbers from 0</source>
        <translation>張數不是十三個不小於 0 的整數</translation>
    </message>
    <message>
        <source>the cut card is not a whole number</source>
        <translation>切牌卡不是整數</translation>
    </message>
    <message>
        <source>the rules are neither a preset nor a rule file: %1</source>
        <translation>規則既不是預設規則，也不是規則檔：%1</translation>
    </message>
    <message>
        <source>the cards begin at seq %1, not 1</source>
        <translation>牌的序號從 %1 開始，而不是從 1</translation>
    </message>
    <message>
        <source>the cards skip from seq %1 to %2</source>
        <translation>牌的序號從 %1 跳到 %2</translation>
    </message>
    <message>
        <source>card %1 is no card: its rank, burned, coup and slot do not fit</source>
        <translation>第 %1 張不是牌：它的牌面、燒牌、局與位置互不相符</translation>
    </message>
    <message>
        <source>card %1 is face down, yet no burn is before it</source>
        <translation>第 %1 張是蓋牌，但它前面沒有燒牌</translation>
    </message>
    <message>
        <source>card %1 (%2, burned) is not taken: %3</source>
        <translation>第 %1 張（%2，燒牌）不被接受：%3</translation>
    </message>
    <message>
        <source>card %1: %2 face down is more than the shoe holds</source>
        <translation>第 %1 張：蓋 %2 張超過牌靴所剩的牌</translation>
    </message>
    <message>
        <source>card %1 is written to %2; the cards before it give %3</source>
        <translation>第 %1 張記在 %2；依它前面的牌應在 %3</translation>
    </message>
    <message>
        <source>card %1 is written to coup %2; it is in coup %3</source>
        <translation>第 %1 張記在第 %2 局；它屬於第 %3 局</translation>
    </message>
    <message>
        <source>card %1 (%2) is not taken: %3</source>
        <translation>第 %1 張（%2）不被接受：%3</translation>
    </message>
    <message>
        <source>coup %1 is complete in the cards but has no coup row</source>
        <translation>第 %1 局的牌已發完，卻沒有這一局的紀錄</translation>
    </message>
    <message>
        <source>coup row %1 has no complete coup in the cards</source>
        <translation>第 %1 局的紀錄在牌中沒有對應的完整一局</translation>
    </message>
    <message>
        <source>coup row %1 stands where coup %2 should</source>
        <translation>第 %1 局的紀錄出現在第 %2 局的位置</translation>
    </message>
    <message>
        <source>coup %1 is written as %2; its cards give %3</source>
        <translation>第 %1 局記為 %2；它的牌得出 %3</translation>
    </message>
    <message>
        <source>%1 is a link to nothing</source>
        <translation>%1 是指向不存在檔案的連結</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>無法建立資料夾 %1</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 不存在</translation>
    </message>
    <message>
        <source>%1 is not a shoe journal</source>
        <translation>%1 不是牌局紀錄</translation>
    </message>
    <message>
        <source>cannot move %1 aside</source>
        <translation>無法將 %1 移到一旁</translation>
    </message>
    <message>
        <source>no WAL mode: %1</source>
        <translation>無法使用 WAL 模式：%1</translation>
    </message>
    <message>
        <source>%1 is held by another running program</source>
        <translation>%1 正被另一個執行中的程式使用</translation>
    </message>
    <message>
        <source>the journal is open read-only</source>
        <translation>牌局紀錄以唯讀開啟</translation>
    </message>
    <message>
        <source>no shoe to write to</source>
        <translation>沒有可寫入的牌靴</translation>
    </message>
    <message>
        <source>no shoe %1 in the journal</source>
        <translation>牌局紀錄中沒有第 %1 靴</translation>
    </message>
    <message>
        <source>shoe %1 has %2 card rows and %3 coup rows in the journal, not the %4 and %5 written from this window</source>
        <translation>牌局紀錄中第 %1 靴有 %2 筆牌紀錄和 %3 筆局紀錄，而不是本視窗寫入的 %4 筆和 %5 筆</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 card rows, not %3</source>
        <translation>復原第 %1 靴會刪除 %2 筆牌紀錄，而不是 %3 筆</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 coup rows, not %3</source>
        <translation>復原第 %1 靴會刪除 %2 筆局紀錄，而不是 %3 筆</translation>
    </message>
    <message>
        <source>shoe %1 is no longer in the journal</source>
        <translation>第 %1 靴已不在牌局紀錄中</translation>
    </message>
    <message>
        <source>it is no longer in the journal</source>
        <translation>它已不在牌局紀錄中</translation>
    </message>
    <message>
        <source>cannot upgrade the journal: %1</source>
        <translation>無法升級牌局紀錄：%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no table name: 1 to %2 characters, none a control character</source>
        <translation>「%1」不是有效的牌桌名稱：須為 1 至 %2 個字元，且不含控制字元</translation>
    </message>
</context>
<context>
    <name>TTableTabs</name>
    <message>
        <source>%1 · shoe over</source>
        <translation>%1 · 牌靴已結束</translation>
    </message>
    <message>
        <source>%1 · coup %2 · %3 left</source>
        <translation>%1 · 第 %2 局 · 剩 %3 張</translation>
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
        <translation>逐張跟隨百家樂牌靴，精確計算每種投注的機率。</translation>
    </message>
    <message>
        <source>The shoe journal to use.</source>
        <translation>要使用的牌局紀錄檔。</translation>
    </message>
    <message>
        <source>path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>The shoe journal %1 was damaged. It has been moved to %2 and a new journal started.</source>
        <translation>牌局紀錄 %1 已損壞，已移到 %2，並開始新的紀錄。</translation>
    </message>
    <message>
        <source>The shoe journal %1 was written by a newer Korvalo Table (version %2). It has not been changed; start the newer program, or choose another file with --database.</source>
        <translation>牌局紀錄 %1 是較新版本的 Korvalo 牌桌所寫（版本 %2），未作任何更改；請使用較新的程式，或以 --database 選擇另一個檔案。</translation>
    </message>
    <message>
        <source>The shoe journal %1 is in use by another running Korvalo Table.</source>
        <translation>牌局紀錄 %1 正被另一個執行中的 Korvalo 牌桌使用。</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be opened: %2</source>
        <translation>無法開啟牌局紀錄 %1：%2</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be locked, though no other Korvalo Table holds it: %2.

Open it read-only? The window then shows the open shoe and takes no card.</source>
        <translation>無法鎖定牌局紀錄 %1，但並沒有其他 Korvalo 牌桌在使用它：%2。

要以唯讀開啟嗎？視窗會顯示未結束的牌靴，但不接受任何牌。</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>以唯讀開啟</translation>
    </message>
    <message>
        <source>the card feed is off: %1</source>
        <translation>牌源已關閉：%1</translation>
    </message>
</context>
</TS>
