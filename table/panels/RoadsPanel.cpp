/*
 * Lays out five road views beside an ask-road grid that shows, for a next Banker or Player, the
 * mark each derived road would gain, and the odds of the three results. The views read one shared
 * FRoads through a pointer, so a change to it reaches the screen only when RoadsChanged runs
 * afterwards. Odds come in separately and are kept until the owner replaces or clears them. Both
 * paths end in UpdateAskAccessibleText, because the spoken description joins the marks with the
 * odds.
 */
#include "RoadsPanel.h"

#include "RoadText.h"
#include "RoadView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The order in which the views are created, and so the order Tab visits them; lookups go by the
// id's value, not by the place in this list.
constexpr std::array<TRoadId, 5> kRoadIds = {TRoadId::BeadPlate, TRoadId::BigRoad,
                                             TRoadId::BigEyeBoy, TRoadId::SmallRoad,
                                             TRoadId::CockroachPig};

// The Chinese name on the first line, the translated one under it, for the
// narrow columns of the ask-road.
QString TwoLineTitle(TRoadId id)
{
    // Only the first space becomes a line break: "大路 Big Road" turns into "大路" over "Big Road". A
    // title with no space stays on one line.
    QString title = RoadTitle(id);
    const qsizetype space = title.indexOf(QLatin1Char(' '));
    if (space >= 0)
        title[space] = QLatin1Char('\n');
    return title;
}

