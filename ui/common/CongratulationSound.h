#pragma once
// The congratulation window's opening sound: `name` played as a dynamic sound effect with no delay.
#include <string>

class CongratulationSound {
public:
    static void Play(const std::string& name);
};
