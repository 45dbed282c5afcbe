#include <cstdio>

#include "app/Settings.h"

int main() {
    app::Settings::Current();
    std::puts("glimwick");
    return 0;
}
