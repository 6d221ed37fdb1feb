<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Bet</name>
    <message>
        <source>Banker</source>
        <translation>Banker</translation>
    </message>
    <message>
        <source>Banker (4% commission)</source>
        <translation>Banker (4% commission)</translation>
    </message>
    <message>
        <source>Banker (no commission)</source>
        <translation>Banker (no commission)</translation>
    </message>
    <message>
        <source>EZ Banker</source>
        <translation>EZ Banker</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>Tie</translation>
    </message>
    <message>
        <source>Tie 9:1</source>
        <translation>Tie 9:1</translation>
    </message>
    <message>
        <source>Dragon 7</source>
        <translation>Dragon 7</translation>
    </message>
    <message>
        <source>Panda 8</source>
        <translation>Panda 8</translation>
    </message>
    <message>
        <source>Dragon Bonus Player</source>
        <translation>Dragon Bonus Player</translation>
    </message>
    <message>
        <source>Dragon Bonus Banker</source>
        <translation>Dragon Bonus Banker</translation>
    </message>
    <message>
        <source>Player Pair</source>
        <translation>Player Pair</translation>
    </message>
    <message>
        <source>Banker Pair</source>
        <translation>Banker Pair</translation>
    </message>
    <message>
        <source>Either Pair</source>
        <translation>Either Pair</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Big</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Super 6</source>
        <translation>Super 6</translation>
    </message>
    <message>
        <source>Tiger</source>
        <translation>Tiger</translation>
    </message>
    <message>
        <source>Small Tiger</source>
        <translation>Small Tiger</translation>
    </message>
    <message>
        <source>Big Tiger</source>
        <translation>Big Tiger</translation>
    </message>
    <message>
        <source>Tiger Tie</source>
        <translation>Tiger Tie</translation>
    </message>
    <message>
        <source>Tiger Pair</source>
        <translation>Tiger Pair</translation>
    </message>
    <message>
        <source>%1, not known</source>
        <translation>%1, not known</translation>
    </message>
    <message>
        <source>%1, probability %2, EV %3</source>
        <translation>%1, probability %2, EV %3</translation>
    </message>
    <message>
        <source>Lucky 6</source>
        <translation>Lucky 6</translation>
    </message>
    <message>
        <source>Lucky 7</source>
        <translation>Lucky 7</translation>
    </message>
    <message>
        <source>Small Lucky 7</source>
        <translation>Small Lucky 7</translation>
    </message>
    <message>
        <source>Big Lucky 7</source>
        <translation>Big Lucky 7</translation>
    </message>
    <message>
        <source>Super Lucky 7</source>
        <translation>Super Lucky 7</translation>
    </message>
    <message>
        <source>Player Natural</source>
        <translation>Player Natural</translation>
    </message>
    <message>
        <source>Banker Natural</source>
        <translation>Banker Natural</translation>
    </message>
    <message>
        <source>Wu Da Lang</source>
        <translation>Wu Da Lang</translation>
    </message>
    <message>
        <source>Heaven 9</source>
        <translation>Heaven 9</translation>
    </message>
    <message>
        <source>Flame 7</source>
        <translation>Flame 7</translation>
    </message>
    <message>
        <source>Égalité 0</source>
        <translation>Égalité 0</translation>
    </message>
    <message>
        <source>Égalité 1</source>
        <translation>Égalité 1</translation>
    </message>
    <message>
        <source>Égalité 2</source>
        <translation>Égalité 2</translation>
    </message>
    <message>
        <source>Égalité 3</source>
        <translation>Égalité 3</translation>
    </message>
    <message>
        <source>Égalité 4</source>
        <translation>Égalité 4</translation>
    </message>
    <message>
        <source>Égalité 5</source>
        <translation>Égalité 5</translation>
    </message>
    <message>
        <source>Égalité 6</source>
        <translation>Égalité 6</translation>
    </message>
    <message>
        <source>Égalité 7</source>
        <translation>Égalité 7</translation>
    </message>
    <message>
        <source>Égalité 8</source>
        <translation>Égalité 8</translation>
    </message>
    <message>
        <source>Égalité 9</source>
        <translation>Égalité 9</translation>
    </message>
    <message>
        <source>Super Tie 0</source>
        <translation>Super Tie 0</translation>
    </message>
    <message>
        <source>Super Tie 1</source>
        <translation>Super Tie 1</translation>
    </message>
    <message>
        <source>Super Tie 2</source>
        <translation>Super Tie 2</translation>
    </message>
    <message>
        <source>Super Tie 3</source>
        <translation>Super Tie 3</translation>
    </message>
    <message>
        <source>Super Tie 4</source>
        <translation>Super Tie 4</translation>
    </message>
    <message>
        <source>Super Tie 5</source>
        <translation>Super Tie 5</translation>
    </message>
    <message>
        <source>Super Tie 6</source>
        <translation>Super Tie 6</translation>
    </message>
    <message>
        <source>Super Tie 7</source>
        <translation>Super Tie 7</translation>
    </message>
    <message>
        <source>Super Tie 8</source>
        <translation>Super Tie 8</translation>
    </message>
    <message>
        <source>Super Tie 9</source>
        <translation>Super Tie 9</translation>
    </message>
    <message>
        <source>Treasure All</source>
        <translation>Treasure All</translation>
    </message>
    <message>
        <source>Invincible 6</source>
        <translation>Invincible 6</translation>
    </message>
    <message>
        <source>Player Char Siu</source>
        <translation>Player Char Siu</translation>
    </message>
    <message>
        <source>Banker Char Siu</source>
        <translation>Banker Char Siu</translation>
    </message>
    <message>
        <source>Small Bull</source>
        <translation>Small Bull</translation>
    </message>
    <message>
        <source>Big Bull</source>
        <translation>Big Bull</translation>
    </message>
    <message>
        <source>Tiger Bull</source>
        <translation>Tiger Bull</translation>
    </message>
    <message>
        <source>Player 4 Fortune</source>
        <translation>Player 4 Fortune</translation>
    </message>
    <message>
        <source>Banker 4 Fortune</source>
        <translation>Banker 4 Fortune</translation>
    </message>
    <message>
        <source>Perfect Pair</source>
        <translation>Perfect Pair</translation>
    </message>
    <message>
        <source>Perfect Pair (250)</source>
        <translation>Perfect Pair (250)</translation>
    </message>
    <message>
        <source>Monkey</source>
        <translation>Monkey</translation>
    </message>
    <message>
        <source>Monkey 50</source>
        <translation>Monkey 50</translation>
    </message>
