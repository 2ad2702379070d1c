#include <QPointer>

#include "LongViewFixture.h"
#include "support/EventLoopWait.h"

namespace pebble::testing {
namespace {

class LongViewLifetimeTest : public LongViewFixture {
protected:
    LongViewLifetimeTest()
    {
        QObject::connect(&owner, &HiddenFrm::Unloaded, [this] { ++runEnds; });
        owner.Load();
        // In the program the owner has a window of the window system, which
        // a close that is let through destroys; a later close then never
        // reaches the owner.
        owner.winId();
    }

    int runEnds = 0;
};

TEST_F(LongViewLifetimeTest, OpeningAgainWhileVisibleDoesNothing)
{
    LongView& view = Open();
    state.CurrentDate = At(2010, 1, 1);

    ShowLongView(owner);

    EXPECT_EQ(OpenLongViews(), std::vector<LongView*> { &view });
    EXPECT_EQ(state.CurrentDate, At(2010, 1, 1));
}

TEST_F(LongViewLifetimeTest, ClosingDestroysItAndTheNextOneOpensAtToday)
{
    QPointer<LongView> first = &Open();
    first->close();
    ASSERT_TRUE(WaitUntil([&] { return first.isNull(); }));
    state.CurrentDate = At(2010, 1, 1);

    Open();

    EXPECT_EQ(state.CurrentDate, At(2004, 9, 9, 10, 15));
}

TEST_F(LongViewLifetimeTest, AfterQuitTheRunEndsWhenTheLongViewCloses)
{
    QPointer<LongView> view = &Open();

    // Quit: close down, then close the owner window.
    owner.CloseDown();
    owner.close();
    EXPECT_TRUE(owner.IsUnloaded());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(runEnds, 0);

    view->close();
    ASSERT_TRUE(WaitUntil([&] { return runEnds == 1; }));
}

TEST_F(LongViewLifetimeTest, AnyOtherEndOfTheRunDoesNotWaitForIt)
{
    Open();

    owner.close();

    EXPECT_EQ(runEnds, 1);
}

TEST_F(LongViewLifetimeTest, ASignalAfterQuitEndsTheRunWithTheLongViewOpen)
{
    Open();
    owner.CloseDown();
    owner.close();

    owner.close();

    EXPECT_EQ(runEnds, 1);
}

} // namespace
} // namespace pebble::testing
