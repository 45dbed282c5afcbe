#pragma once
// Checks of what the player types: a phone number and an e-mail address. A plain manager that no registry
// lists, so it passes through no Init or StartUp step.
#include <optional>
#include <string>
#include <string_view>

#include "framework/mgr/BaseMgr.h"

class CheckMgr : public BaseMgr<CheckMgr> {
public:
    // The e-mail pattern; letter case is ignored and \w is a letter, digit or underscore of any script.
    static constexpr std::string_view EmailPattern = R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)";
    // How much backtracking one e-mail check may do: a long hostile text answers false instead of stalling.
    static constexpr uint32_t EmailMatchLimit = 1'000'000;

    // True when there is a text, it holds no "@" and it is not empty once blanks at both ends are trimmed.
    bool CheckPhone(const std::optional<std::string>& phone) const;
    // True when there is a text and it matches EmailPattern. A text that is not UTF-8, or one whose check runs
    // past EmailMatchLimit, is logged and answers false.
    bool IsEmail(const std::optional<std::string>& email) const;
};
