// korvalo-table: the application object, then the table's program.
#include "TableProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVALO_TABLE_APP_ID));
    return RunKorvaloTable(application);
}
