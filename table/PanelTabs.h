#pragma once

#include <QSize>
#include <QTabWidget>

// The window's lower tabs. A label that changes on every card asks the page
// it is on to be laid out again, and Qt passes that up to the tab widget,
// which then lays out its tab bar and pages afresh and repaints all of
// itself, the figures that did not change included, on every card. Here a
// request that changes no size the tab widget lays out by is taken as done:
// the page lays out its own children, and only what changed is repainted.
class TPanelTabs : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPanelTabs(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    struct TSizes
    {
        QSize Hint, Minimum, TabBar; // of the page in front, and the tab bar's
        int Page = -1;
        bool operator==(const TSizes&) const = default;
    };
    [[nodiscard]] TSizes Sizes() const;

    TSizes FLaidOut;
    bool FKnown = false;
};
