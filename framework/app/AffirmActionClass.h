#pragma once
// The payload of the affirm request: the three texts and the two actions of a yes/no dialog.
#include <functional>
#include <string>

class AffirmActionClass {
public:
    std::string contentInfo;
    std::string affirmInfo;
    std::string cancelInfo;
    std::function<void()> affirmFunc;
    std::function<void()> cancelFunc;
};
