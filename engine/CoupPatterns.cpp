/*
 * Enumerates coups depth first, as nested loops spread over stages that call each other, with the
 * builder's members serving as loop counters and as the current coup. Stages 1 to 4 choose the
 * two-card hands. NextSlot then sends each start to a drawing stage or straight to AppendPattern.
 */
#include "CoupPatterns.h"

void TPatternBuilder::AddPatterns(int32_t stage)
{
    switch (stage) {
    case 1:
        for (Player1 = kAce; Player1 <= kTenValue; ++Player1)
            AddPatterns(2);
        break;
    case 2:
        for (Banker1 = kAce; Banker1 <= kTenValue; ++Banker1)
            AddPatterns(3);
        break;
    case 3:
        // Starting at Player1 visits each unordered pair once: (3, 7) comes up, (7, 3) does not,
        // and Weight counts it instead.
        for (Player2 = Player1; Player2 <= kTenValue; ++Player2)
            AddPatterns(4);
        break;
    case 4:
        AddTwoCardCoups();
        break;
    case 5:
        AddPlayerDraws();
        break;
    case 6:
        AddBankerDraws();
        break;
    default:
        break;
    }
}

void TPatternBuilder::AddTwoCardCoups()
{
    for (Banker2 = Banker1; Banker2 <= kTenValue; ++Banker2) {
        // Player 3, 7 against Banker 5, 5 weighs 2; against Banker 2, 9 it weighs 4. Third cards
        // leave the weight alone.
        Weight = 1;
        if (Player1 != Player2)
            Weight = 2;
        if (Banker1 != Banker2)
            Weight *= 2;

        const int32_t dealt[] = {Player1, Banker1, Player2, Banker2};
        // The drawing loops leave these members one past kTenValue, so each start must clear them
        // before a total is taken.
        Player3 = kNoCard;
        Banker3 = kNoCard;
        switch (NextSlot(dealt)) {
        case TSlot::Player3:
            AddPatterns(5);
            break;
        case TSlot::Banker3:
            AddPatterns(6);
            break;
        default:
            AppendPattern();
            break;
        }
    }
}

void TPatternBuilder::AddPlayerDraws()
{
    for (Player3 = kAce; Player3 <= kTenValue; ++Player3) {
        Banker3 = kNoCard;
        const int32_t dealt[] = {Player1, Banker1, Player2, Banker2, Player3};
        if (NextSlot(dealt) == TSlot::Banker3)
            AddPatterns(6);
        else
            AppendPattern();
    }
}

void TPatternBuilder::AddBankerDraws()
{
    for (Banker3 = kAce; Banker3 <= kTenValue; ++Banker3)
        AppendPattern();
}

void TPatternBuilder::AppendPattern()
{
    const int32_t player = HandTotal(Player1, Player2, Player3);
    const int32_t banker = HandTotal(Banker1, Banker2, Banker3);
    const char outcome = player < banker ? 'B' : banker < player ? 'P' : 'T';
    FPatterns.push_back({Player1, Banker1, Player2, Banker2, Player3, Banker3, Weight, outcome});
}

void BuildPatterns(TCoupPatterns& patterns)
{
    if (!patterns.empty())
        return;
    patterns.reserve(kPatternCount);
    TPatternBuilder(patterns).AddPatterns(1);
}
