/*
 * Parses iCalendar text into nested components and checks line unfolding, parameters and the line
 * numbers kept for each component and property. It also checks byte order mark handling and that a
 * very deep tree is freed. A broken file is refused whole, with one error naming the line where
 * reading stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ical/IcalParser.h"

namespace pebble {
namespace {

TEST(ParseIcal, UnfoldsLinesEndingInCrLfOrLfAndReadsParameters)
{
    // BEGIN and END names compare regardless of case, lines may end in CR LF or LF, and a blank
    // line is skipped. A fold drops the line end and one space or tab, so "  Anna" keeps one
    // space.
    const ParsedIcal parsed = ParseIcal("begin:VCALENDAR\r\n"
                                        "BEGIN:VEVENT\n"
                                        "SUMMARY;LANGUAGE=en:Lunch with\r\n"
                                        "  Anna\r\n"
                                        "\t and Ben\n"
                                        "\r\n"
                                        "DTSTART;VALUE=DATE-TIME;TZID=\"America/New_York\":20240501T120000\n"
                                        "ATTENDEE;MEMBER=\"mailto:a@x\",\"mailto:b@x\";CN=A:mailto:a@x\n"
                                        "END:VEVENT\n"
                                        "END:vcalendar\n");
    ASSERT_EQ(parsed.error, std::nullopt);
    ASSERT_EQ(parsed.calendars.size(), 1u);
    ASSERT_EQ(parsed.calendars[0].components.size(), 1u);
    const IcalComponent& event = parsed.calendars[0].components[0];
    EXPECT_EQ(event.name, "VEVENT");
    // Line numbers count physical lines. SUMMARY starts at 3, and after its two continuation lines
    // and the blank one, DTSTART is at 7.
    EXPECT_EQ(event.line, 2);
    // BEGIN and END lines are not properties, so only SUMMARY, DTSTART and ATTENDEE count.
    ASSERT_EQ(event.properties.size(), 3u);
    EXPECT_EQ(event.Find("SUMMARY")->value, "Lunch with Anna and Ben");
    EXPECT_EQ(event.Find("SUMMARY")->line, 3);
    // Quotes around a parameter value are removed.
    EXPECT_EQ(event.Find("DTSTART")->Parameter("TZID"), "America/New_York");
    EXPECT_EQ(event.Find("DTSTART")->line, 7);
    // A quoted parameter value may hold colons without ending the name part, and for a list
    // Parameter returns its first value.
    EXPECT_EQ(event.Find("ATTENDEE")->Parameter("MEMBER"), "mailto:a@x");
    EXPECT_EQ(event.Find("ATTENDEE")->Parameter("CN"), "A");
    EXPECT_EQ(event.Find("ATTENDEE")->value, "mailto:a@x");
}

TEST(ParseIcal, SkipsAByteOrderMark)
{
    // The three UTF-8 byte order mark bytes before BEGIN are skipped rather than read as part of
    // the name.
    const ParsedIcal parsed = ParseIcal("\xEF\xBB\xBF" "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(parsed.error, std::nullopt);
    ASSERT_EQ(parsed.calendars.size(), 1u);
    EXPECT_EQ(parsed.calendars[0].Find("VERSION")->value, "2.0");
}

// A tree far deeper than a file may nest, as a fuzzer or a hostile file
// would ask of a reader without a bound.
TEST(IcalComponent, ADeepTreeIsFreedWithoutRunningOutOfStack)
{
    // There is no assertion: the case passes if destroying a chain a million levels deep does not
    // overflow the stack.
    IcalComponent root;
    IcalComponent* deepest = &root;
    for (int depth = 0; depth < 1'000'000; ++depth)
        deepest = &deepest->components.emplace_back();
}

// Builds depth BEGIN lines with no END, so only the nesting limit can stop the parser.
std::string Nested(int depth)
{
    std::string text;
    for (int n = 0; n < depth; ++n)
        text += "BEGIN:VCALENDAR\r\n";
    return text;
}

struct Broken {
    std::string text;
    std::string error;
};

class BrokenFiles : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFiles, AreRefusedWholeNamingTheLine)
{
    // The whole error is compared, with its line number.
    EXPECT_EQ(ParseIcal(GetParam().text).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(All, BrokenFiles,
    ::testing::Values(Broken { "", "line 1: not an iCalendar file: it is empty" },
        Broken { "\r\n\r\n", "line 3: not an iCalendar file: it is empty" },
        Broken { "09:30 12/03/2004 Dentist @  @ True @ False @ False @ False @ False\r\n",
            "line 1: not an iCalendar file: BEGIN:VCALENDAR expected" },
        Broken { "no colon at all\r\n", "line 1: not an iCalendar content line (NAME:value)" },
        Broken { "BEGIN:VCARD\r\nEND:VCARD\r\n", "line 1: not an iCalendar file: BEGIN:VCALENDAR expected" },
        Broken { "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Tea\r\n",
            "line 3: the file is cut short: END:VEVENT for the BEGIN of line 2 is missing" },
        Broken { "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nno colon here\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
            "line 3: not an iCalendar content line (NAME:value)" },
        Broken { "BEGIN:VCALENDAR\r\nX;P=\"open:VALUE\r\nEND:VCALENDAR\r\n",
            "line 2: not an iCalendar content line (NAME:value)" },
        Broken { "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VCALENDAR\r\n",
            "line 3: END:VCALENDAR where END:VEVENT belongs" },
        Broken { "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nSUMMARY:after\r\n",
            "line 3: not an iCalendar file: BEGIN:VCALENDAR expected" },
        Broken { Nested(500'000), "line 11: components are nested more than 10 deep" }));

} // namespace
} // namespace pebble
