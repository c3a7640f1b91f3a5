/*
 * Runs an ObjectList of heap-allocated Sparks through drawing, updating and destruction. The list
 * owns what it is given: it deletes a member whose Update returns false, and deletes the rest in
 * its own destructor. Sparks report to a shared Log, which must outlive the list because their
 * destructors write to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/util/ObjectList.h"

namespace {

struct Log {
    std::string drawn;
    int deleted = 0;
};

// Lives for a given number of updates.
class Spark {
public:
    Spark(Log& log, char name, int life) : mLog(log), mName(name), mLife(life) {}
    virtual ~Spark() { ++mLog.deleted; }
    // A life of 1 ends in the first update, a life of 2 in the second.
    virtual bool Update() { return --mLife > 0; }
    virtual void Draw(int layer) {
        mLog.drawn += mName;
        mLog.drawn += char('0' + layer);
    }

private:
    Log& mLog;
    char mName;
    int mLife;
};

// The first update ends a and c, the second b, and d goes with the list. Deletions therefore count
// 2, 3 and 4, and the survivors keep their order.
TEST(ObjectListTest, FinishedMembersAreDeletedInTheirUpdate) {
    Log log;
    {
        ObjectList<Spark> sparks;
        sparks.Add(new Spark(log, 'a', 1));
        sparks.Add(new Spark(log, 'b', 2));
        sparks.Add(new Spark(log, 'c', 1));
        sparks.Add(new Spark(log, 'd', 5));
        sparks.Draw(7);
        EXPECT_EQ(log.drawn, "a7b7c7d7");
        sparks.Update();
        EXPECT_EQ(log.deleted, 2);
        EXPECT_EQ(sparks.Count(), 2);
        log.drawn.clear();
        sparks.Draw(1);
        EXPECT_EQ(log.drawn, "b1d1");
        sparks.Update();
        EXPECT_EQ(log.deleted, 3);
    }
    // The rest go with the list.
    EXPECT_EQ(log.deleted, 4);
}

}  // namespace
