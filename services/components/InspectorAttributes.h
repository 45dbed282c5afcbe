/*
 * Plain value types whose constructors store what they are given, with no checks. Text arguments
 * are taken by value and moved into place, which spares a second copy.
 */
#pragma once
// Field annotations for the editor's inspector. They carry data only.
#include <string>

#include "platform/engine/Color.h"

struct InspectorButtonAttribute {
    std::string headerName;
    explicit InspectorButtonAttribute(std::string headerName_) : headerName(std::move(headerName_)) {}
};

struct EnumLabelAttribute {
    std::string header;
    explicit EnumLabelAttribute(std::string header_) : header(std::move(header_)) {}
};

// Has no data; its presence is the whole message.
struct EnumListAttribute {};

struct OnlyDisplayAttribute {
    engine::Color textColor = engine::Color::white();
    OnlyDisplayAttribute() = default;
    // Without an alpha argument the colour is opaque.
    OnlyDisplayAttribute(float r, float g, float b) : textColor(r, g, b, 1) {}
    OnlyDisplayAttribute(float r, float g, float b, float a) : textColor(r, g, b, a) {}
};

struct RenameFieldAttribute {
    std::string header;
    bool isDisplay = false;
    RenameFieldAttribute(std::string header_, bool isDisplay_) : header(std::move(header_)), isDisplay(isDisplay_) {}
};

struct SetRangeAttribute {
    std::string headerName;
    float min = 0;
    float max = 0;
    // The bounds are kept as passed: min is not compared with max, and neither is clamped.
    SetRangeAttribute(std::string headerName_, float min_, float max_)
        : headerName(std::move(headerName_)), min(min_), max(max_) {}
};
