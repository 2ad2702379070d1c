#include "app/common/ScreenReaders.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

namespace pebble {

namespace {

// Qt asks each class of a widget's chain in turn, most derived first; the
// widgets of its own that have an interface (dialogs, buttons, labels) are
// answered before their chain reaches QWidget.
QAccessibleInterface* PlainWindowInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void AnnounceWindowsAsWindows()
{
    QAccessible::installFactory(PlainWindowInterface);
}

void AnnounceCaretBeforeFocus(QLineEdit& box)
{
    box.setCursorPosition(box.cursorPosition());
}

} // namespace pebble