</context>
<context>
    <name>CountSheet</name>
    <message>
        <source>%1, level %2, true count</source>
        <translation>%1, level %2, true count</translation>
    </message>
    <message>
        <source>%1, level %2, running count</source>
        <translation>%1, level %2, running count</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Bet</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>true count (running × 52 ÷ cards unseen)</source>
        <translation>true count (running × 52 ÷ cards unseen)</translation>
    </message>
    <message>
        <source>running count</source>
        <translation>running count</translation>
    </message>
    <message>
        <source>Bet when the count is at least</source>
        <translation>Bet when the count is at least</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Bet at this running count or above</source>
        <translation>Bet at this running count or above</translation>
    </message>
    <message>
        <source>Decks left</source>
        <translation>Decks left</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>Running count</translation>
    </message>
    <message>
        <source>Start of the count by shoe</source>
        <translation>Start of the count by shoe</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>Decks</translation>
    </message>
    <message>
        <source>any</source>
        <translation>any</translation>
    </message>
</context>
<context>
    <name>RuleSet</name>
    <message>
        <source>standard</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>commission_4</source>
        <translation>commission_4</translation>
    </message>
    <message>
        <source>no_commission</source>
        <translation>no_commission</translation>
    </message>
    <message>
        <source>ez</source>
        <translation>ez</translation>
    </message>
    <message>
        <source>dragon_bonus</source>
        <translation>dragon_bonus</translation>
    </message>
    <message>
        <source>tiger</source>
        <translation>tiger</translation>
    </message>
    <message>
        <source>all</source>
        <translation>all</translation>
    </message>
    <message>
        <source>egalite</source>
        <translation>egalite</translation>
    </message>
    <message>
        <source>lucky7</source>
        <translation>lucky7</translation>
    </message>
    <message>
        <source>lucky6</source>
        <translation>lucky6</translation>
    </message>
    <message>
        <source>everything</source>
        <translation>everything</translation>
    </message>
    <message>
        <source>live_pairs</source>
        <translation>live_pairs</translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <source>Player 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Banker 1</source>
        <translation>Banker 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Banker 2</source>
        <translation>Banker 2</translation>
    </message>
    <message>
        <source>Player 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Banker 3</source>
        <translation>Banker 3</translation>
    </message>
    <message>
        <source>the next coup</source>
        <translation>the next coup</translation>
    </message>
</context>
<context>
    <name>TAlertBanner</name>
    <message>
        <source>%1: EV %2, wins %3</source>
        <translation>%1: EV %2, wins %3</translation>
    </message>
    <message>
        <source>Bet now: %1</source>
        <translation>Bet now: %1</translation>
    </message>
    <message>
        <source>Bet now</source>
        <translation>Bet now</translation>
    </message>
    <message>
        <source>No bet is positive for the next coup</source>
        <translation>No bet is positive for the next coup</translation>
    </message>
    <message>
        <source>and %1 more: %2</source>
        <translation>and %1 more: %2</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between bet names</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a table&apos;s name, then a bet&apos;s line</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Bet now at %1: %2</source>
        <translation>Bet now at %1: %2</translation>
    </message>
</context>
<context>
    <name>TCardPad</name>
    <message>
        <source>Spades</source>
        <translation>Spades</translation>
    </message>
    <message>
        <source>Hearts</source>
        <translation>Hearts</translation>
    </message>
    <message>
        <source>Diamonds</source>
        <translation>Diamonds</translation>
    </message>
    <message>
        <source>Clubs</source>
        <translation>Clubs</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, %2 left</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo the last card</source>
        <translation>Undo the last card</translation>
    </message>
    <message>
        <source>Backspace or Ctrl+Z</source>
        <translation>Backspace or Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Redo the card undone</source>
        <translation>Redo the card undone</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z or Ctrl+Y</source>
        <translation>Ctrl+Shift+Z or Ctrl+Y</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>Burn</translation>
    </message>
    <message>
        <source>Burn mode: the next card is the burn card shown face up</source>
        <translation>Burn mode: the next card is the burn card shown face up</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Face down:</source>
        <translation>Face down:</translation>
    </message>
    <message>
        <source>Cards burned face down</source>
        <translation>Cards burned face down</translation>
    </message>
    <message>
        <source>+ and - change it</source>
        <translation>+ and - change it</translation>
    </message>
</context>
<context>
    <name>TCountPanel</name>
    <message>
        <source>%1 is chosen already</source>
        <translation>%1 is chosen already</translation>
    </message>
    <message>
        <source>Count file refused: %1</source>
        <translation>Count file refused: %1</translation>
    </message>
    <message>
        <source>Count %1 read from %2</source>
        <translation>Count %1 read from %2</translation>
    </message>
    <message>
        <source>Count file</source>
        <translation>Count file</translation>
    </message>
    <message>
        <source>Count files (*.json);;All files (*)</source>
        <translation>Count files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Type the running count as a whole number</source>
        <translation>Type the running count as a whole number</translation>
    </message>
    <message>
        <source>Right: the running count is %1</source>
        <translation>Right: the running count is %1</translation>
    </message>
    <message>
        <source>The running count is %1, you said %2</source>
        <translation>The running count is %1, you said %2</translation>
    </message>
    <message>
        <source>No question before this coup</source>
        <translation>No question before this coup</translation>
    </message>
    <message>
        <source>Running count of %1 before coup %2?</source>
        <translation>Running count of %1 before coup %2?</translation>
    </message>
    <message>
        <source>This shoe: %1 asked, %2 right, off by %3 on average</source>
        <translation>This shoe: %1 asked, %2 right, off by %3 on average</translation>
    </message>
    <message>
        <source>bet</source>
        <translation>bet</translation>
    </message>
    <message>
        <source>no bet</source>
        <translation>no bet</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>hidden</translation>
    </message>
    <message>
        <source>after your answer</source>
        <translation>after your answer</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>not known</translation>
    </message>
    <message>
        <source>not in these rules</source>
        <translation>not in these rules</translation>
    </message>
    <message>
        <source>agrees</source>
        <translation>agrees</translation>
    </message>
    <message>
        <source>misses</source>
        <translation>misses</translation>
    </message>
    <message>
        <source>Select a count to export</source>
        <translation>Select a count to export</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>Could not write %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>Export count sheet</source>
        <translation>Export count sheet</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Bet</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>True</source>
        <translation>True</translation>
    </message>
    <message>
        <source>Count says</source>
        <translation>Count says</translation>
    </message>
    <message>
        <source>Exact EV</source>
        <translation>Exact EV</translation>
    </message>
    <message>
        <source>EV says</source>
        <translation>EV says</translation>
    </message>
    <message>
        <source>Count and EV</source>
        <translation>Count and EV</translation>
    </message>
    <message>
        <source>Counts beside the exact EV</source>
        <translation>Counts beside the exact EV</translation>
    </message>
    <message>
        <source>Published count</source>
        <translation>Published count</translation>
    </message>
    <message>
        <source>Add count</source>
        <translation>Add count</translation>
    </message>
    <message>
        <source>Add count file…</source>
        <translation>Add count file…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Export sheet as PDF…</source>
        <translation>Export sheet as PDF…</translation>
    </message>
    <message>
        <source>Trainer: hide the counts</source>
        <translation>Trainer: hide the counts</translation>
    </message>
    <message>
        <source>Ask before a coup</source>
        <translation>Ask before a coup</translation>
    </message>
    <message>
        <source>Chance of a question before a coup</source>
        <translation>Chance of a question before a coup</translation>
    </message>
    <message>
        <source>Bet signal only after my answer</source>
        <translation>Bet signal only after my answer</translation>
    </message>
    <message>
        <source>Your running count</source>
        <translation>Your running count</translation>
    </message>
    <message>
        <source>Running count</source>
        <translation>Running count</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Right count</source>
        <translation>Right count</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Count status</source>
        <translation>Count status</translation>
    </message>
