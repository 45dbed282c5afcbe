#pragma once
// A test hook of the reward layer, called at every game start; it does nothing.
class TestDataUtils {
public:
    static void GameStart() {}
};
