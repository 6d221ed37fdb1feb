/*
 * Opens Qt's file dialogs in the folder DialogFolder finds; a cancelled dialog gives an empty
 * string.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString DialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that was never created, so it must also exist before
    // it is preferred to home.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name,
                        const QString& filters, QString* selected)
{
    return QFileDialog::getSaveFileName(parent, title, QDir(DialogFolder()).filePath(name), filters,
                                        selected);
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filters)
{
    return QFileDialog::getOpenFileName(parent, title, DialogFolder(), filters);
}