QLabel* ColouredLabel(TMarkKind kind, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, MarkColour(kind));
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TRoadsPanel::TRoadsPanel(QWidget* parent) : QWidget(parent)
{
    // Each view keeps the address of FRoads for its whole life, so later changes must assign into
    // that member, never put another object in its place.
    for (const TRoadId id : kRoadIds)
        FRoadViews[static_cast<size_t>(id)] = new TRoadView(id, &FRoads, this);

    auto* top = new QHBoxLayout;
    // A view's cell size follows its height, so the extra width gives the Big Road more columns,
    // not larger cells.
    top->addWidget(RoadWidget(TRoadId::BeadPlate), 1);
    top->addWidget(RoadWidget(TRoadId::BigRoad), 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RoadWidget(TRoadId::BigEyeBoy), 1);
    bottom->addWidget(RoadWidget(TRoadId::SmallRoad), 1);
    bottom->addWidget(RoadWidget(TRoadId::CockroachPig), 1);
    auto* roads = new QVBoxLayout;
    // The derived roads have smaller cells, as on the boards.
    roads->addLayout(top, 3);
    roads->addLayout(bottom, 2);

    FAskRoad = new QWidget(this);
    FAskRoad->setFocusPolicy(Qt::TabFocus);
    // The roads give way first: the odds must be readable whole.
    FAskRoad->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* ask = new QGridLayout(FAskRoad);
    ask->setContentsMargins(4, 0, 0, 0);
    FAskTitle = new QLabel(FAskRoad);
    ask->addWidget(FAskTitle, 0, 0, 1, 2 + kDerivedRoadCount);
    // k counts from 1, as DerivedRoadId takes it, while the arrays count from 0; hence k - 1 for
    // the index and 1 + k for the grid column, after the names and the odds.
    for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
        QLabel*& name = FAskRoadNames[static_cast<size_t>(k - 1)];
        name = new QLabel(FAskRoad);
        name->setAlignment(Qt::AlignCenter);
        QFont font = name->font();
        font.setPointSizeF(font.pointSizeF() * 0.8);
        name->setFont(font);
        ask->addWidget(name, 1, 1 + k);
    }
    // This order is shared by FResultOdds, FOdds and the rows of FAskMarks, where 0 is Banker and
    // 1 is Player.
    constexpr std::array<TMarkKind, 3> kResults = {TMarkKind::Banker, TMarkKind::Player,
                                                   TMarkKind::Tie};
    for (size_t i = 0; i < kResults.size(); ++i) {
        const int row = 2 + static_cast<int>(i);
        FResultNames[i] = ColouredLabel(kResults[i], FAskRoad);
        ask->addWidget(FResultNames[i], row, 0);
        FResultOdds[i] = new QLabel(FAskRoad);
        FResultOdds[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FResultOdds[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ask->addWidget(FResultOdds[i], row, 1);
        if (i == 2)
            break; // a tie adds no mark
        for (int32_t k = 1; k <= kDerivedRoadCount; ++k) {
            auto* cell = new TMarkCell(DerivedRoadId(k), FAskRoad);
            FAskMarks[i][static_cast<size_t>(k - 1)] = cell;
            ask->addWidget(cell, row, 1 + k);
        }
    }
    // The results fill rows 2 to 4; the empty row 5 takes the spare height and keeps them together
    // at the top.
    ask->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(roads, 1);
    layout->addWidget(FAskRoad, 0);

    RetranslateUi();
    RoadsChanged();
}

void TRoadsPanel::SetRoads(const TRoads& roads)
{
    FRoads = roads;
    // These roads came without a coup list, so nothing is left to compare with and the next
    // SetCoups rebuilds whatever it is given.
    FCoups.reset();
    RoadsChanged();
}

void TRoadsPanel::SetCoups(const std::vector<TCoup>& coups, int32_t rows)
{
    // The live table gives every card's coups, and most cards end no coup:
    // the roads are built and drawn again only when the coups change.
    if (FCoups && *FCoups == coups && FRoads.Rows() == rows)
        return;
    FRoads = RoadsOf(coups, rows);
    FCoups = coups;
    RoadsChanged();
}

void TRoadsPanel::AppendCoup(TCoup coup)
{
    // The stored list grows with the roads, so a SetCoups that repeats the same coups still
    // returns early. After SetRoads there is no list, and starting one here would leave out the
    // coups already in the roads.
    FRoads.Append(coup);
    if (FCoups)
        FCoups->push_back(coup);
    RoadsChanged();
}

void TRoadsPanel::SetNextCoupOdds(double banker, double player, double tie)
{
    FOdds = std::array<double, 3>{banker, player, tie};
    UpdateOdds();
}

void TRoadsPanel::ClearNextCoupOdds()
{
    FOdds.reset();
    UpdateOdds();
}

void TRoadsPanel::SetBeadLetters(bool letters)
{
    RoadWidget(TRoadId::BeadPlate)->SetLetters(letters);
}

bool TRoadsPanel::BeadLetters() const
{
    return RoadWidget(TRoadId::BeadPlate)->Letters();
}

TRoadView* TRoadsPanel::RoadWidget(TRoadId id) const
{
    return FRoadViews[static_cast<size_t>(id)];
}

std::optional<QRectF> TRoadsPanel::CellRect(TRoadId id, int32_t col, int32_t row) const
{
    const TRoadView* view = RoadWidget(id);
    std::optional<QRectF> cell = view->CellRect(col, row);
    // The view answers in its own coordinates; a cell scrolled out of view stays empty.
    if (cell)
        cell->translate(view->mapTo(this, QPoint(0, 0)));
    return cell;
}

int32_t TRoadsPanel::FirstVisibleColumn(TRoadId id) const
{
    return RoadWidget(id)->FirstVisibleColumn();
}

int32_t TRoadsPanel::VisibleColumns(TRoadId id) const
{
    return RoadWidget(id)->VisibleColumns();
}

QRectF TRoadsPanel::AskMarkRect(TCoupResult next, int32_t k) const
{
    // Any result but Player, Tie included, reads the Banker row; k runs from 1 to
    // kDerivedRoadCount.
    const TMarkCell* cell =
        FAskMarks[next == TCoupResult::Player ? 1 : 0][static_cast<size_t>(k - 1)];
    return cell->MarkRect().translated(cell->mapTo(this, QPoint(0, 0)));
}

QString TRoadsPanel::OddsText(TCoupResult result) const
{
    // Relies on TCoupResult numbering Banker, Player and Tie as 0, 1 and 2, the order of the
    // labels.
    return FResultOdds[static_cast<size_t>(result)]->text();
}

void TRoadsPanel::changeEvent(QEvent* event)
{
    // The locale counts as well as the language, since Percent writes its decimal separator.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TRoadsPanel::RoadsChanged()
{
    for (TRoadView* view : FRoadViews)
        view->RoadsChanged();
    const TAskRoad askRoad = FRoads.Ask();
    for (size_t k = 0; k < kDerivedRoadCount; ++k) {
        FAskMarks[0][k]->SetMark(askRoad.AfterBanker[k]);
        FAskMarks[1][k]->SetMark(askRoad.AfterPlayer[k]);
    }
    UpdateAskAccessibleText();
}

QString TRoadsPanel::Percent(double fraction) const
{
    // Takes a fraction: 0.4586 reads "45.8600 %" in an English locale.
    return tr("%1 %").arg(locale().toString(fraction * 100, 'f', 4));
}

void TRoadsPanel::UpdateOdds()
{
    for (size_t i = 0; i < FResultOdds.size(); ++i)
        FResultOdds[i]->setText(FOdds ? Percent((*FOdds)[i]) : QStringLiteral("\u2014"));
    UpdateAskAccessibleText();
}

void TRoadsPanel::UpdateAskAccessibleText()
{
    QString description = QString::fromStdString(AskRoadText(FRoads.Ask()));
    if (FOdds)
        description += QLatin1Char(' ') +
                       tr("Next coup: Banker %1, Player %2, Tie %3.")
                           .arg(Percent((*FOdds)[0]), Percent((*FOdds)[1]), Percent((*FOdds)[2]));
    else
        description += QLatin1Char(' ') + tr("Next coup odds not known.");
    FAskRoad->setAccessibleDescription(description);
}

void TRoadsPanel::RetranslateUi()
{
    // The macro only marks the name for the translation tools; BoardTitle looks it up at run time,
    // so both must name the same context.
    const QString askTitle = BoardTitle(
        QStringLiteral("問路"), QT_TRANSLATE_NOOP("TRoadsPanel", "Ask Road"), "TRoadsPanel");
    FAskTitle->setText(askTitle);
    FAskRoad->setAccessibleName(askTitle);
    for (int32_t k = 1; k <= kDerivedRoadCount; ++k)
        FAskRoadNames[static_cast<size_t>(k - 1)]->setText(TwoLineTitle(DerivedRoadId(k)));
    FResultNames[0]->setText(tr("Banker"));
    FResultNames[1]->setText(tr("Player"));
    FResultNames[2]->setText(tr("Tie"));
    // As wide as the widest probability, so that new odds never move the roads.
    for (QLabel* odds : FResultOdds)
        odds->setMinimumWidth(odds->fontMetrics().horizontalAdvance(Percent(1.0)) + 2);
    // Writes the odds again in the new locale and, through UpdateAskAccessibleText, the
    // description in the new language.
    UpdateOdds();
}
