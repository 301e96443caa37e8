/*
 * Looks up icons among Qt's compiled-in resources, and strings in the table, by number.
 */
#include "qtresources.h"

#include <QFile>

#include "string_table.h"

QIcon LoadResourceIcon(int id)
{
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

std::string LoadResourceString(int id) { return std::string(res::FindString(id)); }
