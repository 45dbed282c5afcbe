#pragma once
// A full-screen page with the back toolbar along its top. Each full-screen page's own start step calls
// ShowToolbar; the toolbar's back button then closes the page at the end of the frame.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "rewards/page/BackToolbar.h"
#include "rewards/page/BasePage.h"

class BasePrefab : public BasePage {
public:
    engine::Ref<BackToolbar> backToolbar;

    // The toolbar from "Prefab/Common/BasePrefab" (when found) goes first among the page's children; its back
    // action is Finish.
    void ShowToolbar();
    void SetTitle(const std::string& text);
    void SetCoins(int32_t coins);
    void SetPpCardValues(float value);
    // Destroys the page at the end of the frame.
    void Finish();
};
