#pragma once
// The reward layer's facade: shortcuts that the game and the platform channel reach it by.
#include <string>

class RWGlobal {
public:
    // The tips toast with the text, once the tips controller has initialised; before that nothing shows.
    static void ShowToast(const std::string& text);
};
