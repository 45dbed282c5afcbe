#pragma once
// The names of the layers; AllUILayer lists them in the order of their UILayerType values 0 to 7, so an index
// into it is the layer's value.
#include <array>
#include <string>

class UILayerConst {
public:
    static inline const std::string Bottom = "Bottom";
    static inline const std::string Normal = "Normal";
    static inline const std::string Top = "Top";
    static inline const std::string Highest = "Highest";
    static inline const std::string Animation = "Animation";
    static inline const std::string Tips = "Tips";
    static inline const std::string Loading = "Loading";
    static inline const std::string System = "System";

    static inline const std::array<std::string, 8> AllUILayer = {Bottom,    Normal, Top,     Highest,
                                                                 Animation, Tips,   Loading, System};
};