</context>
<context>
    <name>TCoupPanel</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: empty</source>
        <translation>%1: empty</translation>
    </message>
    <message>
        <source>= %1</source>
        <translation>= %1</translation>
    </message>
    <message>
        <source>Player total %1</source>
        <translation>Player total %1</translation>
    </message>
    <message>
        <source>Player total</source>
        <translation>Player total</translation>
    </message>
    <message>
        <source>Banker total %1</source>
        <translation>Banker total %1</translation>
    </message>
    <message>
        <source>Banker total</source>
        <translation>Banker total</translation>
    </message>
    <message>
        <source>Coup %1 being dealt; next card: %2. Chances of how it can still end:</source>
        <translation>Coup %1 being dealt; next card: %2. Chances of how it can still end:</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>Banker wins</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>Player wins</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>Tie</translation>
    </message>
    <message>
        <source>Coup %1: %2. Chances of the next coup:</source>
        <translation>Coup %1: %2. Chances of the next coup:</translation>
    </message>
    <message>
        <source>No coup dealt yet. Chances of the first coup:</source>
        <translation>No coup dealt yet. Chances of the first coup:</translation>
    </message>
    <message>
        <source>Current coup</source>
        <translation>Current coup</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>Banker</translation>
    </message>
</context>
<context>
    <name>TEdgeChart</name>
    <message>
        <source>Save chart</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Expected value of each bet before every coup</source>
        <translation>Expected value of each bet before every coup</translation>
    </message>
    <message>
        <source>Coup</source>
        <translation>Coup</translation>
    </message>
    <message>
        <source>EV (%)</source>
        <translation>EV (%)</translation>
    </message>
    <message>
        <source>Save chart…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Bets shown</source>
        <translation>Bets shown</translation>
    </message>
    <message>
        <source>Edge chart</source>
        <translation>Edge chart</translation>
    </message>
    <message>
        <source>Shoe %1 of %2 decks, %3, %4 coups</source>
        <translation>Shoe %1 of %2 decks, %3, %4 coups</translation>
    </message>
    <message>
        <source>Shoe %1, %2, %3 coups</source>
        <translation>Shoe %1, %2, %3 coups</translation>
    </message>
</context>
<context>
    <name>TFormTable</name>
    <message>
        <source>Card cancelled</source>
        <translation>Card cancelled</translation>
    </message>
    <message>
        <source>%1: now its suit, S, H, D or C (Esc cancels)</source>
        <translation>%1: now its suit, S, H, D or C (Esc cancels)</translation>
    </message>
    <message>
        <source>Type the card&apos;s rank first, then its suit</source>
        <translation>Type the card&apos;s rank first, then its suit</translation>
    </message>
    <message>
        <source>Burn mode: enter the card the dealer shows face up</source>
        <translation>Burn mode: enter the card the dealer shows face up</translation>
    </message>
    <message>
        <source>No journal is open</source>
        <translation>No journal is open</translation>
    </message>
    <message>
        <source>Burned %1, %2 face down</source>
        <translation>Burned %1, %2 face down</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>The shoe is over: Ctrl+N starts a new one</translation>
    </message>
    <message>
        <source>Korvalo Table: shoe %1, %2, coup %3</source>
        <translation>Korvalo Table: shoe %1, %2, coup %3</translation>
    </message>
    <message>
        <source>Next coup</source>
        <translation>Next coup</translation>
    </message>
    <message>
        <source>Current coup</source>
        <translation>Current coup</translation>
    </message>
    <message>
        <source>Card pad</source>
        <translation>Card pad</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>Shoe</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>On top</source>
        <translation>On top</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Stay on top</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>&amp;Shoe</source>
        <translation>&amp;Shoe</translation>
    </message>
    <message>
        <source>&amp;New shoe…</source>
        <translation>&amp;New shoe…</translation>
    </message>
    <message>
        <source>&amp;Past shoes and export…</source>
        <translation>&amp;Past shoes and export…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo card</source>
        <translation>&amp;Undo card</translation>
    </message>
    <message>
        <source>&amp;Redo card</source>
        <translation>&amp;Redo card</translation>
    </message>
    <message>
        <source>&amp;Burn mode</source>
        <translation>&amp;Burn mode</translation>
    </message>
    <message>
        <source>One more card face down</source>
        <translation>One more card face down</translation>
    </message>
    <message>
        <source>One card fewer face down</source>
        <translation>One card fewer face down</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Compact layout</source>
        <translation>&amp;Compact layout</translation>
    </message>
    <message>
        <source>Stay on &amp;top</source>
        <translation>Stay on &amp;top</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>The shoe is over: no coup follows</source>
        <translation>The shoe is over: no coup follows</translation>
    </message>
    <message>
        <source>Whole-shoe &amp;study…</source>
        <translation>Whole-shoe &amp;study…</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>Roads</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>Edge through the shoe</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>Korvalo Table: no shoe being dealt</source>
        <translation>Korvalo Table: no shoe being dealt</translation>
    </message>
    <message>
        <source>Korvalo Table: shoe %1, %2, over after %3 coups</source>
        <translation>Korvalo Table: shoe %1, %2, over after %3 coups</translation>
    </message>
    <message>
        <source>St&amp;udy</source>
        <translation>St&amp;udy</translation>
    </message>
    <message>
        <source>&amp;Letters in the beads</source>
        <translation>&amp;Letters in the beads</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Undone: the burn of %1</source>
        <translation>Undone: the burn of %1</translation>
    </message>
    <message>
        <source>Undone: %1 from %2</source>
        <translation>Undone: %1 from %2</translation>
    </message>
    <message>
        <source>&amp;Table</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Open a table…</source>
        <translation>&amp;Open a table…</translation>
    </message>
    <message>
        <source>Open a table</source>
        <translation>Open a table</translation>
    </message>
    <message>
        <source>Table name (a new name opens a new table):</source>
        <translation>Table name (a new name opens a new table):</translation>
    </message>
