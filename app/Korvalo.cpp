// The program: the application object, its one window, the event loop.
#include "FrmKorvalo.h"
#include "KorvaloApplication.h"

int main(int argc, char** argv)
{
    TKorvaloApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KORVALO_APP_ID));
    TFormKorvalo FormKorvalo;
    FormKorvalo.show();
    return application.exec();
}
