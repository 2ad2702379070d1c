#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "core/sync/SyncEngine.h"
#include "support/LocalItems.h"

namespace pebble {
namespace {

// Thrown by a side to stand for the program being killed there.
struct Killed { };

// Counts the writes of both sides down to a kill, before or after the write.
struct KillSwitch {
    int writesLeft = -1;
    bool afterWrite = false;

    template <typename Write>
    void Around(Write write)
    {
        const bool now = writesLeft == 0;
        if (writesLeft >= 0)
            --writesLeft;
        if (now && !afterWrite)
            throw Killed {};
        write();
        if (now)
            throw Killed {};
    }
};

class ModelHere final : public SyncLocalSide {
public:
    explicit ModelHere(KillSwitch& kill) : kill_(kill) { }

    void Store(const LocalItem& item) override
    {
        kill_.Around([&] { items[item.identity] = item.content; });
    }
    void Remove(const std::string& identity) override
    {
        kill_.Around([&] { items.erase(identity); });
    }
    std::vector<LocalItem> Listing() const { return testing::LocalListing(items); }

    std::map<std::string, std::string> items;

private:
    KillSwitch& kill_;
};

// The server: items by href, each with an ETag that moves on every write.
class ModelServer final : public SyncRemoteSide {
public:
    explicit ModelServer(KillSwitch& kill) : kill_(kill) { }

    struct Stored {
        std::string identity;
        std::string etag;
        std::string content;
    };

    Written Create(const LocalItem& item) override
    {
        const std::string href = "/cal/" + item.identity + ".ics";
        if (items.contains(href))
            throw SyncRemoteChanged();
        kill_.Around([&] { items[href] = { item.identity, NextEtag(), item.content }; });
        return { href, items[href].etag };
    }
    std::string Change(const std::string& href, const std::string& etag, const LocalItem& item) override
    {
        const auto stored = items.find(href);
        if (stored == items.end() || stored->second.etag != etag)
            throw SyncRemoteChanged();
        kill_.Around([&] { stored->second = { item.identity, NextEtag(), item.content }; });
        return stored->second.etag;
    }
    void Remove(const std::string& href, const std::string& etag) override
    {
        const auto stored = items.find(href);
        if (stored != items.end() && stored->second.etag != etag)
            throw SyncRemoteChanged();
        kill_.Around([&] { items.erase(href); });
    }

    // What the phone does, unconditionally.
    void PhoneWrites(const std::string& identity, const std::string& content)
    {
        items["/cal/" + identity + ".ics"] = { identity, NextEtag(), content };
    }
    void PhoneRemoves(const std::string& identity) { items.erase("/cal/" + identity + ".ics"); }

    std::vector<RemoteItem> Listing() const
    {
        std::vector<RemoteItem> listing;
        for (const auto& [href, stored] : items)
            listing.push_back({ stored.identity, href, stored.etag, stored.content });
        return listing;
    }
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const auto& [href, stored] : items)
            contents[stored.identity] = stored.content;
        return contents;
    }

    std::map<std::string, Stored> items;

private:
    std::string NextEtag() { return "\"" + std::to_string(++etags_) + "\""; }

    KillSwitch& kill_;
    int etags_ = 0;
};

