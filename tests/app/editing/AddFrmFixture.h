#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/editing/AddFrm.h"
#include "app/editing/RecurFrm.h"
#include "support/OwnerWindow.h"

namespace pebble::testing {

inline Date Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *Date::FromParts(year, month, day, hour, minute);
}

// Runs `action` on the modal window of type T once it shows and is active
// (or, for an action that presses no key, once it shows), from inside the
// nested loop that runs it. A window that never shows fails the test, and
// whatever modal window stands instead is closed so the test cannot hang.
template <typename T>
void WhenShownModal(std::function<void(T&)> action, bool needsFocus = true)
{
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, action, waited, needsFocus] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // Keys go where the focus is, so wait until the window has it.
        if (window == nullptr || (needsFocus && !window->isActiveWindow())) {
            if (++*waited < 1000)
                return;
            ADD_FAILURE() << "the modal window never showed";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
        } else {
            action(*window);
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start(5);
}

// An add dialog as a user meets it, on an owner window whose data folder is
// a fresh temporary one; every box is recorded and answered with OK.
class AddFrmTest : public ::testing::Test, protected OwnerWindow {
protected:
    AddFrmTest()
        : OwnerWindow(Day(2004, 9, 1, 8, 0))
    {
        state.MinuteGap = 1;
        state.CurrentDate = Day(2004, 9, 9);
    }

    // A fresh dialog, shown and active with its first field focused.
    AddFrm& Open()
    {
        dialog = std::make_unique<AddFrm>(owner);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    template <typename T>
    T& Control(const std::string& name)
    {
        T* control = dialog->findChild<T*>(QString::fromStdString(name));
        if (control == nullptr)
            throw std::runtime_error("no control " + name);
        return *control;
    }

    QLineEdit& DescText() { return Control<QLineEdit>("DescText"); }
    QLineEdit& PlaceText() { return Control<QLineEdit>("PlaceText"); }
    QComboBox& TimeCombo() { return Control<QComboBox>("TimeCombo"); }
    QRadioButton& MinGapsOpt(int index) { return Control<QRadioButton>(ControlName("MinGapsOpt", index)); }
    QCheckBox& RemindChk(int index) { return Control<QCheckBox>(ControlName("RemindChk", index)); }

    // Replaces a field's text by typing, as a user who selected it all.
    static void TypeOver(QLineEdit& field, const QString& text)
    {
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, text);
    }

    // Types text that holds characters no key of the test's keyboard map gives.
    static void TypeCharacters(QWidget& field, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Opens the time list, scrolls to the entry and clicks it.
    void PickTime(const QString& entry)
    {
        QComboBox& combo = TimeCombo();
        const int index = combo.findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        const QModelIndex item = list->model()->index(index, 0);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        ASSERT_EQ(combo.currentIndex(), index);
    }

    // Presses a key where the focus is, as the keyboard would.
    void Press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : dialog.get(), key);
    }

    void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Presses "Recur", runs `fill` in the recurrence dialog while it is shown,
    // and waits until the add dialog is active again.
    void Recur(std::function<void(RecurFrm&)> fill)
    {
        WhenShownModal<RecurFrm>(std::move(fill));
        Click(Control<QPushButton>("RecurButt"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    std::string AppointmentsFile() const { return folder.Read("Appointments.txt"); }
    bool FileWritten() const { return std::filesystem::exists(folder / "Appointments.txt"); }

    std::unique_ptr<AddFrm> dialog;

private:
    static std::string ControlName(const char* array, int index)
    {
        return std::string(array) + "(" + std::to_string(index) + ")";
    }
};

} // namespace pebble::testing
