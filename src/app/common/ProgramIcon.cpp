#include "app/common/ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace pebble {

namespace {

// Drawn on a 64-unit square and scaled, so every size keeps the same shape.
void PaintIcon(QPainter& painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    const QRectF page(4, 7, 56, 53);
    QPainterPath pagePath;
    pagePath.addRoundedRect(page, 8, 8);
    painter.fillPath(pagePath, QColor(0xfb, 0xf8, 0xf1));

    // Rounded at the top only: the rectangle squares off the lower corners,
    // and winding fill keeps the overlap filled rather than cut out.
    QPainterPath header;
    header.setFillRule(Qt::WindingFill);
    header.addRoundedRect(QRectF(4, 7, 56, 18), 8, 8);
    header.addRect(QRectF(4, 17, 56, 8));
    painter.fillPath(header.simplified(), QColor(0xc6, 0x3b, 0x2f));

    painter.setPen(QPen(QColor(0x4a, 0x4a, 0x4a), 3.5));
    painter.drawPath(pagePath);

    // Two binder rings over the header.
    painter.setPen(QPen(QColor(0x4a, 0x4a, 0x4a), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 3), QPointF(20, 13));
    painter.drawLine(QPointF(44, 3), QPointF(44, 13));

    // The pebble, lying a little aslant, with its shadow and a glint.
    painter.setPen(Qt::NoPen);
    painter.translate(32, 43);
    painter.rotate(-12);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QRectF(-17, -7, 36, 19));
    QRadialGradient stone(QPointF(-6, -5), 22);
    stone.setColorAt(0, QColor(0xa9, 0xbd, 0xc6));
    stone.setColorAt(1, QColor(0x38, 0x55, 0x66));
    painter.setBrush(stone);
    painter.drawEllipse(QRectF(-18, -10, 36, 19));
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QRectF(-11, -7, 11, 4.5));
}

} // namespace

QImage ProgramIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintIcon(painter, size);
    painter.end();
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128 })
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

} // namespace pebble
