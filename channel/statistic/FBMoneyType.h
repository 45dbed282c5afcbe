#pragma once
// What a spend event spent.
enum class FBMoneyType {
    Coin,
    Credit,
};
