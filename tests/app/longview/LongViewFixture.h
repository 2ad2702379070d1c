#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/longview/LongView.h"
#include "support/OwnerWindow.h"
#include "core/common/DateText.h"

namespace pebble {

// Dates in failure messages, readably.
inline void PrintTo(const Date& date, std::ostream* out)
{
    *out << LongDateText(date) << ' ' << Time24Text(date);
}

} // namespace pebble

namespace pebble::testing {

inline Date At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *Date::FromParts(year, month, day, hour, minute);
}

// The long views open at the moment.
inline std::vector<LongView*> OpenLongViews()
{
    std::vector<LongView*> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* longView = qobject_cast<LongView*>(window);
        if (longView && longView->isVisible())
            open.push_back(longView);
    }
    return open;
}

// An owner window on a temporary folder, a clock at Thursday 9 September
// 2004 10:15, and whatever long views a test opens, gone at its end.
class LongViewFixture : public ::testing::Test, protected OwnerWindow {
protected:
    LongViewFixture()
        : OwnerWindow(At(2004, 9, 9, 10, 15))
    {
        state.MinuteGap = 1;
    }

    ~LongViewFixture() override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<LongView*>(window))
                delete window;
        }
    }

    // Opens the long view as the tray menu does, and returns it.
    LongView& Open()
    {
        ShowLongView(owner);
        const std::vector<LongView*> open = OpenLongViews();
        EXPECT_EQ(open.size(), 1u);
        return *open.front();
    }

    template <typename Control>
    static Control& Find(LongView& view, const QString& name)
    {
        auto* control = view.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return *control;
    }

    static QPushButton& DayButt(LongView& view, int row)
    {
        return Find<QPushButton>(view, QStringLiteral("DayButt(%1)").arg(row));
    }

    static QLabel& AppLabel(LongView& view, int row)
    {
        return Find<QLabel>(view, QStringLiteral("AppLabel(%1)").arg(row));
    }

    static int VisibleRows(LongView& view)
    {
        int rows = 0;
        while (rows < LongViewRowCount && DayButt(view, rows).isVisible())
            ++rows;
        for (int r = rows; r < LongViewRowCount; ++r)
            EXPECT_FALSE(DayButt(view, r).isVisible() || AppLabel(view, r).isVisible()) << r;
        return rows;
    }

};

} // namespace pebble::testing
