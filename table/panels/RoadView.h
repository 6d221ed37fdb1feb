// table/panels/RoadView.h — one road drawn as a grid, and the ask-road's marks.
//
// A TRoadView paints one road of a TRoads its panel owns: a title strip with
// the road's name, then the grid of square cells, as many rows as the roads
// have and as many columns as the width holds, and a scroll bar beside the
// title. The cell size follows the height, so the grid scales with the window.
// The scroll bar reaches back to the shoe's first column; as coups come, the
// view keeps the newest mark in view, as far to the right as it can, unless
// the user has scrolled back, and then it stays where it is until the user
// returns to the end, as a log does. The view computes no road: every cell, colour, tie count
// and pair dot comes from the marks. Its accessible description is the road's
// sentences, so a screen reader reads what a sighted player sees.
//
// PaintMark draws one mark as its road draws it; the ask-road uses it for the
// marks a next Banker or Player would add.
#pragma once

#include "ShoeRoads.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;
class QScrollBar;
class TMarkSprites;

// Banker red, Player blue, Tie green; a derived road's red and blue are the same two.
[[nodiscard]] QColor MarkColour(TMarkKind kind);

// The letter a bead shows when letters are asked for: B, P, T in English,
// 莊, 閒, 和 in Traditional Chinese, in the language of the window.
[[nodiscard]] QString BeadLetter(TMarkKind kind);

// The mark as road `id` draws it, inside the square `cell`; with `letters`, a
// Bead Plate bead shows its BeadLetter, so it reads without its colour.
void PaintMark(QPainter& painter, const QRectF& cell, TRoadId id, const TRoadMark& mark,
               bool letters = false);

// A board's title: "大路 Big Road", the Chinese name every table shows and the
// English one, or in Chinese the translation alone.
[[nodiscard]] QString BoardTitle(const QString& board, const char* name, const char* context);
[[nodiscard]] QString RoadTitle(TRoadId id);

class TRoadView : public QWidget
{
    Q_OBJECT

public:
    // roads outlives the view; the panel that owns both calls RoadsChanged after every change.
    TRoadView(TRoadId id, const TRoads* roads, QWidget* parent = nullptr);
    ~TRoadView() override;

    void RoadsChanged();

    [[nodiscard]] TRoadId Id() const { return FId; }
    // The side of one cell, in pixels.
    [[nodiscard]] qreal CellSize() const;
    // How many columns the width holds, at least one.
    [[nodiscard]] int32_t VisibleColumns() const;
    // The first drawn column in view.
    [[nodiscard]] int32_t FirstVisibleColumn() const;
    // From column 0 to the last that leaves a full view; the user's to move.
    [[nodiscard]] QScrollBar* ScrollBar() const { return FScroll; }
    // False once the user scrolled back, true again when they return to the end.
    [[nodiscard]] bool FollowsNewest() const { return FFollow; }

    // Letters in the beads of the Bead Plate.
    void SetLetters(bool letters);
    [[nodiscard]] bool Letters() const { return FLetters; }
    // Cell (col, row) in this view's coordinates, or none when it is out of view.
    [[nodiscard]] std::optional<QRectF> CellRect(int32_t col, int32_t row) const;
    // The area of the grid, below the title.
    [[nodiscard]] QRectF GridRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] int TitleHeight() const;
    [[nodiscard]] QRect ScrollBarRect() const;
    // Where the view stands while it follows the coups: the newest mark in
    // view, and as many columns after it as there are.
    [[nodiscard]] int32_t NewestViewColumn() const;
    void UpdateScrollBar();
    void UpdateGrid();
    void ScrolledTo(int value);
    // The title strip, drawn once for the current width.
    const QImage& TitleImage();
    void UpdateAccessibleText();

    TRoadId FId;
    const TRoads* FRoads;
    std::unique_ptr<TMarkSprites> FSprites;
    QImage FTitle;
    // The title's width in the font, shaped once: every coup places the bar beside it.
    mutable int FTitleAdvance = -1;
    QScrollBar* FScroll = nullptr;
    bool FFollow = true;
    bool FMovingScrollBar = false; // the view moves it, not the user
    bool FLetters = false;
};

// One square that shows a mark, or nothing.
class TMarkCell : public QWidget
{
    Q_OBJECT

public:
    TMarkCell(TRoadId id, QWidget* parent = nullptr);

    void SetMark(std::optional<TMarkKind> kind);
    [[nodiscard]] std::optional<TMarkKind> Mark() const { return FMark; }
    // The square the mark is drawn in, in this widget's coordinates.
    [[nodiscard]] QRectF MarkRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TRoadId FId;
    std::optional<TMarkKind> FMark;
    QImage FImage;
};
