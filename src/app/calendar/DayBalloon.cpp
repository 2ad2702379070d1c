#include "app/calendar/DayBalloon.h"

#include <QApplication>
#include <QBuffer>
#include <QStyle>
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
                          "<td style=\"white-space:pre\"><b>%3</b></td></tr></table><div style=\"white-space:pre\">%4</div>")
        .arg(InformationIconAddress())
        .arg(iconSize)
        .arg(ToQString(title).toHtmlEscaped(), ToQString(text).toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

QString shownHtml;

} // namespace

void ShowDayBalloon(QWidget& day, std::string_view title, std::string_view text)
{
    shownHtml = BalloonHtml(title, text);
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
