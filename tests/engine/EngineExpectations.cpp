/*
 * Compares two maps by the messages and last line the engine gives on loading each.
 */
#include "tests/engine/EngineExpectations.h"

#include "tests/support/GameEngine.h"

#include <algorithm>

void ExpectLoadsAsItsSource(const std::string& Written, const std::string& Source) {
    GameEngine& Engine = GameEngine::ForThisRun();
    const EngineLoad FromSource = Engine.Load(Source);
    // Without this stop, a source and a written map that both fail in the same way would pass as
    // equal.
    ASSERT_EQ(FromSource.LastLine, EngineLoadedTheMap);
    ASSERT_TRUE(std::any_of(FromSource.Messages.begin(), FromSource.Messages.end(), [](const std::string& Message) {
        return Message.starts_with("probe ");
    })) << "the probe printed nothing, so the world's trees are not compared";
    const EngineLoad FromWritten = Engine.Load(Written);
    EXPECT_EQ(FromWritten.LastLine, FromSource.LastLine);
    EXPECT_EQ(FromWritten.Messages, FromSource.Messages);
}
