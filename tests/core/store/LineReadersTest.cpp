#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "core/common/Error.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/Windows1252.h"

namespace pebble {
namespace {

// Loading reads nearly every line the quick way, at its fixed places, and
// leaves the rest to the general way. The quick way must take every line of
// the written form, and give exactly the record the general way gives.

std::optional<Appointment> ReadQuickly(std::string_view line)
{
    JournalState state;
    if (!AppendWrittenFileLine(state, line)) {
        EXPECT_EQ(state.AppointmentCount, 0);
        return std::nullopt;
    }
    return state.AppointmentTable[0];
}

std::optional<Appointment> ReadGenerally(std::string_view line)
{
    JournalState state;
    try {
        AppendAnyFileLine(state, line);
    } catch (const Error&) {
        EXPECT_EQ(state.AppointmentCount, 0);
        return std::nullopt;
    }
    return state.AppointmentTable[0];
}

// The record's line as a save writes it, without its line ending.
std::optional<std::string> Written(const Appointment& record)
{
    std::string line;
    if (AppendAppointmentFileLine(line, record))
        return std::nullopt;
    line.resize(line.size() - 2);
    return line;
}

class LineMaker {
public:
    Appointment RandomRecord()
    {
        Appointment record;
        record.StartDateAndTime = *Date::FromParts(Between(1, 9999), Between(1, 12), Between(1, 28), Between(0, 23),
            Between(0, 59));
        record.Description = RandomText();
        record.Place = RandomText();
        for (int i = 0; i < 5; ++i)
            (i == 0 ? record.Remind0 : i == 1 ? record.Remind1 : i == 2 ? record.Remind2 : i == 3 ? record.Remind3 : record.Remind4)
                = Between(0, 1) ? True : False;
        return record;
    }

    // One random change: a byte replaced, removed or added, or the line cut short.
    std::string Mutated(std::string line)
    {
        const std::size_t at = static_cast<std::size_t>(Between(0, static_cast<int>(line.size())));
        switch (Between(0, 3)) {
        case 0:
            if (at < line.size())
                line[at] = TrickyByte();
            break;
        case 1:
            if (at < line.size())
                line.erase(at, 1);
            break;
        case 2:
            line.insert(at, 1, TrickyByte());
            break;
        default:
            line.resize(at);
        }
        return line;
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // Bytes that the readers look at: separators, blanks, digits, the flags' letters.
    char TrickyByte()
    {
        constexpr std::string_view tricky = "@ \t\r:/0123456789TrueFalsTRUEFALS-+x\xE9\x80";
        return tricky[static_cast<std::size_t>(Between(0, static_cast<int>(tricky.size()) - 1))];
    }

    // Any Windows-1252 text the file can hold, often short, sometimes long,
    // with blanks and flag words where they could mislead a reader.
    std::string RandomText()
    {
        const int length = Between(0, 9) == 0 ? Between(0, 400) : Between(0, 12);
        std::string bytes;
        for (int i = 0; i < length; ++i) {
            char byte = Between(0, 2) == 0 ? TrickyByte() : static_cast<char>(Between(1, 255));
            if (byte == '@' || byte == '\n')
                byte = ' ';
            bytes += byte;
        }
        if (Between(0, 5) == 0)
            bytes = Between(0, 1) ? " True " : "False";
        return Utf8FromWindows1252(bytes);
    }

    std::mt19937 random_ { 2004 };
};

void ExpectTheReadersAgree(std::string_view line)
{
    const std::optional<Appointment> quick = ReadQuickly(line);
    const std::optional<Appointment> general = ReadGenerally(line);
    if (quick) {
        ASSERT_TRUE(general) << ::testing::PrintToString(line);
        EXPECT_EQ(*quick, *general) << ::testing::PrintToString(line);
    }
    if (general && Written(*general) == line) {
        EXPECT_TRUE(quick) << "the quick way refused a written line: " << ::testing::PrintToString(line);
    }
}

TEST(LineReaders, AgreeOnWrittenLinesAndOnEveryChangeToThem)
{
    LineMaker maker;
    for (int round = 0; round < 3000; ++round) {
        const Appointment record = maker.RandomRecord();
        const std::optional<std::string> line = Written(record);
        ASSERT_TRUE(line);
        const std::optional<Appointment> quick = ReadQuickly(*line);
        ASSERT_TRUE(quick) << ::testing::PrintToString(*line);
        EXPECT_EQ(*quick, record) << ::testing::PrintToString(*line);
        EXPECT_EQ(ReadGenerally(*line), record) << ::testing::PrintToString(*line);

        std::string mutated = *line;
        for (int change = 0; change < 30; ++change) {
            mutated = change % 10 == 0 ? maker.Mutated(*line) : maker.Mutated(mutated);
            ExpectTheReadersAgree(mutated);
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(LineReaders, AgreeOnEveryLengthOfLine)
{
    LineMaker maker;
    for (int round = 0; round < 50; ++round) {
        const std::string line = *Written(maker.RandomRecord());
        for (std::size_t length = 0; length <= line.size(); ++length)
            ExpectTheReadersAgree(std::string_view(line).substr(0, length));
    }
    // Descriptions and places of every length up to well past the fixed places.
    Appointment record = maker.RandomRecord();
    for (int length = 0; length < 120; ++length) {
        record.Description = std::string(static_cast<std::size_t>(length), 'd');
        record.Place = std::string(static_cast<std::size_t>(119 - length), 'p');
        const std::string line = *Written(record);
        ASSERT_EQ(ReadQuickly(line), record) << line;
        ExpectTheReadersAgree(line);
    }
}

} // namespace
} // namespace pebble
