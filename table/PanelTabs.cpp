#include "PanelTabs.h"

#include <QEvent>
#include <QTabBar>

TPanelTabs::TPanelTabs(QWidget* parent) : QTabWidget(parent) {}

TPanelTabs::TSizes TPanelTabs::Sizes() const
{
    // A hidden page asks nothing of its parent, so only the page in front,
    // the tab bar and which page that is can have changed since.
    const QWidget* page = currentWidget();
    return {page ? page->sizeHint() : QSize(), page ? page->minimumSizeHint() : QSize(),
            tabBar()->sizeHint(), currentIndex()};
}

bool TPanelTabs::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        const TSizes now = Sizes();
        if (FKnown && now == FLaidOut)
            return QWidget::event(event);
        FLaidOut = now;
        FKnown = true;
    }
    return QTabWidget::event(event);
}

// A tab added or taken away always lays the widget out again.
void TPanelTabs::tabInserted(int index)
{
    FKnown = false;
    QTabWidget::tabInserted(index);
}

void TPanelTabs::tabRemoved(int index)
{
    FKnown = false;
    QTabWidget::tabRemoved(index);
}
