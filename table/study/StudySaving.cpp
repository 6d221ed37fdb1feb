/*
 * Writes the study's JSON and a newline through QSaveFile, which replaces the target only at
 * commit.
 */
#include "StudySaving.h"

#include "ShoeStudyJson.h"

#include <QSaveFile>
#include <QString>

#include <string>

bool SaveStudyJson(const TStudyFile& study, const TStudyReport& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = StudyJson(study, report).dump() + '\n';
    // Leaving before commit keeps any earlier file as it was.
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        return false;
    return file.commit();
}
