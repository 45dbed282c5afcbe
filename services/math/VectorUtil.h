/*
 * Builds vectors whose x and y are equal, with z fixed, given or absent.
 */
#pragma once
#include "platform/engine/Vector.h"

class VectorUtil {
public:
    static engine::Vector3 GetSameXY1(float value) { return {value, value, 1}; }
    static engine::Vector3 GetSameXYCustomZ(float value, float z) { return {value, value, z}; }
    static engine::Vector2 GetSameXY(float value) { return {value, value}; }
};
