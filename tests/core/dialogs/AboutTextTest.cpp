/*
 * Pins the whole about text for one version string. The version follows the program name, lines
 * are joined with CRLF, and the last line has no break after it, so any change of wording must be
 * matched here exactly.
 */
#include <gtest/gtest.h>

#include "core/dialogs/AboutText.h"

namespace pebble {
namespace {

TEST(AboutText, TwelveLinesWithTheVersionAndNoBreakAfterTheLast)
{
    EXPECT_EQ(AboutText("9.8"),
        "pebbleJOURNAL 9.8, made by the pebbleJOURNAL developers\r\n"
        "\r\n"
        "Tips:\r\n"
        "        Left-click the system tray to bring up the calendar screen\r\n"
        "        Right-click the system tray to bring up the menu\r\n"
        "        Right-click on a date to add an appointment to it\r\n"
        "        Left-click on a date to see the appointments alreadys added\r\n"
        "        Double left-click the calendar screen to return to today's date\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "Help and contact: see README.md in the pebbleJOURNAL source folder");
}

} // namespace
} // namespace pebble