</context>
<context>
    <name>TJobRunner</name>
    <message>
        <source>an unknown error</source>
        <translation>an unknown error</translation>
    </message>
</context>
<context>
    <name>TNewShoeDialog</name>
    <message>
        <source>Track &amp;suits: each card, then its suit (S, H, D or C)</source>
        <translation>Track &amp;suits: each card, then its suit (S, H, D or C)</translation>
    </message>
    <message>
        <source>Track suits: each card is typed with its suit, for the Perfect Pair bets</source>
        <translation>Track suits: each card is typed with its suit, for the Perfect Pair bets</translation>
    </message>
    <message>
        <source>Korvalo Table: new shoe</source>
        <translation>Korvalo Table: new shoe</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>Decks</translation>
    </message>
    <message>
        <source>Rule set</source>
        <translation>Rule set</translation>
    </message>
    <message>
        <source>Cut card, cards from the end</source>
        <translation>Cut card, cards from the end</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>&amp;Decks:</translation>
    </message>
    <message>
        <source>&amp;Rule set:</source>
        <translation>&amp;Rule set:</translation>
    </message>
    <message>
        <source>&amp;Cut card (cards from the end):</source>
        <translation>&amp;Cut card (cards from the end):</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Start the new shoe</source>
        <translation>Start the new shoe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;No cut card</source>
        <translation>&amp;No cut card</translation>
    </message>
    <message>
        <source>No cut card: deal to the end of the shoe</source>
        <translation>No cut card: deal to the end of the shoe</translation>
    </message>
    <message>
        <source>Counts &amp;by rank: a shoe joined late, or a short shoe</source>
        <translation>Counts &amp;by rank: a shoe joined late, or a short shoe</translation>
    </message>
    <message>
        <source>Counts by rank in place of whole decks</source>
        <translation>Counts by rank in place of whole decks</translation>
    </message>
    <message>
        <source>Cards of rank %1</source>
        <translation>Cards of rank %1</translation>
    </message>
    <message>
        <source>Cards: %1</source>
        <translation>Cards: %1</translation>
    </message>
    <message>
        <source>This shoe cannot start: %1</source>
        <translation>This shoe cannot start: %1</translation>
    </message>
</context>
<context>
    <name>TOddsList</name>
    <message>
        <source>%1, probability %2</source>
        <translation>%1, probability %2</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>not known</translation>
    </message>
    <message>
        <source>%1, EV %2</source>
        <translation>%1, EV %2</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Bet</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>EV</source>
        <translation>EV</translation>
    </message>
    <message>
        <source>The chance the bet ends on a line that pays</source>
        <translation>The chance the bet ends on a line that pays</translation>
    </message>
    <message>
        <source>Expected value per unit staked, pushes counted</source>
        <translation>Expected value per unit staked, pushes counted</translation>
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
        <translation>No shoe on the table.</translation>
    </message>
    <message>
        <source>The rule set has no bets.</source>
        <translation>The rule set has no bets.</translation>
    </message>
    <message>
        <source>The outlook cannot deal on from this shoe: %1</source>
        <translation>The outlook cannot deal on from this shoe: %1</translation>
    </message>
    <message>
        <source>Dealing the rest of the shoe: %1 of %2 completions, seed %3</source>
        <translation>Dealing the rest of the shoe: %1 of %2 completions, seed %3</translation>
    </message>
    <message>
        <source>%1 completions of the rest of the shoe, seed %2; %3 coups left on average</source>
        <translation>%1 completions of the rest of the shoe, seed %2; %3 coups left on average</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Bet</translation>
    </message>
    <message>
        <source>Turns positive</source>
        <translation>Turns positive</translation>
    </message>
    <message>
        <source>Units still to win</source>
        <translation>Units still to win</translation>
    </message>
    <message>
        <source>Outlook of the shoe</source>
        <translation>Outlook of the shoe</translation>
    </message>
    <message>
        <source>Per bet: the chance of a coup above the threshold before the shoe ends, and the units perfect play still expects to win in it, each with its standard error</source>
        <translation>Per bet: the chance of a coup above the threshold before the shoe ends, and the units perfect play still expects to win in it, each with its standard error</translation>
    </message>
    <message>
        <source>Outlook progress</source>
        <translation>Outlook progress</translation>
    </message>
    <message>
        <source>Outlook status</source>
        <translation>Outlook status</translation>
    </message>
    <message>
        <source>&amp;Seed:</source>
        <translation>&amp;Seed:</translation>
    </message>
    <message>
        <source>Outlook seed</source>
        <translation>Outlook seed</translation>
    </message>
    <message>
        <source>&amp;Completions:</source>
        <translation>&amp;Completions:</translation>
    </message>
    <message>
        <source>Completions of the rest of the shoe</source>
        <translation>Completions of the rest of the shoe</translation>
    </message>
