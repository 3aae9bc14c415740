/*
 * Feeds touches and keys through InputFeed and checks what Input reports. Fed events show up once
 * BeginFrame starts the next frame, so the checks follow such a call. The state is static and
 * outlives a test, so each test begins with Reset.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

TEST(Input, TouchPhasesFollowWhatWasFedBetweenFrames) {
    InputFeed::Reset();
    InputFeed::TouchDown(0, {10, 10});
    InputFeed::BeginFrame(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::TouchMove(0, {14, 13});
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from (10, 10) to (14, 13).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{4, 3}));
    InputFeed::TouchUp(0, {14, 13});
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is reported for one frame, then the touch is gone.
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap shorter than a frame is still seen: began, then ended.
    InputFeed::TouchDown(1, {5, 5});
    // Both events fall into one frame, so the end has to be held back until the second BeginFrame.
    InputFeed::TouchUp(1, {5, 5});
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputFeed::BeginFrame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, OnlyTheFirstTouchWithoutMultiTouchAndKeysForOneFrame) {
    InputFeed::Reset();
    Input::setMultiTouchEnabled(false);
    InputFeed::TouchDown(0, {1, 1});
    InputFeed::TouchDown(1, {2, 2});
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::RightArrow, true);
    InputFeed::BeginFrame(0.016f);
    // The second finger is dropped, though both went down in the same frame.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputFeed::BeginFrame(0.016f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    InputFeed::Reset();
}