class MemoryJournal final : public SyncJournal {
public:
    void Record(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Both sides, the state as saved after the last whole sync, and its journal.
struct World {
    KillSwitch kill;
    ModelHere here { kill };
    ModelServer server { kill };
    SyncState saved;
    MemoryJournal journal;

    // One sync, as the program would run it after a start: the saved state
    // with the journal of a sync cut short applied, fresh listings, and the
    // state saved whole at the end.
    SyncOutcome Sync()
    {
        SyncState state = saved;
        for (const std::string& line : journal.lines) {
            std::string withoutEnd = line.substr(0, line.size() - 1);
            EXPECT_TRUE(ApplyStateLine(state, withoutEnd)) << line;
        }
        const SyncOutcome outcome = RunSync(state, here.Listing(), server.Listing(), here, server, journal);
        saved = state;
        journal.lines.clear();
        return outcome;
    }
};

std::multiset<std::string> ContentsOf(const std::map<std::string, std::string>& items)
{
    std::multiset<std::string> contents;
    for (const auto& [identity, content] : items)
        contents.insert(content);
    return contents;
}

// What must be on both sides after a sync, from what they held at the last
// one and now: every change survives, a deletion wins only over no change,
// and two different changes are both kept.
std::multiset<std::string> Expected(const std::map<std::string, std::string>& base,
    const std::map<std::string, std::string>& here, const std::map<std::string, std::string>& there)
{
    std::set<std::string> identities;
    for (const auto* side : { &base, &here, &there })
        for (const auto& [identity, content] : *side)
            identities.insert(identity);
    const auto find = [](const std::map<std::string, std::string>& side, const std::string& identity) {
        const auto found = side.find(identity);
        return found != side.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
    std::multiset<std::string> expected;
    for (const std::string& identity : identities) {
        const std::optional<std::string> b = find(base, identity), l = find(here, identity), r = find(there, identity);
        const bool localChanged = l && l != b;
        const bool remoteChanged = r && r != b;
        if (!b) {
            if (l)
                expected.insert(*l);
            if (r && r != l)
                expected.insert(*r);
        } else if (l && r) {
            if (localChanged)
                expected.insert(*l);
            if (remoteChanged && r != l)
                expected.insert(*r);
            if (!localChanged && !remoteChanged)
                expected.insert(*b);
        } else if (l && localChanged) {
            expected.insert(*l);
        } else if (r && remoteChanged) {
            expected.insert(*r);
        }
    }
    return expected;
}

template <typename Map>
std::string AnyKey(const Map& items, std::mt19937& random)
{
    auto item = items.begin();
    std::advance(item, std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random));
    return item->first;
}

// Edits on both sides between syncs, sometimes the same on both, sometimes a
// kill in the middle of a sync, sometimes most items removed on one side:
// the sides always end up alike, holding what the rules say, and a second
// sync finds nothing to do.
TEST(SyncEngine, KeepsBothSidesAlikeAndLosesNoChangeOverRandomScripts)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        World world;
        std::map<std::string, std::string> base;
        int made = 0;
        const auto fresh = [&made] { return "content " + std::to_string(++made); };
        const auto chance = [&random](int percent) { return std::uniform_int_distribution<int>(1, 100)(random) <= percent; };

        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const auto here = world.here.items;
            const auto there = world.server.Contents();
            if (chance(7) && base.size() > 10) {
                // Most of one side gone at once: the brake holds and nothing changes.
                const bool onServer = chance(50);
                for (const auto& [identity, content] : base)
                    if (chance(80))
                        onServer ? world.server.PhoneRemoves(identity) : void(world.here.items.erase(identity));
                const SyncState before = world.saved;
                const auto serverBefore = world.server.items;
                const auto hereBefore = world.here.items;
                const SyncOutcome braked = world.Sync();
                if (braked.braked) {
                    EXPECT_EQ(world.saved, before);
                    EXPECT_EQ(world.here.items, hereBefore);
                    EXPECT_EQ(world.server.Contents().size(), serverBefore.size());
                    world.here.items = here;
                    for (const auto& [identity, content] : there)
                        if (!world.server.Contents().contains(identity))
                            world.server.PhoneWrites(identity, content);
                    // The phone's rewrite gave new ETags to what it restored.
                    world.Sync();
                    base = world.here.items;
                    continue;
                }
            } else {
                for (int edits = std::uniform_int_distribution<int>(0, 6)(random); edits > 0; --edits) {
                    const int kind = std::uniform_int_distribution<int>(0, 6)(random);
                    if (kind == 0 || world.here.items.empty()) {
                        world.here.items["L" + std::to_string(made)] = fresh();
                    } else if (kind == 1) {
                        world.here.items[AnyKey(world.here.items, random)] = fresh();
                    } else if (kind == 2) {
                        world.here.items.erase(AnyKey(world.here.items, random));
                    } else if (kind == 3 || world.server.items.empty()) {
                        world.server.PhoneWrites("P" + std::to_string(made), fresh());
                    } else if (kind == 4) {
                        world.server.PhoneWrites(world.server.items.begin()->second.identity, fresh());
                        world.server.PhoneWrites(world.server.items.at(AnyKey(world.server.items, random)).identity, fresh());
                    } else if (kind == 5) {
                        world.server.PhoneRemoves(world.server.items.at(AnyKey(world.server.items, random)).identity);
                    } else {
                        // The same change made on both sides.
                        const std::string identity = AnyKey(world.here.items, random);
                        const std::string content = fresh();
                        world.here.items[identity] = content;
                        world.server.PhoneWrites(identity, content);
                    }
                }
            }
            const std::multiset<std::string> expected = Expected(base, world.here.items, world.server.Contents());
            const bool kill = chance(30);
            if (kill) {
                world.kill.writesLeft = std::uniform_int_distribution<int>(0, 4)(random);
                world.kill.afterWrite = chance(50);
                try {
                    world.Sync();
                } catch (const Killed&) {
                    // Killed: the state is what was saved, with the journal.
                }
                world.kill.writesLeft = -1;
            }
            SyncOutcome outcome = world.Sync();
            ASSERT_FALSE(outcome.braked);
            // Only a sync run again after a kill may find a copy's name
            // taken by the copy the killed one sent; the next one settles it.
            if (kill && outcome.leftForLater > 0)
                outcome = world.Sync();
            EXPECT_EQ(outcome.leftForLater, 0u);
            EXPECT_EQ(world.here.items, world.server.Contents());
            EXPECT_EQ(ContentsOf(world.here.items), expected);
            const SyncOutcome again = world.Sync();
            EXPECT_EQ(again.sent + again.received + again.deletedHere + again.deletedThere + again.conflicts, 0u);
            base = world.here.items;
        }
    }
}