</context>
<context>
    <name>TPastShoesDialog</name>
    <message>
        <source>Korvalo Table: past shoes</source>
        <translation>Korvalo Table: past shoes</translation>
    </message>
    <message>
        <source>Shoes in the journal</source>
        <translation>Shoes in the journal</translation>
    </message>
    <message>
        <source>Coups of the shoe picked</source>
        <translation>Coups of the shoe picked</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Export JSON…</source>
        <translation>Export JSON…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Export the shoe as CSV</source>
        <translation>Export the shoe as CSV</translation>
    </message>
    <message>
        <source>Export the shoe as JSON</source>
        <translation>Export the shoe as JSON</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>Shoe</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Decks</source>
        <translation>Decks</translation>
    </message>
    <message>
        <source>Cut card</source>
        <translation>Cut card</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>Shoe %1: %2 coups, read-only.</source>
        <translation>Shoe %1: %2 coups, read-only.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Export JSON</source>
        <translation>Export JSON</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Burned</source>
        <translation>Burned</translation>
    </message>
    <message>
        <source>Coup</source>
        <translation>Coup</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>face down</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. Its card rows are shown as written.</source>
        <translation>Shoe %1 cannot be dealt again from the journal: %2. Its card rows are shown as written.</translation>
    </message>
    <message>
        <source>Roads of the shoe picked</source>
        <translation>Roads of the shoe picked</translation>
    </message>
    <message>
        <source>Edge through the shoe picked</source>
        <translation>Edge through the shoe picked</translation>
    </message>
    <message>
        <source>Coup by coup</source>
        <translation>Coup by coup</translation>
    </message>
    <message>
        <source>Roads</source>
        <translation>Roads</translation>
    </message>
    <message>
        <source>Edge through the shoe</source>
        <translation>Edge through the shoe</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>TRoadView</name>
    <message>
        <source>Bead Plate</source>
        <translation>Bead Plate</translation>
    </message>
    <message>
        <source>Big Road</source>
        <translation>Big Road</translation>
    </message>
    <message>
        <source>Big Eye Boy</source>
        <translation>Big Eye Boy</translation>
    </message>
    <message>
        <source>Small Road</source>
        <translation>Small Road</translation>
    </message>
    <message>
        <source>Cockroach Pig</source>
        <translation>Cockroach Pig</translation>
    </message>
    <message>
        <source>B</source>
        <comment>the letter in a Banker bead</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>P</source>
        <comment>the letter in a Player bead</comment>
        <translation>P</translation>
    </message>
    <message>
        <source>T</source>
        <comment>the letter in a Tie bead</comment>
        <translation>T</translation>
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
        <translation>Next coup: Banker %1, Player %2, Tie %3.</translation>
    </message>
    <message>
        <source>Next coup odds not known.</source>
        <translation>Next coup odds not known.</translation>
    </message>
    <message>
        <source>Ask Road</source>
        <translation>Ask Road</translation>
    </message>
    <message>
        <source>Banker</source>
        <translation>Banker</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Tie</source>
        <translation>Tie</translation>
    </message>
</context>
<context>
    <name>TRuleSetPicker</name>
    <message>
        <source>Cannot read %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>Not a rule file: %1</source>
        <translation>Not a rule file: %1</translation>
    </message>
    <message>
        <source>No such rule set: %1</source>
        <translation>No such rule set: %1</translation>
    </message>
    <message>
        <source>Rule file</source>
        <translation>Rule file</translation>
    </message>
    <message>
        <source>Rule files (*.json);;All files (*)</source>
        <translation>Rule files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Rule file: %1</source>
        <translation>Rule file: %1</translation>
    </message>
    <message>
        <source>Rule file…</source>
        <translation>Rule file…</translation>
    </message>
</context>
<context>
    <name>TShoePanel</name>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source> natural</source>
        <translation> natural</translation>
    </message>
    <message>
        <source> P-pair</source>
        <translation> P-pair</translation>
    </message>
    <message>
        <source> B-pair</source>
        <translation> B-pair</translation>
    </message>
    <message>
        <source>%1. %2  P %3 = %4  B %5 = %6%7</source>
        <translation>%1. %2  P %3 = %4  B %5 = %6%7</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 left: %2</source>
        <translation>%1 left: %2</translation>
    </message>
    <message>
        <source>Cards out: %1 of %2 (known left: %3)</source>
        <translation>Cards out: %1 of %2 (known left: %3)</translation>
    </message>
    <message>
        <source>Cut card in %1 cards</source>
        <translation>Cut card in %1 cards</translation>
    </message>
    <message>
        <source>Cut card out: the shoe is over after coup %1</source>
        <translation>Cut card out: the shoe is over after coup %1</translation>
    </message>
    <message>
        <source>Cut card out: coup %1 is the last</source>
        <translation>Cut card out: coup %1 is the last</translation>
    </message>
    <message>
        <source>When the cut card comes out, the coup being dealt is finished and one more coup is dealt.</source>
        <translation>When the cut card comes out, the coup being dealt is finished and one more coup is dealt.</translation>
    </message>
    <message>
        <source>Coups so far: %1</source>
        <translation>Coups so far: %1</translation>
    </message>
    <message>
        <source>Cards left by rank</source>
        <translation>Cards left by rank</translation>
    </message>
    <message>
        <source>Coups so far</source>
        <translation>Coups so far</translation>
    </message>
    <message>
        <source>No cut card: the shoe is dealt to its end</source>
        <translation>No cut card: the shoe is dealt to its end</translation>
    </message>
</context>
<context>
    <name>TStatsPanel</name>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>%1 in this shoe: %2</source>
        <translation>%1 in this shoe: %2</translation>
    </message>
    <message>
        <source>%1 in all shoes: %2</source>
        <translation>%1 in all shoes: %2</translation>
    </message>
    <message>
        <source>This shoe</source>
        <translation>This shoe</translation>
    </message>
    <message>
        <source>All shoes</source>
        <translation>All shoes</translation>
    </message>
    <message>
        <source>All shoes in the journal</source>
        <translation>All shoes in the journal</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Banker wins</source>
        <translation>Banker wins</translation>
    </message>
    <message>
        <source>Player wins</source>
        <translation>Player wins</translation>
    </message>
    <message>
        <source>Ties</source>
        <translation>Ties</translation>
    </message>
    <message>
        <source>Banker naturals</source>
        <translation>Banker naturals</translation>
    </message>
    <message>
        <source>Player naturals</source>
        <translation>Player naturals</translation>
    </message>
    <message>
        <source>Player pairs</source>
        <translation>Player pairs</translation>
    </message>
    <message>
        <source>Banker pairs</source>
        <translation>Banker pairs</translation>
    </message>
    <message>
        <source>Longest Banker streak</source>
        <translation>Longest Banker streak</translation>
    </message>
    <message>
        <source>Longest Player streak</source>
        <translation>Longest Player streak</translation>
    </message>
    <message>
        <source>Wins of one side in a row; a tie between them does not break the streak</source>
        <translation>Wins of one side in a row; a tie between them does not break the streak</translation>
    </message>
    <message>
        <source>A tie does not break a streak: Banker, Tie, Banker is a Banker streak of two. A streak never runs on from one shoe into the next.</source>
        <translation>A tie does not break a streak: Banker, Tie, Banker is a Banker streak of two. A streak never runs on from one shoe into the next.</translation>
    </message>
