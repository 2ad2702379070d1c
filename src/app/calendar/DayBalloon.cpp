#include "app/calendar/DayBalloon.h"

#include <QApplication>
#include <QBuffer>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include "app/common/QtText.h"

namespace pebble {

namespace {

constexpr int iconSize = 16;

// The tooltip shows rich text, whose images come from addresses; the icon
// travels inside its own.
const QString& InformationIconAddress()
{
    static const QString address = [] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize).save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }();
    return address;
}

QString BalloonHtml(std::string_view title, std::string_view text)
{
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr><td><img src=\"%1\" width=\"%2\" height=\"%2\"></td>"
                          "<td style=\"white-space:pre\"><b>%3</b></td></tr></table><div style=\"white-space:pre-wrap\">%4</div>")
        .arg(InformationIconAddress())
        .arg(iconSize)
        .arg(ToQString(title).toHtmlEscaped(), ToQString(text).toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

// A line longer than about half the screen wraps there, so that a long
// appointment neither runs off the screen nor stretches the balloon across
// it; a balloon narrower than that keeps its own width.
QString WrappedAt(const QString& html, int width)
{
    QTextDocument natural;
    natural.setDefaultFont(QToolTip::font());
    natural.setHtml(html);
    if (natural.idealWidth() <= width)
        return html;
    return QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>%2</td></tr></table>").arg(width).arg(html);
}

QString shownHtml;

} // namespace

void ShowDayBalloon(QWidget& day, std::string_view title, std::string_view text)
{
    shownHtml = WrappedAt(BalloonHtml(title, text), day.screen()->availableGeometry().width() / 2);
    QToolTip::showText(day.mapToGlobal(day.rect().center()), shownHtml, &day, day.rect());
}

bool DayBalloonShowing()
{
    return !shownHtml.isEmpty() && QToolTip::isVisible() && QToolTip::text() == shownHtml;
}

void HideDayBalloon()
{
    shownHtml.clear();
    QToolTip::hideText();
}

} // namespace pebble