TEST(SyncEngine, AChangeOnTheServerAfterTheListingWaitsAndIsThenKeptBeside)
{
    KillSwitch noKill;
    ModelHere here(noKill);
    ModelServer server(noKill);
    MemoryJournal journal;
    SyncState state;
    here.items["a"] = "first";
    RunSync(state, here.Listing(), server.Listing(), here, server, journal);
    const std::vector<RemoteItem> listed = server.Listing();

    here.items["a"] = "changed here";
    server.PhoneWrites("a", "changed by the phone");
    const SyncOutcome late = RunSync(state, here.Listing(), listed, here, server, journal);
    EXPECT_EQ(late.leftForLater, 1u);
    EXPECT_EQ(server.Contents().at("a"), "changed by the phone");
    EXPECT_EQ(here.items.at("a"), "changed here");

    const SyncOutcome next = RunSync(state, here.Listing(), server.Listing(), here, server, journal);
    EXPECT_EQ(next.conflicts, 1u);
    EXPECT_EQ(here.items, server.Contents());
    EXPECT_EQ(here.items.at("a"), "changed by the phone");
    EXPECT_EQ(here.items.at(ConflictCopyIdentity("a", "changed here")), "changed here");
}

TEST(SyncEngine, BrakeHoldsForMoreThanAFifthAndMoreThanFive)
{
    const struct {
        std::size_t deletesHere, localCount, deletesThere, remoteCount;
        bool holds;
    } cases[] = {
        { 5, 5, 0, 0, false },   // all, but only five
        { 6, 30, 0, 30, false }, // exactly a fifth
        { 6, 29, 0, 29, true },
        { 0, 100, 21, 100, true },
        { 20, 100, 20, 100, false },
    };
    for (const auto& c : cases) {
        SyncPlan plan;
        plan.deletesHere = c.deletesHere;
        plan.localCount = c.localCount;
        plan.deletesThere = c.deletesThere;
        plan.remoteCount = c.remoteCount;
        EXPECT_EQ(BrakeHolds(plan), c.holds) << c.deletesHere << " of " << c.localCount << ", " << c.deletesThere << " of "
                                             << c.remoteCount;
    }
}

} // namespace
} // namespace pebble