</context>
<context>
    <name>TStudyWindow</name>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615.</source>
        <translation>The seed must be a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>The rule set cannot be read: %1</source>
        <translation>The rule set cannot be read: %1</translation>
    </message>
    <message>
        <source>The shoe cannot be dealt: %1</source>
        <translation>The shoe cannot be dealt: %1</translation>
    </message>
    <message>
        <source>Dealing %1 shoes…</source>
        <translation>Dealing %1 shoes…</translation>
    </message>
    <message>
        <source>%1 of %2 shoes, %3 shoes a second</source>
        <translation>%1 of %2 shoes, %3 shoes a second</translation>
    </message>
    <message>
        <source>, %1 s left</source>
        <translation>, %1 s left</translation>
    </message>
    <message>
        <source>The study failed: %1</source>
        <translation>The study failed: %1</translation>
    </message>
    <message>
        <source>Cancelled after %1 of %2 shoes.</source>
        <translation>Cancelled after %1 of %2 shoes.</translation>
    </message>
    <message>
        <source>Study of %1 shoes, %2 coups, in %3 s</source>
        <translation>Study of %1 shoes, %2 coups, in %3 s</translation>
    </message>
    <message>
        <source>%1 ± %2</source>
        <translation>%1 ± %2</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>units and flat EV off</source>
        <translation>units and flat EV off</translation>
    </message>
    <message>
        <source>units off</source>
        <translation>units off</translation>
    </message>
    <message>
        <source>flat EV off</source>
        <translation>flat EV off</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Save results</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>JSON file (*.json)</translation>
    </message>
    <message>
        <source>Study of whole shoes</source>
        <translation>Study of whole shoes</translation>
    </message>
    <message>
        <source>S&amp;hoes:</source>
        <translation>S&amp;hoes:</translation>
    </message>
    <message>
        <source>Shoes in the study</source>
        <translation>Shoes in the study</translation>
    </message>
    <message>
        <source>&amp;Decks:</source>
        <translation>&amp;Decks:</translation>
    </message>
    <message>
        <source>Decks in the shoe</source>
        <translation>Decks in the shoe</translation>
    </message>
    <message>
        <source>C&amp;ut card:</source>
        <translation>C&amp;ut card:</translation>
    </message>
    <message>
        <source>Cards behind the cut card</source>
        <translation>Cards behind the cut card</translation>
    </message>
    <message>
        <source> cards from the end</source>
        <translation> cards from the end</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>&amp;Rules:</translation>
    </message>
    <message>
        <source>Rule set preset or rule file</source>
        <translation>Rule set preset or rule file</translation>
    </message>
    <message>
        <source>&amp;Threshold:</source>
        <translation>&amp;Threshold:</translation>
    </message>
    <message>
        <source>Bet when the EV is above this percentage</source>
        <translation>Bet when the EV is above this percentage</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>S&amp;eed:</translation>
    </message>
    <message>
        <source>Study seed</source>
        <translation>Study seed</translation>
    </message>
    <message>
        <source>&amp;Jobs:</source>
        <translation>&amp;Jobs:</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>every core</source>
        <translation>every core</translation>
    </message>
    <message>
        <source>Ru&amp;n</source>
        <translation>Ru&amp;n</translation>
    </message>
    <message>
        <source>Run the study</source>
        <translation>Run the study</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancel the study</source>
        <translation>Cancel the study</translation>
    </message>
    <message>
        <source>Study progress</source>
        <translation>Study progress</translation>
    </message>
    <message>
        <source>Study status</source>
        <translation>Study status</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Bet</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Coups bet</source>
        <translation>Coups bet</translation>
    </message>
    <message>
        <source>Frequency %</source>
        <translation>Frequency %</translation>
    </message>
    <message>
        <source>Mean edge %</source>
        <translation>Mean edge %</translation>
    </message>
    <message>
        <source>Expected units/shoe</source>
        <translation>Expected units/shoe</translation>
    </message>
    <message>
        <source>Realised units/shoe</source>
        <translation>Realised units/shoe</translation>
    </message>
    <message>
        <source>Flat EV %</source>
        <translation>Flat EV %</translation>
    </message>
    <message>
        <source>Full-shoe edge %</source>
        <translation>Full-shoe edge %</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Study results per bet</source>
        <translation>Study results per bet</translation>
    </message>
    <message>
        <source>Coups above the threshold by cards left</source>
        <translation>Coups above the threshold by cards left</translation>
    </message>
    <message>
        <source>Cards left</source>
        <translation>Cards left</translation>
    </message>
    <message>
        <source>Coups bet (%)</source>
        <translation>Coups bet (%)</translation>
    </message>
    <message>
        <source>Frequency chart</source>
        <translation>Frequency chart</translation>
    </message>
    <message>
        <source>Bets charted</source>
        <translation>Bets charted</translation>
    </message>
    <message>
        <source>Sa&amp;ve chart…</source>
        <translation>Sa&amp;ve chart…</translation>
    </message>
    <message>
        <source>Save the chart as PNG or SVG</source>
        <translation>Save the chart as PNG or SVG</translation>
    </message>
    <message>
        <source>Save re&amp;sults…</source>
        <translation>Save re&amp;sults…</translation>
    </message>
    <message>
        <source>Save the results as JSON</source>
        <translation>Save the results as JSON</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>The rules as read from %1 when it was chosen: a later change to the file does not change the study.</source>
        <translation>The rules as read from %1 when it was chosen: a later change to the file does not change the study.</translation>
    </message>
    <message>
        <source>Where the rules come from</source>
        <translation>Where the rules come from</translation>
    </message>
    <message>
        <source>%1 shoes of %2 decks, cut card %3 cards from the end; rules: %4; threshold %5 %; seed %6</source>
        <translation>%1 shoes of %2 decks, cut card %3 cards from the end; rules: %4; threshold %5 %; seed %6</translation>
    </message>
</context>
<context>
    <name>TTableAlerts</name>
    <message>
        <source>Chime when a bet turns &amp;positive</source>
        <translation>Chime when a bet turns &amp;positive</translation>
    </message>
    <message>
        <source>Chime when the c&amp;ut card comes out</source>
        <translation>Chime when the c&amp;ut card comes out</translation>
    </message>
    <message>
        <source>&amp;Notify the desktop when away</source>
        <translation>&amp;Notify the desktop when away</translation>
    </message>
