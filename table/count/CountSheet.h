// table/count/CountSheet.h — a count on paper: the sheet a counter takes to the table.
//
// A sheet gives the count's name, its bet by the name the window gives it,
// the tag of each card, the kind, trigger and start and, as the numbers
// study/CountAtTable.h works out: for a true count the least running count to
// bet at by decks left, for a running count where it starts in each shoe
// size. The texts are made in the window's language (CountSheetOf); one
// painter path draws them (PaintCountSheet), to a PDF page through Qt's own
// writer or to an image, so what a test sees on the image is what the page
// holds.
#pragma once

#include "Count.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class QPainter;

// A count as the window names it: a preset by its bet, level and kind in the
// window's language, a count file's count by the name it gives itself, as
// written, as a rule file is.
[[nodiscard]] QString CountTitle(const TCount& count);

struct TCountSheet
{
    QString Title;
    std::vector<std::pair<QString, QString>> Facts; // bet, kind, trigger, start, preset
    QStringList Cards;                              // A, 2 ... as the tags run
    QStringList Tags;
    QString TableTitle;
    QStringList TableHeads; // two columns
    std::vector<QStringList> Rows;
};

// The sheet of a count in a shoe of `decks` decks, in the window's language.
[[nodiscard]] TCountSheet CountSheetOf(const TCount& count, int32_t decks);

// Where PaintCountSheet put things, in the page's coordinates.
struct TSheetLayout
{
    QRectF Title;
    std::vector<QRectF> Facts;
    QRectF Tags;              // both lines of the tags' table
    std::vector<QRectF> Rows; // the table's heads first
    qreal Bottom = 0;
};

// Draws one sheet inside page; sizes follow the page's width, so a PDF page
// and an image of it hold the same picture.
TSheetLayout PaintCountSheet(QPainter& painter, const QRectF& page, const TCountSheet& sheet);

// The sheets as a PDF at path, one A4 page each; false when it cannot be written.
bool WriteCountSheets(const QString& path, std::span<const TCountSheet> sheets);

// One sheet as an image of this size, white behind it, drawn as the PDF page is.
[[nodiscard]] QImage CountSheetImage(const TCountSheet& sheet, const QSize& size,
                                     TSheetLayout* layout = nullptr);
