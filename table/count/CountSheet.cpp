/*
 * Turns a count into finished texts and draws them as a page. CountSheetOf makes the choices that
 * depend on the count and leaves plain strings in a TCountSheet; PaintCountSheet knows nothing of
 * counts and lays those strings out from top to bottom, returning the rectangles it used.
 * WriteCountSheets and CountSheetImage prepare a device and hand the painter a page rectangle on
 * it. Nothing is kept between calls, so a sheet stays in the language it was made in.
 */
#include "CountSheet.h"

#include "CountAtTable.h"
#include "TableNames.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

QString Utf8(std::string_view text)
{
    // The length is passed on because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Number(double value)
{
    // Up to ten significant digits without trailing zeros: 2.0 gives "2", and 1.5 gives "1.5" with
    // the locale's own decimal mark.
    return QLocale().toString(value, 'g', 10);
}

// Takes a number of half decks: 4 gives "2", 5 gives "2.5", with the locale's decimal mark.
QString HalfDecks(int32_t halves)
{
    return halves % 2 == 0 ? QString::number(halves / 2) : QLocale().toString(halves / 2.0, 'f', 1);
}

} // namespace

QString CountTitle(const TCount& count)
{
    if (!IsPreset(count))
        return Utf8(count.Name);
    // Each kind has a whole phrase of its own, so a translation can order the words of each
    // freely.
    return (count.Kind == TCountKind::True
                ? QCoreApplication::translate("CountSheet", "%1, level %2, true count")
                : QCoreApplication::translate("CountSheet", "%1, level %2, running count"))
        .arg(BetNameOfId(count.Bet, count.Bet))
        .arg(count.Level());
}

TCountSheet CountSheetOf(const TCount& count, int32_t decks)
{
    TCountSheet sheet;
    sheet.Title = CountTitle(count);
    const bool isTrue = count.Kind == TCountKind::True;
    sheet.Facts = {
        {QCoreApplication::translate("CountSheet", "Bet"), BetNameOfId(count.Bet, count.Bet)},
        {QCoreApplication::translate("CountSheet", "Kind"),
         isTrue
             ? QCoreApplication::translate("CountSheet", "true count (running × 52 ÷ cards unseen)")
             : QCoreApplication::translate("CountSheet", "running count")},
        {QCoreApplication::translate("CountSheet", "Bet when the count is at least"),
         Number(count.Trigger)},
        {QCoreApplication::translate("CountSheet", "Start"), QString::number(count.Start)},
    };
    // The name the command line and count files know it by.
    if (IsPreset(count))
        sheet.Facts.emplace_back(QCoreApplication::translate("CountSheet", "Preset"),
                                 Utf8(count.Name));
    // With kRanks tags each rank has its own column. A shorter list has one tag for the ten and
    // the court cards, so its tenth column is headed "10–K".
    const bool byRank = count.Tags.size() == static_cast<size_t>(kRanks);
    for (size_t k = 0; k < count.Tags.size(); ++k) {
        // Tags start at the ace, so index 0 is rank 1. Rank 12 takes letter 12 - 11 = 1 of "JQK",
        // the Q.
        const auto rank = static_cast<int32_t>(k + 1);
        if (rank == 1)
            sheet.Cards << QStringLiteral("A");
        else if (byRank && rank > 10)
            sheet.Cards << QString(QLatin1Char("JQK"[rank - 11]));
        else if (!byRank && rank == 10)
            sheet.Cards << QStringLiteral("10–K");
        else
            sheet.Cards << QString::number(rank);
        // Cards and Tags grow by one in the same pass; the painter pairs them by index.
        sheet.Tags << QString::number(count.Tags[k]);
    }
    // Only a true count's table depends on decks; the table of a running count lists shoe sizes by
    // itself.
    if (isTrue) {
        sheet.TableTitle =
            QCoreApplication::translate("CountSheet", "Bet at this running count or above");
        sheet.TableHeads = {QCoreApplication::translate("CountSheet", "Decks left"),
                            QCoreApplication::translate("CountSheet", "Running count")};
        for (const TBetAt& row : RunningToBet(count, decks))
            sheet.Rows.push_back({HalfDecks(row.HalfDecks), QString::number(row.Running)});
    } else {
        sheet.TableTitle = QCoreApplication::translate("CountSheet", "Start of the count by shoe");
        sheet.TableHeads = {QCoreApplication::translate("CountSheet", "Decks"),
                            QCoreApplication::translate("CountSheet", "Start")};
        // A row whose Decks is zero or less is not tied to a shoe size and reads "any".
        for (const TStartAt& row : StartsBySize(count))
            sheet.Rows.push_back({row.Decks > 0 ? QString::number(row.Decks)
                                                : QCoreApplication::translate("CountSheet", "any"),
                                  QString::number(row.Start)});
    }
    return sheet;
}

