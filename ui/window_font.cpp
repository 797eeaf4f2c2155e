/*
 * On Windows only, gives the application font an ordered list of font families that have Chinese
 * glyphs; other systems keep their font.
 */
#include "window_font.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void UseWindowFont()
{
#ifdef Q_OS_WIN
    QFont font = QApplication::font();
    font.setFamilies({"Microsoft YaHei UI", "Microsoft YaHei", "Noto Sans CJK SC", "SimHei"});
    QApplication::setFont(font);
#endif
}
