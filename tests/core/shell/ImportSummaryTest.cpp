/*
 * Tests ImportSummary and ImportReport, which turn an ImportOutcome into text. The cases fill the
 * outcome by position with events read, appointments added, appointments already there, a fourth
 * count and the notes. ImportReport puts the notes under the summary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell/ImportSummary.h"

namespace pebble {
namespace {

// Makes "note 1" up to "note count"; a count of zero gives an empty list.
std::vector<std::string> Notes(int count)
{
    std::vector<std::string> notes;
    for (int index = 1; index <= count; ++index)
        notes.push_back("note " + std::to_string(index));
    return notes;
}

struct SummaryCase {
    ImportOutcome outcome;
    const char* summary;
};

TEST(ImportSummaryTest, SaysWhatWasReadAndAdded)
{
    const SummaryCase cases[] = {
        { { 64, 1120, 0, 0, Notes(11) }, "64 events, 1120 appointments added; 11 notes" },
        { { 1, 1, 0, 0, {} }, "1 event, 1 appointment added" },
        { { 2, 3, 0, 1, Notes(1) }, "2 events, 3 appointments added; 1 note" },
        { { 64, 0, 1120, 0, {} }, "64 events, nothing added: the file was imported before" },
        { { 3, 2, 1, 0, {} }, "3 events, 2 appointments added, 1 was there already" },
        { { 2, 0, 0, 2, Notes(2) }, "2 events, no appointments added; 2 notes" },
        { { 0, 0, 0, 0, {} }, "The file holds no events; nothing added" },
    };
    for (const SummaryCase& test : cases)
        EXPECT_EQ(ImportSummary(test.outcome), test.summary);
}

TEST(ImportSummaryTest, TheReportListsTwentyNotesThenHowManyMore)
{
    EXPECT_EQ(ImportReport({ 1, 1, 0, 0, {} }), "1 event, 1 appointment added");
    // The notes follow the summary after a blank line, one per line.
    EXPECT_EQ(ImportReport({ 2, 1, 0, 1, Notes(2) }), "2 events, 1 appointment added; 2 notes\n\nnote 1\nnote 2");

    std::string twenty;
    for (const std::string& note : Notes(20))
        twenty += '\n' + note;
    EXPECT_EQ(ImportReport({ 20, 0, 0, 20, Notes(20) }), "20 events, no appointments added; 20 notes\n" + twenty);
    // Past twenty notes, only the first twenty are listed, followed by "and N more"; 23 notes give
    // "and 3 more".
    EXPECT_EQ(ImportReport({ 23, 0, 0, 23, Notes(23) }), "23 events, no appointments added; 23 notes\n" + twenty + "\nand 3 more");
}

} // namespace
} // namespace pebble