// Works with a cursor, y, that moves down past each block once it is drawn. The order of the
// blocks in the code is therefore their order on the page, and a new block must add its own height
// to y.
TSheetLayout PaintCountSheet(QPainter& painter, const QRectF& page, const TCountSheet& sheet)
{
    // One unit is a point of an A4 page's width, whatever the device.
    const qreal unit = page.width() / 595.0;
    // The page is 595 units wide, so the two margins leave 499 units for the content.
    const qreal margin = 48 * unit;
    const QRectF area = page.adjusted(margin, margin, -margin, -margin);
    // Sets the painter's font and returns its line height, so it must run before the text it is
    // meant for. The size is in pixels worked out from the page's width, which keeps the device's
    // resolution out of it: on a page 2380 wide a unit is 4 and 11 points become 44 pixels. At
    // least 1 is kept, since Qt does not accept a pixel size of zero.
    auto font = [&](qreal points, bool bold) {
        QFont f = painter.font();
        f.setPixelSize(std::max(1, qRound(points * unit)));
        f.setBold(bold);
        painter.setFont(f);
        return QFontMetricsF(f, painter.device()).height();
    };

    TSheetLayout layout;
    painter.save();
    painter.setPen(Qt::black);
    qreal y = area.top();

    qreal line = font(20, true) * 1.2;
    layout.Title = QRectF(area.left(), y, area.width(), line);
    painter.drawText(layout.Title, Qt::AlignLeft | Qt::AlignVCenter, sheet.Title);
    y += line + 8 * unit;

    line = font(11, false) * 1.4;
    const qreal label = area.width() * 0.42;
    for (const auto& [name, value] : sheet.Facts) {
        const QRectF row(area.left(), y, area.width(), line);
        painter.drawText(QRectF(row.left(), y, label, line), Qt::AlignLeft | Qt::AlignVCenter,
                         name);
        painter.drawText(QRectF(row.left() + label, y, row.width() - label, line),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, value);
        // The rectangle recorded covers the name and the value together.
        layout.Facts.push_back(row);
        y += line;
    }
    y += 12 * unit;

    // The tags: the cards above, each one's tag below, in a ruled grid.
    if (!sheet.Cards.isEmpty()) {
        line = font(11, false) * 1.5;
        // The test for an empty list also keeps this from dividing by zero. Thirteen cards get
        // about 38 units each.
        const qreal cell = area.width() / static_cast<qreal>(sheet.Cards.size());
        layout.Tags = QRectF(area.left(), y, area.width(), 2 * line);
        for (qsizetype k = 0; k < sheet.Cards.size(); ++k) {
            const QRectF top(area.left() + cell * static_cast<qreal>(k), y, cell, line);
            const QRectF bottom = top.translated(0, line);
            painter.drawRect(top);
            painter.drawRect(bottom);
            // Columns are narrower past ten cards, so their heads are a point smaller. The height
            // returned is ignored here: line must stay the same for the whole grid.
            font(sheet.Cards.size() > 10 ? 10 : 11, true);
            painter.drawText(top, Qt::AlignCenter, sheet.Cards[k]);
            font(11, false);
            // A card without a tag gets an empty cell instead of a read past the list's end.
            painter.drawText(bottom, Qt::AlignCenter,
                             k < sheet.Tags.size() ? sheet.Tags[k] : QString());
        }
        y += 2 * line + 18 * unit;
    }

    line = font(13, true) * 1.3;
    painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     sheet.TableTitle);
    y += line + 4 * unit;
    line = font(11, false) * 1.4;
    // Two columns of 160 units take 320 of the 499 available.
    const qreal column = std::min(area.width() / 2, 160 * unit);
    // Draws at most two cells and moves y on, both y and line being captured by reference. Line is
    // measured once in the regular font, so the bold heads get the same height as the rows.
    auto drawRow = [&](const QStringList& cells, bool bold) {
        font(11, bold);
        const QRectF row(area.left(), y, 2 * column, line);
        for (qsizetype k = 0; k < std::min<qsizetype>(cells.size(), 2); ++k) {
            const QRectF box(row.left() + column * static_cast<qreal>(k), y, column, line);
            painter.drawRect(box);
            painter.drawText(box.adjusted(6 * unit, 0, -6 * unit, 0),
                             (k == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             cells[k]);
        }
        layout.Rows.push_back(row);
        y += line;
    };
    // The heads take the first place in layout.Rows, so sheet.Rows[i] is found at layout.Rows[i +
    // 1].
    drawRow(sheet.TableHeads, true);
    for (const QStringList& row : sheet.Rows)
        drawRow(row, false);
    // The cursor now stands below the last row; comparing Bottom with the page's own bottom shows
    // whether everything fitted.
    layout.Bottom = y;
    // Gives the caller back the font and pen it had, which also lets the next sheet start from the
    // same font.
    painter.restore();
    return layout;
}

bool WriteCountSheets(const QString& path, std::span<const TCountSheet> sheets)
{
    // Tested before the writer exists, as the document's title is taken from the first sheet.
    if (sheets.empty())
        return false;
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins of its own the writer's width and height are the whole A4 page, and the
    // painter's 48 units are the one margin.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(sheets.front().Title);
    writer.setCreator(QStringLiteral("Korvalo Table"));
    // Declared after the writer, so on an early return it is destroyed first, while its device
    // still exists.
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (size_t k = 0; k < sheets.size(); ++k) {
        // Beginning to paint opens the first page, so a new one is asked for from the second sheet
        // on.
        if (k > 0 && !writer.newPage())
            return false;
        const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        PaintCountSheet(painter, page, sheets[k]);
    }
    return painter.end();
}

QImage CountSheetImage(const TCountSheet& sheet, const QSize& size, TSheetLayout* layout)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the painter draws no background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page is the whole image, so the layout handed back is in image pixels.
    const TSheetLayout drawn = PaintCountSheet(painter, QRectF(QPointF(0, 0), QSizeF(size)), sheet);
    if (layout)
        *layout = drawn;
    return image;
}
