#pragma once
// The main scene's model: no data, every step empty.
#include "framework/module/BaseModel.h"

class MainModel : public BaseModel {
public:
    void OnInit() override {}
    void OnDispose() override {}
    void OnReset() override {}
    void OnReadData() override {}
    void WriteLocalStorage() override {}
    void AddListener() override {}
    void RemoveListener() override {}
};
