// Writes the program's icon as the PNG files of the hicolor icon theme, at the
// sizes desktops look for: OUTPUT_FOLDER/hicolor/<size>x<size>/apps/pebbleJOURNAL.png.
#include <cstdio>

#include <QDir>
#include <QImage>

#include "app/common/ProgramIcon.h"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pebble_icon_files OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = output.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QString file = QDir(folder).filePath(QStringLiteral("pebbleJOURNAL.png"));
        if (!QDir().mkpath(folder) || !pebble::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "pebble_icon_files: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