</context>
<context>
    <name>TTableFeed</name>
    <message>
        <source>the folder %1 cannot be made: %2</source>
        <translation>the folder %1 cannot be made: %2</translation>
    </message>
    <message>
        <source>the folder %1 cannot be read: %2</source>
        <translation>the folder %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>the folder %1 belongs to another user</source>
        <translation>the folder %1 belongs to another user</translation>
    </message>
    <message>
        <source>the folder %1 is open to other users and cannot be closed to them</source>
        <translation>the folder %1 is open to other users and cannot be closed to them</translation>
    </message>
    <message>
        <source>%1 is in the way and is not a socket</source>
        <translation>%1 is in the way and is not a socket</translation>
    </message>
    <message>
        <source>another korvalo-table takes the feed at %1</source>
        <translation>another korvalo-table takes the feed at %1</translation>
    </message>
    <message>
        <source>the socket %1 left by an ended program cannot be removed</source>
        <translation>the socket %1 left by an ended program cannot be removed</translation>
    </message>
    <message>
        <source>the feed cannot listen at %1: %2</source>
        <translation>the feed cannot listen at %1: %2</translation>
    </message>
    <message>
        <source>the socket %1 is open to other users and cannot be closed to them</source>
        <translation>the socket %1 is open to other users and cannot be closed to them</translation>
    </message>
</context>
<context>
    <name>TTableSession</name>
    <message>
        <source>This shoe tracks suits: type S, H, D or C after the rank</source>
        <translation>This shoe tracks suits: type S, H, D or C after the rank</translation>
    </message>
    <message>
        <source>This shoe does not track suits</source>
        <translation>This shoe does not track suits</translation>
    </message>
    <message>
        <source>the card has no suit</source>
        <translation>the card has no suit</translation>
    </message>
    <message>
        <source>the shoe does not track suits</source>
        <translation>the shoe does not track suits</translation>
    </message>
    <message>
        <source>suits can be tracked only in a shoe of full decks</source>
        <translation>suits can be tracked only in a shoe of full decks</translation>
    </message>
    <message>
        <source>Not a card</source>
        <translation>Not a card</translation>
    </message>
    <message>
        <source>No %1 left</source>
        <translation>No %1 left</translation>
    </message>
    <message>
        <source>No card left in the shoe</source>
        <translation>No card left in the shoe</translation>
    </message>
    <message>
        <source>No burn while a coup is being dealt</source>
        <translation>No burn while a coup is being dealt</translation>
    </message>
    <message>
        <source>The journal cannot be written: %1</source>
        <translation>The journal cannot be written: %1</translation>
    </message>
    <message>
        <source>The shoe is over: Ctrl+N starts a new one</source>
        <translation>The shoe is over: Ctrl+N starts a new one</translation>
    </message>
    <message>
        <source>The journal is open read-only: it shows the shoe and takes no card</source>
        <translation>The journal is open read-only: it shows the shoe and takes no card</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. The journal is open read-only; Past shoes shows the shoe as it was written.</source>
        <translation>Shoe %1 cannot be dealt again from the journal: %2. The journal is open read-only; Past shoes shows the shoe as it was written.</translation>
    </message>
    <message>
        <source>Shoe %1 cannot be dealt again from the journal: %2. It is kept as it was written: Past shoes shows it, and Ctrl+N starts a new shoe beside it.</source>
        <translation>Shoe %1 cannot be dealt again from the journal: %2. It is kept as it was written: Past shoes shows it, and Ctrl+N starts a new shoe beside it.</translation>
    </message>
    <message>
        <source>The journal was changed by something else (%1): the step is not taken, and shoe %2 is read again as the journal holds it</source>
        <translation>The journal was changed by something else (%1): the step is not taken, and shoe %2 is read again as the journal holds it</translation>
    </message>
    <message>
        <source>not a card</source>
        <translation>not a card</translation>
    </message>
    <message>
        <source>no %1 left</source>
        <translation>no %1 left</translation>
    </message>
    <message>
        <source>no card left in the shoe</source>
        <translation>no card left in the shoe</translation>
    </message>
    <message>
        <source>no burn while a coup is being dealt</source>
        <translation>no burn while a coup is being dealt</translation>
    </message>
    <message>
        <source>the shoe is over</source>
        <translation>the shoe is over</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>face down</translation>
    </message>
    <message>
        <source>no card</source>
        <translation>no card</translation>
    </message>
    <message>
        <source>%1 | %2, %3 to %4, %5</source>
        <translation>%1 | %2, %3 to %4, %5</translation>
    </message>
    <message>
        <source>the lock %1 left by a program that has ended (process %2) cannot be removed</source>
        <translation>the lock %1 left by a program that has ended (process %2) cannot be removed</translation>
    </message>
    <message>
        <source>the lock %1 cannot be created: permission denied</source>
        <translation>the lock %1 cannot be created: permission denied</translation>
    </message>
    <message>
        <source>the lock %1 cannot be written</source>
        <translation>the lock %1 cannot be written</translation>
    </message>
    <message>
        <source>; the folder %1 is read-only</source>
        <translation>; the folder %1 is read-only</translation>
    </message>
    <message>
        <source>; the disk is full (%1 bytes free)</source>
        <translation>; the disk is full (%1 bytes free)</translation>
    </message>
    <message>
        <source>the decks must be from 0 (any counts) to %1</source>
        <translation>the decks must be from 0 (any counts) to %1</translation>
    </message>
    <message>
        <source>the counts are not those of 1 deck</source>
        <translation>the counts are not those of 1 deck</translation>
    </message>
    <message>
        <source>the counts are not those of %1 decks</source>
        <translation>the counts are not those of %1 decks</translation>
    </message>
    <message>
        <source>a count is negative</source>
        <translation>a count is negative</translation>
    </message>
    <message>
        <source>a shoe holds at least %1 cards</source>
        <translation>a shoe holds at least %1 cards</translation>
    </message>
    <message>
        <source>a shoe holds at most %1 cards</source>
        <translation>a shoe holds at most %1 cards</translation>
    </message>
    <message>
        <source>the cut card must lie from 1 to %1 cards from the end, or be left out</source>
        <translation>the cut card must lie from 1 to %1 cards from the end, or be left out</translation>
    </message>
    <message>
        <source>the decks are not a whole number</source>
        <translation>the decks are not a whole number</translation>
    </message>
    <message>
        <source>the counts are not thirteen whole numbers from 0</source>
        <translation>the counts are not thirteen whole numbers from 0</translation>
    </message>
    <message>
        <source>the cut card is not a whole number</source>
        <translation>the cut card is not a whole number</translation>
    </message>
    <message>
        <source>the rules are neither a preset nor a rule file: %1</source>
        <translation>the rules are neither a preset nor a rule file: %1</translation>
    </message>
    <message>
        <source>the cards begin at seq %1, not 1</source>
        <translation>the cards begin at seq %1, not 1</translation>
    </message>
    <message>
        <source>the cards skip from seq %1 to %2</source>
        <translation>the cards skip from seq %1 to %2</translation>
    </message>
    <message>
        <source>card %1 is no card: its rank, burned, coup and slot do not fit</source>
        <translation>card %1 is no card: its rank, burned, coup and slot do not fit</translation>
    </message>
    <message>
        <source>card %1 is face down, yet no burn is before it</source>
        <translation>card %1 is face down, yet no burn is before it</translation>
    </message>
    <message>
        <source>card %1 (%2, burned) is not taken: %3</source>
        <translation>card %1 (%2, burned) is not taken: %3</translation>
    </message>
    <message>
        <source>card %1: %2 face down is more than the shoe holds</source>
        <translation>card %1: %2 face down is more than the shoe holds</translation>
    </message>
    <message>
        <source>card %1 is written to %2; the cards before it give %3</source>
        <translation>card %1 is written to %2; the cards before it give %3</translation>
    </message>
    <message>
        <source>card %1 is written to coup %2; it is in coup %3</source>
        <translation>card %1 is written to coup %2; it is in coup %3</translation>
    </message>
    <message>
        <source>card %1 (%2) is not taken: %3</source>
        <translation>card %1 (%2) is not taken: %3</translation>
    </message>
    <message>
        <source>coup %1 is complete in the cards but has no coup row</source>
        <translation>coup %1 is complete in the cards but has no coup row</translation>
    </message>
    <message>
        <source>coup row %1 has no complete coup in the cards</source>
        <translation>coup row %1 has no complete coup in the cards</translation>
    </message>
    <message>
        <source>coup row %1 stands where coup %2 should</source>
        <translation>coup row %1 stands where coup %2 should</translation>
    </message>
    <message>
        <source>coup %1 is written as %2; its cards give %3</source>
        <translation>coup %1 is written as %2; its cards give %3</translation>
    </message>
    <message>
        <source>%1 is a link to nothing</source>
        <translation>%1 is a link to nothing</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>%1 is not a shoe journal</source>
        <translation>%1 is not a shoe journal</translation>
    </message>
    <message>
        <source>cannot move %1 aside</source>
        <translation>cannot move %1 aside</translation>
    </message>
    <message>
        <source>no WAL mode: %1</source>
        <translation>no WAL mode: %1</translation>
    </message>
    <message>
        <source>%1 is held by another running program</source>
        <translation>%1 is held by another running program</translation>
    </message>
    <message>
        <source>the journal is open read-only</source>
        <translation>the journal is open read-only</translation>
    </message>
    <message>
        <source>no shoe to write to</source>
        <translation>no shoe to write to</translation>
    </message>
    <message>
        <source>no shoe %1 in the journal</source>
        <translation>no shoe %1 in the journal</translation>
    </message>
    <message>
        <source>shoe %1 has %2 card rows and %3 coup rows in the journal, not the %4 and %5 written from this window</source>
        <translation>shoe %1 has %2 card rows and %3 coup rows in the journal, not the %4 and %5 written from this window</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 card rows, not %3</source>
        <translation>an undo of shoe %1 would delete %2 card rows, not %3</translation>
    </message>
    <message>
        <source>an undo of shoe %1 would delete %2 coup rows, not %3</source>
        <translation>an undo of shoe %1 would delete %2 coup rows, not %3</translation>
    </message>
    <message>
        <source>shoe %1 is no longer in the journal</source>
        <translation>shoe %1 is no longer in the journal</translation>
    </message>
    <message>
        <source>it is no longer in the journal</source>
        <translation>it is no longer in the journal</translation>
    </message>
    <message>
        <source>cannot upgrade the journal: %1</source>
        <translation>cannot upgrade the journal: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no table name: 1 to %2 characters, none a control character</source>
        <translation>&quot;%1&quot; is no table name: 1 to %2 characters, none a control character</translation>
    </message>
