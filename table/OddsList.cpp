#include "OddsList.h"

#include "NumberLabel.h"
#include "TableText.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The widest EV a bet of these rules can show: a win of the largest pay any
// line of them gives, to the unit staked. A chance is never wider than 100 %.
QString WidestEv(const TRuleSet& rules)
{
    long double most = 1;
    for (const TBet& bet : rules.Bets)
        for (const long double pay : bet.Pays)
            most = std::max(most, pay);
    return EvText(most);
}

} // namespace

TOddsList::TOddsList(QWidget* parent) : QWidget(parent), FGrid(new QGridLayout(this))
{
    FGrid->setContentsMargins(4, 4, 4, 4);
    FGrid->setHorizontalSpacing(8);
    FGrid->setVerticalSpacing(2);
    FNameHeader = new QLabel(this);
    FWinHeader = new QLabel(this);
    FEvHeader = new QLabel(this);
    FWinHeader->setAlignment(Qt::AlignRight);
    FEvHeader->setAlignment(Qt::AlignRight);
    for (QLabel* header : {FNameHeader, FWinHeader, FEvHeader}) {
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
    }
    FGrid->addWidget(FNameHeader, 0, 0);
    FGrid->addWidget(FWinHeader, 0, 1);
    FGrid->addWidget(FEvHeader, 0, 2);
    // Each column as wide as its contents and the spare width after the last,
    // so that the figures stay next to their names in a wide window.
    FGrid->setColumnStretch(3, 1);
    RetranslateUi();
}

void TOddsList::SetRules(const TRuleSet& rules)
{
    std::vector<const TBetDef*> defs;
    for (const TBet& bet : rules.Bets)
        defs.push_back(bet.Def);
    const QString widestEv = WidestEv(rules);
    if (defs == FDefs && widestEv == FWidestEv)
        return;
    FDefs = defs;
    FWidestEv = widestEv;
    for (TRow& row : FRows) {
        delete row.Name;
        delete row.Win;
        delete row.Ev;
    }
    FRows.clear();
    for (const TBetDef* def : defs) {
        TRow row;
        row.Def = def;
        row.Name = new QLabel(this);
        row.Name->setTextFormat(Qt::PlainText);
        row.Win = new TNumberLabel(QStringLiteral("100.0000 %"), this);
        row.Ev = new TNumberLabel(FWidestEv, this);
        const int line = static_cast<int>(FRows.size()) + 1;
        FGrid->addWidget(row.Name, line, 0);
        FGrid->addWidget(row.Win, line, 1);
        FGrid->addWidget(row.Ev, line, 2);
        FRows.push_back(row);
    }
    FGrid->setRowStretch(static_cast<int>(FRows.size()) + 1, 1);
    FLast = {};
    for (TRow& row : FRows)
        ShowRow(row, false, 0, 0);
}

void TOddsList::SetOdds(const TCoupOdds& odds)
{
    FLast = odds;
    for (size_t i = 0; i < FRows.size(); ++i) {
        const bool known = odds.Known && i < odds.Bets.size() && odds.Bets[i].Known;
        ShowRow(FRows[i], known, known ? odds.Win[i] : 0, known ? odds.Bets[i].Ev : 0);
    }
}

void TOddsList::SetInformative(bool informative)
{
    if (informative == FInformative)
        return;
    FInformative = informative;
    // Every row's colour changes, marked or not.
    for (TRow& row : FRows)
        row.Spoken.clear();
    SetOdds(FLast);
}

void TOddsList::ShowRow(TRow& row, bool known, long double win, long double ev)
{
    const QString winText = known ? PercentText(win) : QStringLiteral("–");
    const QString evText = known ? EvText(ev) : QStringLiteral("–");
    // A bet that can no longer be placed is never marked, whatever it would return.
    const bool positive = known && !FInformative && evText.startsWith(u'+');
    // Most cards leave many rows as they read; their names, marks and spoken
    // text stand. A new language or look clears Spoken, which writes all again.
    if (!row.Spoken.isEmpty() && positive == row.Positive && winText == row.Win->Text() &&
        evText == row.Ev->Text())
        return;
    const QString name = BetName(*row.Def);
    row.Name->setText(positive ? QStringLiteral("▲ ") + name : name);
    row.Win->SetText(winText);
    row.Ev->SetText(evText);
    if (positive != row.Positive || row.Spoken.isEmpty())
        ShowMark(row, positive);
    row.Spoken = BetSpoken(*row.Def, win, ev, known);
    row.Name->setAccessibleName(row.Spoken);
    row.Win->setAccessibleName(
        tr("%1, probability %2").arg(name, known ? PercentText(win) : tr("not known")));
    row.Ev->setAccessibleName(tr("%1, EV %2").arg(name, known ? EvText(ev) : tr("not known")));
}

void TOddsList::ShowMark(TRow& row, bool positive)
{
    row.Positive = positive;
    row.Ev->SetPositive(positive);
    // The same green as the number's, and bold: a sign, a marker and a colour.
    // Figures that only inform are in the greyed text of the theme.
    QPalette colours = palette();
    if (positive)
        colours.setColor(QPalette::WindowText, QColor(0x1a, 0x8f, 0x2e));
    else if (FInformative)
        colours.setColor(QPalette::WindowText,
                         palette().color(QPalette::Disabled, QPalette::WindowText));
    row.Name->setPalette(colours);
    row.Win->setPalette(colours);
    row.Ev->setPalette(colours);
    QFont font = this->font();
    font.setBold(positive);
    row.Name->setFont(font);
}

QString TOddsList::RowText(int row) const
{
    return FRows[static_cast<size_t>(row)].Spoken;
}

void TOddsList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        for (TRow& row : FRows)
            row.Spoken.clear();
        SetOdds(FLast);
    }
    QWidget::changeEvent(event);
}

void TOddsList::RetranslateUi()
{
    FNameHeader->setText(tr("Bet"));
    FWinHeader->setText(tr("Wins"));
    FEvHeader->setText(tr("EV"));
    FWinHeader->setToolTip(tr("The chance the bet ends on a line that pays"));
    FEvHeader->setToolTip(tr("Expected value per unit staked, pushes counted"));
}

TOddsScroll::TOddsScroll(TOddsList* list, QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(list);
    // New rules bring new rows, and a new language new names: the width asked for follows.
    list->installEventFilter(this);
}

QSize TOddsScroll::minimumSizeHint() const
{
    const QWidget* list = widget();
    // The header and a few rows; the rest scrolls.
    const int rows = list->fontMetrics().height() * 4;
    return {list->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                2 * frameWidth(),
            std::min(rows, list->minimumSizeHint().height())};
}

QSize TOddsScroll::sizeHint() const
{
    const QWidget* list = widget();
    return {minimumSizeHint().width(), list->sizeHint().height() + 2 * frameWidth()};
}

bool TOddsScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
