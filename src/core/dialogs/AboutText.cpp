/*
 * Builds the About box text by appending the credit line with the version, a blank line, the
 * "Tips:" heading, one indented line per tip, blank lines, and the contact line, all joined with
 * CR LF.
 */
#include "core/dialogs/AboutText.h"

#include <array>

namespace pebble {

namespace {

constexpr std::string_view lineBreak = "\r\n";

// Each tip starts with eight spaces so that it stands indented under the "Tips:" heading.
constexpr std::array<std::string_view, 5> tips {
    "        Left-click the system tray to bring up the calendar screen",
    "        Right-click the system tray to bring up the menu",
    "        Right-click on a date to add an appointment to it",
    "        Left-click on a date to see the appointments alreadys added",
    "        Double left-click the calendar screen to return to today's date",
};

} // namespace

std::string AboutText(std::string_view version)
{
    std::string text = "pebbleJOURNAL ";
    text += version;
    text += ", made by the pebbleJOURNAL developers";
    // The second break leaves one blank line between the credit line and the heading.
    text += lineBreak;
    text += lineBreak;
    text += "Tips:";
    text += lineBreak;
    for (const std::string_view tip : tips) {
        text += tip;
        text += lineBreak;
    }
    // Together with the break after the last tip, these leave three blank lines before the contact
    // line. The contact line gets no break after it, which makes twelve lines in all.
    for (int i = 0; i < 3; ++i)
        text += lineBreak;
    text += "Help and contact: see README.md in the pebbleJOURNAL source folder";
    return text;
}

} // namespace pebble