</context>
<context>
    <name>TTableTabs</name>
    <message>
        <source>%1 · shoe over</source>
        <translation>%1 · shoe over</translation>
    </message>
    <message>
        <source>%1 · coup %2 · %3 left</source>
        <translation>%1 · coup %2 · %3 left</translation>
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
        <translation>Korvalo Table</translation>
    </message>
    <message>
        <source>Follow a baccarat shoe card by card with exact odds for every bet.</source>
        <translation>Follow a baccarat shoe card by card with exact odds for every bet.</translation>
    </message>
    <message>
        <source>The shoe journal to use.</source>
        <translation>The shoe journal to use.</translation>
    </message>
    <message>
        <source>path</source>
        <translation>path</translation>
    </message>
    <message>
        <source>The shoe journal %1 was damaged. It has been moved to %2 and a new journal started.</source>
        <translation>The shoe journal %1 was damaged. It has been moved to %2 and a new journal started.</translation>
    </message>
    <message>
        <source>The shoe journal %1 was written by a newer Korvalo Table (version %2). It has not been changed; start the newer program, or choose another file with --database.</source>
        <translation>The shoe journal %1 was written by a newer Korvalo Table (version %2). It has not been changed; start the newer program, or choose another file with --database.</translation>
    </message>
    <message>
        <source>The shoe journal %1 is in use by another running Korvalo Table.</source>
        <translation>The shoe journal %1 is in use by another running Korvalo Table.</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be opened: %2</source>
        <translation>The shoe journal %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>The shoe journal %1 cannot be locked, though no other Korvalo Table holds it: %2.

Open it read-only? The window then shows the open shoe and takes no card.</source>
        <translation>The shoe journal %1 cannot be locked, though no other Korvalo Table holds it: %2.

Open it read-only? The window then shows the open shoe and takes no card.</translation>
    </message>
    <message>
        <source>Open read-only</source>
        <translation>Open read-only</translation>
    </message>
    <message>
        <source>the card feed is off: %1</source>
        <translation>the card feed is off: %1</translation>
    </message>
</context>
</TS>
